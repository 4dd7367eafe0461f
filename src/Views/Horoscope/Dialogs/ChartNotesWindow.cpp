/*
 * Shows the current chart's notes in a plain text box filled once, as the window is built, and
 * writes them back only through accept(). Closing by any other route leaves the chart's notes as
 * they were.
 */
#include "Views/Horoscope/Dialogs/ChartNotesWindow.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Views/Binding/Bind.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

ChartNotesWindow::ChartNotesWindow(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ChartNotesWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Notes.Title"));
    resize(520, 380);
    setMinimumSize(320, 220);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(0);
    m_notesBox = new QPlainTextEdit(this);
    m_notesBox->setObjectName(QStringLiteral("NotesBox"));
    m_notesBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the buttons; Enter is a line break.
    m_notesBox->setTabChangesFocus(true);
    outer->addWidget(m_notesBox, 1);

    QPushButton* ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    QPushButton* cancel =
        DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    outer->addLayout(DialogLayout::buttonRow(10, {ok, cancel}));
    // QDialog::accept is virtual, so the click lands in this class's override, which stores the
    // text before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Escape rejects too: Cancel is the dialog's cancel button.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    // A chart without metadata and one whose info was never set both give an empty box.
    m_notesBox->setPlainText(chart.metadata ? chart.metadata->info.value_or(QString()) : QString());
    // With no request on the current chart, the box is greyed out and takes no typing.
    m_notesBox->setEnabled(chart.request != nullptr);
}

void ChartNotesWindow::accept() {
    // Stored before the base call, which ends the dialog and tells its listeners, so they already
    // find the new notes on the chart.
    CalculationBoundary::setCurrentChartInfo(m_notesBox->toPlainText());
    QDialog::accept();
}

} // namespace nv::ui
