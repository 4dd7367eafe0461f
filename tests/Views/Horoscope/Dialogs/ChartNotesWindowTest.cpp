/*
 * Exercises a dialog that edits the notes of the chart held in CalculationBoundary, which is
 * static state shared by the tests. A test that needs a chart stores one first, then builds the
 * dialog, works it through its text box and named buttons, and reads the boundary again to see
 * what was kept.
 */
#include "NvTest.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Views/Horoscope/Dialogs/ChartNotesWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>

using nv::CalculationBoundary;
using nv::ui::ChartNotesWindow;

namespace {

// The request and result are default-built because the tests here look only at the metadata. The
// user name is set so that a test can tell whether storing notes leaves the other fields alone.
void holdNotedChart(const std::optional<QString>& notes) {
    nv::HoroscopeFileMetadata metadata = CalculationBoundary::defaultMetadata();
    metadata.userName = QStringLiteral("Asha");
    metadata.info = notes;
    CalculationBoundary::setCurrentChart(std::make_shared<const nv::TathKalaCalculationRequest>(),
                                         std::make_shared<const nv::HoroscopeFileMetadata>(metadata),
                                         std::make_shared<const nv::TathKalaCalculationResult>());
}

// Gives nullopt both when no chart is held and when the held chart has no notes. An empty text is
// different: it comes back as an optional that holds "".
std::optional<QString> storedNotes() {
    const auto metadata = CalculationBoundary::currentChart().metadata;
    return metadata ? metadata->info : std::nullopt;
}

void press(ChartNotesWindow& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QLatin1String(button))->click();
}

} // namespace

class ChartNotesWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, even a failed one, so no chart
    // carries over.
    void cleanup() { CalculationBoundary::reset(); }

    void withoutAChartTheBoxIsEmptyAndOkChangesNothing() {
        ChartNotesWindow dialog;
        QCOMPARE(dialog.notesBox()->toPlainText(), QString());
        QVERIFY(!dialog.notesBox()->isEnabled());
        press(dialog, "OkButton");
        QVERIFY(!CalculationBoundary::currentChart().request);
        QVERIFY(!CalculationBoundary::currentChart().metadata);
    }

    void okStoresTheTextExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lines and outer blanks survive") << "  a\nb  ";
        QTest::newRow("an emptied box stores the empty text") << "";
    }
    void okStoresTheTextExactly() {
        QFETCH(QString, typed);
        holdNotedChart(QStringLiteral("old"));
        {
            // The inner scope destroys this dialog before the store is read, so the text found in
            // the second dialog below must come from the boundary.
            ChartNotesWindow dialog;
            QCOMPARE(dialog.notesBox()->toPlainText(), QStringLiteral("old"));
            QVERIFY(dialog.notesBox()->isEnabled());
            dialog.notesBox()->setPlainText(typed);
            press(dialog, "OkButton");
        }
        QCOMPARE(storedNotes(), std::optional<QString>(typed));
        QCOMPARE(CalculationBoundary::currentChart().metadata->userName, std::optional<QString>("Asha"));
        ChartNotesWindow again;
        QCOMPARE(again.notesBox()->toPlainText(), typed);
    }

    void cancelAndEscapeChangeNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel") << false;
        QTest::newRow("escape") << true;
    }
    void cancelAndEscapeChangeNothing() {
        QFETCH(bool, escape);
        holdNotedChart(QStringLiteral("kept"));
        ChartNotesWindow dialog;
        // A dialog that was never shown would pass the visibility check below without having
        // closed.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.notesBox()->setPlainText(QStringLiteral("changed"));
        if (escape)
            QTest::keyClick(dialog.notesBox(), Qt::Key_Escape);
        else
            press(dialog, "CancelButton");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(storedNotes(), std::optional<QString>("kept"));
    }

    void enterIsALineBreakNotOk() {
        holdNotedChart(QStringLiteral("x"));
        ChartNotesWindow dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Setting the text leaves the cursor at the start, where Return would give "\nx" instead
        // of "x\n".
        dialog.notesBox()->moveCursor(QTextCursor::End);
        QTest::keyClick(dialog.notesBox(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.notesBox()->toPlainText(), QStringLiteral("x\n"));
        QCOMPARE(storedNotes(), std::optional<QString>("x"));
    }
};

NV_TEST_CLASS(ChartNotesWindowTest)
#include "ChartNotesWindowTest.moc"
