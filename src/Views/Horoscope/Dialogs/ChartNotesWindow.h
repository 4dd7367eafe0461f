#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace nv::ui {

/// Shows and edits the free notes of the current chart. OK stores them on the chart exactly as typed;
/// they reach a file only with the next save.
class ChartNotesWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChartNotesWindow(QWidget* parent = nullptr);

    [[nodiscard]] QPlainTextEdit* notesBox() const { return m_notesBox; }

    void accept() override;

private:
    QPlainTextEdit* m_notesBox = nullptr;
};

} // namespace nv::ui
