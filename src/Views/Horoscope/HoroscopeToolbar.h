#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace nv::ui {

class DashboardEditStrip;
class MainHoroscopeViewModel;

/// The main tab's toolbar. Its normal face: New, Save, Print, the division and chart-style pickers,
/// Shadvarga, Analysis, the Information and Layout drop-downs with the "layout not saved" hint. Its edit
/// face: the dashboard's edit tools. The edit switch stays at the top right. The normal face shows only
/// while `showMainTools` is on and the dashboard is not being edited.
class HoroscopeToolbar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool showMainTools READ showMainTools WRITE setShowMainTools)
public:
    explicit HoroscopeToolbar(QWidget* parent = nullptr);

    [[nodiscard]] bool showMainTools() const { return m_showMainTools; }
    /// The main window turns it off while another tab is selected.
    void setShowMainTools(bool show);

    /// Set once: the buttons stay bound to the first model's commands.
    void setViewModel(MainHoroscopeViewModel* viewModel);
    [[nodiscard]] MainHoroscopeViewModel* viewModel() const;

    /// The eight groups of the normal face, in order.
    [[nodiscard]] const QList<QWidget*>& mainTools() const { return m_mainTools; }
    [[nodiscard]] DashboardEditStrip* editStrip() const { return m_editStrip; }
    [[nodiscard]] QPushButton* printButton() const { return m_print; }
    [[nodiscard]] QComboBox* divisionPicker() const { return m_divisions; }
    [[nodiscard]] QComboBox* chartStylePicker() const { return m_styles; }
    [[nodiscard]] QToolButton* informationButton() const { return m_information; }
    [[nodiscard]] QToolButton* layoutButton() const { return m_layout; }
    [[nodiscard]] QAction* keepLayoutAction() const { return m_keep; }
    [[nodiscard]] QAction* restoreLayoutAction() const { return m_restore; }
    [[nodiscard]] QLabel* unsavedHint() const { return m_unsaved; }

private:
    void showState();
    void fillDivisions();
    void showSelection();

    bool m_showMainTools = true;
    QPointer<MainHoroscopeViewModel> m_viewModel;
    QObject* m_binding = nullptr;
    bool m_filling = false;

    QWidget* m_normalFace = nullptr;
    QList<QWidget*> m_mainTools;
    DashboardEditStrip* m_editStrip = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
    QComboBox* m_divisions = nullptr;
    QComboBox* m_styles = nullptr;
    QPushButton* m_shadvarga = nullptr;
    QPushButton* m_analysis = nullptr;
    QToolButton* m_information = nullptr;
    QAction* m_showInformation = nullptr;
    QAction* m_showAstronomy = nullptr;
    QToolButton* m_layout = nullptr;
    QList<QAction*> m_presets;
    QAction* m_keep = nullptr;
    QAction* m_restore = nullptr;
    QLabel* m_unsaved = nullptr;
};

} // namespace nv::ui
