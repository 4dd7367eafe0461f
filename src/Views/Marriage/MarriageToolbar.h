#pragma once

#include <QFrame>
#include <QPointer>

class QComboBox;
class QPushButton;

namespace nv::ui {

class MarriageWorkspaceViewModel;

/// The strip above the marriage module: edit the pair, open and save the marriage file, take the active
/// chart as bride or groom, the division of both charts, Print and the summary PDF. It keeps no state; the
/// handlers read the workspace at the moment of the click.
class MarriageToolbar : public QFrame {
    Q_OBJECT
public:
    explicit MarriageToolbar(QWidget* parent = nullptr);

    /// The main window's one marriage workspace ("MarriageVm").
    void setViewModel(MarriageWorkspaceViewModel* viewModel);

    [[nodiscard]] QComboBox* divisionBox() const { return m_divisions; }
    [[nodiscard]] QPushButton* printButton() const { return m_print; }

    void editDualBirthDataClick();
    void openVrhmClick();
    void saveVrhmClick();
    void printClick();
    void exportPdfClick();

private:
    void relabelDivisions();

    QPointer<MarriageWorkspaceViewModel> m_viewModel;
    QComboBox* m_divisions = nullptr;
    QPushButton* m_importGirl = nullptr;
    QPushButton* m_importBoy = nullptr;
    QPushButton* m_print = nullptr;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
