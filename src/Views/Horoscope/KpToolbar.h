#pragma once

#include "Views/Controls/ContentButton.h"
#include "Views/Horoscope/TabViewBase.h"

#include <QList>
#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace nv::ui {

class DashboardEditStrip;
class KpSectionDashboardViewModel;
class KpViewModel;

/// The KP tab's toolbar: New, Save and Print; the three sections; the question, the moment, the place, Now
/// and the step size of the horary or gochara section with the step buttons; the View menu of ready-made
/// layouts; and the edit strip of the active section's dashboard.
class KpToolbar : public TabViewBase {
    Q_OBJECT
public:
    explicit KpToolbar(QWidget* parent = nullptr);

    void setViewModel(KpViewModel* viewModel);
    [[nodiscard]] KpViewModel* viewModel() const;

    /// The controls a test or a picture reaches for.
    [[nodiscard]] QPushButton* printButton() const { return m_print; }
    [[nodiscard]] const QList<QRadioButton*>& sectionButtons() const { return m_sections; }
    [[nodiscard]] QWidget* fileGroup() const { return m_fileGroup; }
    [[nodiscard]] QWidget* timeGroup() const { return m_timeGroup; }
    [[nodiscard]] QWidget* viewGroup() const { return m_viewGroup; }
    [[nodiscard]] ContentButton* questionButton() const { return m_question; }
    /// The moment group of section 1 (horary) or 2 (gochara).
    [[nodiscard]] QWidget* momentGroup(int section) const { return m_moments.at(section - 1).group; }
    [[nodiscard]] QPushButton* placeButton(int section) const { return m_moments.at(section - 1).place; }
    [[nodiscard]] QPushButton* timeButton(int section) const { return m_moments.at(section - 1).time; }
    [[nodiscard]] QComboBox* stepUnitBox(int section) const { return m_moments.at(section - 1).unit; }
    [[nodiscard]] QLabel* unsavedText() const { return m_unsaved; }
    [[nodiscard]] QAction* keepAction() const { return m_keep; }
    [[nodiscard]] QAction* restoreAction() const { return m_restore; }
    [[nodiscard]] const QList<QAction*>& presetActions() const { return m_presets; }
    [[nodiscard]] DashboardEditStrip* editStrip() const { return m_editStrip; }

private:
    struct MomentGroup {
        QWidget* group = nullptr;
        ContentButton* time = nullptr;
        QLabel* timeText = nullptr;
        ContentButton* place = nullptr;
        QLabel* placeText = nullptr;
        QPushButton* now = nullptr;
        QComboBox* unit = nullptr;
    };

    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    MomentGroup buildMomentGroup(int section);
    void bindMoment(MomentGroup& moment, KpSectionDashboardViewModel* section);
    void fillStepUnits();
    /// Rebinds the edit strip, the View menu and the edit-mode visibility to the active dashboard.
    void bindActive();
    void showSections();
    void showState();

    void editTimeClick();
    void editLocationClick();
    void horaryClick();
    void questionClick();

    QWidget* m_fileGroup = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
    QList<QRadioButton*> m_sections;
    QWidget* m_timeGroup = nullptr;
    QFrame* m_divider = nullptr;
    ContentButton* m_question = nullptr;
    QLabel* m_questionNumber = nullptr;
    QList<MomentGroup> m_moments;
    QWidget* m_stepGroup = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QWidget* m_viewGroup = nullptr;
    QLabel* m_unsaved = nullptr;
    ContentButton* m_viewButton = nullptr;
    QMenu* m_viewMenu = nullptr;
    QList<QAction*> m_presets;
    QAction* m_keep = nullptr;
    QAction* m_restore = nullptr;
    DashboardEditStrip* m_editStrip = nullptr;

    QObject* m_binding = nullptr;
    QObject* m_activeBinding = nullptr;
    QPointer<KpSectionDashboardViewModel> m_active;
};

} // namespace nv::ui
