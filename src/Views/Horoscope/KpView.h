#pragma once

#include "Views/Horoscope/TabViewBase.h"

#include <array>

class QFrame;
class QLabel;

namespace nv::ui {

class InteractiveDashboardControl;
class KpSectionDashboardViewModel;
class KpViewModel;

/// The KP tab: the birth, horary and gochara dashboards, only the selected section's shown, a hint over an
/// empty birth or horary dashboard, and Page Up and Page Down (with Ctrl: the step size) stepping the
/// active section's moment while the focus is inside the tab. Showing the tab fills an empty birth section
/// from the current chart.
class KpView : public TabViewBase {
    Q_OBJECT
public:
    explicit KpView(QWidget* parent = nullptr);

    void setViewModel(KpViewModel* viewModel);
    [[nodiscard]] KpViewModel* viewModel() const;

    [[nodiscard]] InteractiveDashboardControl* birthDashboard() const { return m_sections[0].dashboard; }
    [[nodiscard]] InteractiveDashboardControl* horaryDashboard() const { return m_sections[1].dashboard; }
    [[nodiscard]] InteractiveDashboardControl* gocharaDashboard() const { return m_sections[2].dashboard; }
    /// The section's panel (dashboard and hint) and its hint; the gochara section has no hint.
    [[nodiscard]] QWidget* sectionPanel(int section) const { return m_sections.at(section).panel; }
    [[nodiscard]] QFrame* hint(int section) const { return m_sections.at(section).hint; }

    /// True once the tab has been shown: only then do its layouts count as the user's.
    [[nodiscard]] bool hasBeenShown() const { return m_hasBeenShown; }
    /// Writes the three layouts, each unless it shows a preset that was not kept.
    void saveLayoutOnClose();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Section {
        QWidget* panel = nullptr;
        InteractiveDashboardControl* dashboard = nullptr;
        QFrame* hint = nullptr;
        QLabel* hintText = nullptr;
    };

    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void showSection();
    void bindHint(const Section& section, KpSectionDashboardViewModel* dashboard);
    static void fitHint(const Section& section);

    std::array<Section, 3> m_sections;
    QObject* m_binding = nullptr;
    bool m_hasBeenShown = false;
};

} // namespace nv::ui
