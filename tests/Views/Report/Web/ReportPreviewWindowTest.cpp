/*
 * Checks the PDF export of the report preview window up to the file picker and through a print
 * that fails, and the window's texts in two languages. An export needs both html and a report
 * model; only then is the picker asked, and only with a path does printing start. init() installs
 * a picker that records its calls and cancels, and a test that needs a path replaces it. The
 * language and the dialogs are shared by the whole program, so each test sets them up anew.
 */
#include "FailingReportService.h"
#include "NvTest.h"
#include "RecordingFileDialogs.h"

#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Report/Ui/ReportGenerationService.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Report/ReportPreviewWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace nv;
using namespace nv::ui;

namespace {

using test::RecordingFileDialogs;
using test::SaveCall;

// The name is all these tests need from a model, since it goes into the suggested file name.
HoroscopeReportViewModel named(const QString& name) {
    HoroscopeReportViewModel model;
    model.name = name;
    return model;
}

} // namespace

class ReportPreviewWindowTest : public QObject {
    Q_OBJECT

    QList<SaveCall> m_calls;

private slots:
    void init() {
        // The other report tests of this program leave the language in Sinhala.
        LocalizationUi::apply(QStringLiteral("en"));
        // The list belongs to the test object, which lives through all the tests, so calls from
        // the test before would still be counted.
        m_calls.clear();
        FileDialogs::setInstance(std::make_unique<RecordingFileDialogs>(&m_calls, std::nullopt));
    }
    // Removes the recorder, which holds a pointer to m_calls, so that it doesn't outlive this test
    // object.
    void cleanup() { FileDialogs::setInstance(nullptr); }

    // Each row leaves out one of the two things an export needs, so either gap alone must stop it
    // before the picker.
    void nothingToExportOpensNoPicker_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("withModel");
        QTest::newRow("empty html") << QString() << true;
        QTest::newRow("no model") << QStringLiteral("<p>report</p>") << false;
    }
    void nothingToExportOpensNoPicker() {
        QFETCH(QString, html);
        QFETCH(bool, withModel);
        ReportPreviewWindow window;
        window.setHtml(html);
        if (withModel)
            window.setReportModel(named(QStringLiteral("Amal")));
        // waitFor runs the event loop until the task has ended, so no picker can open after the
        // check.
        QCoro::waitFor(window.exportPdfAsync());
        QVERIFY(m_calls.isEmpty());
    }

    void suggestsACleanedNameOfTheDay_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("Amal") << "Amal"
                              << "Horoscope_Amal_20260305.pdf";
        // Both slashes become underscores while the dots stay, so "../x/Amal" ends up as one plain
        // file name, ".._x_Amal".
        QTest::newRow("a name with a path") << "../x/Amal"
                                            << "Horoscope_.._x_Amal_20260305.pdf";
    }
    void suggestsACleanedNameOfTheDay() {
        QFETCH(QString, name);
        QFETCH(QString, suggested);
        ReportPreviewWindow window;
        // Fixes the day that goes into the file name as 20260305.
        window.setToday([] { return QDate(2026, 3, 5); });
        window.setHtml(QStringLiteral("<p>report</p>"));
        window.setReportModel(named(name));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("ExportPdfButton")), Qt::LeftButton);
        // A click gives no task to wait for, so the test polls until the picker has been called.
        QTRY_COMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].suggested, suggested);
        QCOMPARE(m_calls[0].title, QStringLiteral("Export PDF"));
        QCOMPARE(m_calls[0].filters, QStringList{QStringLiteral("PDF Document (*.pdf)")});
        // Cancelled: nothing started.
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("StatusLabel"))->text().isEmpty());
    }

    void aFailingExportLeavesTheWindowUsable() {
        const QString path = test::scratchFolder() + QStringLiteral("/out.pdf");
        FileDialogs::setInstance(std::make_unique<RecordingFileDialogs>(&m_calls, path));
        ReportPreviewWindow window;
        // This service returns an empty byte array as its PDF, which the window has to treat as a
        // failed print and report in the status label.
        window.setReportService(std::make_unique<test::FailingReportService>());
        window.setHtml(QStringLiteral("<p>report</p>"));
        window.setReportModel(named(QStringLiteral("Amal")));
        auto* button = window.findChild<QPushButton*>(QStringLiteral("ExportPdfButton"));
        auto* progress = window.findChild<QProgressBar*>(QStringLiteral("ExportProgressBar"));
        auto* status = window.findChild<QLabel*>(QStringLiteral("StatusLabel"));
        // A child widget counts as visible only when its window is shown; without this call the
        // checks on the progress bar would pass no matter what.
        window.show();
        QVERIFY(!progress->isVisible());
        QCoro::waitFor(window.exportPdfAsync());
        // The button must be usable again and the bar hidden after a failure too, otherwise the
        // user couldn't retry.
        QVERIFY(button->isEnabled());
        QVERIFY(!progress->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Export failed: The report could not be printed to PDF."));
        QVERIFY(!QFile::exists(path));
    }

    void windowTextsFollowTheLanguage() {
        ReportPreviewWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Report Preview"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("ExportPdfButton"))->text(),
                 QStringLiteral("Export PDF"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("CloseButton"))->text(),
                 QStringLiteral("Close"));
        QCOMPARE(window.size(), QSize(1000, 800));
        // The window is already open here, so its title and buttons have to change in place.
        LocalizationUi::apply(QStringLiteral("si-LK"));
        QCOMPARE(window.windowTitle(), QStringLiteral("වාර්‍තා පෙරදසුන"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("CloseButton"))->text(), QStringLiteral("වසන්න"));
        // Puts English back, because the language holds for the whole program and not just for
        // this window.
        LocalizationUi::apply(QStringLiteral("en"));
    }
};

NV_TEST_CLASS(ReportPreviewWindowTest)
#include "ReportPreviewWindowTest.moc"
