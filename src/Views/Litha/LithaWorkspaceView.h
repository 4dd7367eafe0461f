#pragma once

#include <QWidget>

class QProgressBar;

namespace nv::ui {

class LithaResultsTable;
class LithaWorkspaceViewModel;

/// The work area of the Litha module. In muhurtha mode: the filter panel (special purpose, panchanga and
/// dosha filters, the twenty srudhi kinds in two columns) beside the found intervals under a thin
/// progress bar; in almanac mode: the almanac table alone. Each table keeps its rows and selection while
/// the other shows.
class LithaWorkspaceView : public QWidget {
    Q_OBJECT
public:
    explicit LithaWorkspaceView(LithaWorkspaceViewModel* viewModel, QWidget* parent = nullptr);

    [[nodiscard]] LithaResultsTable* muhurthaTable() const { return m_muhurthaTable; }
    [[nodiscard]] LithaResultsTable* almanacTable() const { return m_almanacTable; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_progress; }

private:
    QWidget* buildFilterPanel();
    QWidget* buildResultsPanel();
    QWidget* buildAlmanacPane();
    void showMuhurthaRows();
    void showAlmanacRows();
    void showMuhurthaSelection();
    void showAlmanacSelection();

    LithaWorkspaceViewModel* m_vm;
    LithaResultsTable* m_muhurthaTable = nullptr;
    LithaResultsTable* m_almanacTable = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace nv::ui
