#pragma once

#include "Views/Horoscope/TabViewBase.h"

namespace nv::ui {

class InteractiveDashboardControl;
class TathKalaViewModel;

/// The Tath Kala tab: one dashboard surface on "tathkala-layout.json", flush with the tab area, with the
/// two charts, the date-time widget, the info rail and the dasa and aspect widgets as the controls of
/// their kinds.
class TathKalaView : public TabViewBase {
    Q_OBJECT
public:
    explicit TathKalaView(QWidget* parent = nullptr);

    /// None leaves the dashboard empty (or showing what it showed).
    void setViewModel(TathKalaViewModel* viewModel);
    [[nodiscard]] TathKalaViewModel* viewModel() const;
    [[nodiscard]] InteractiveDashboardControl* dashboard() const { return m_dashboard; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;

    InteractiveDashboardControl* m_dashboard = nullptr;
};

} // namespace nv::ui
