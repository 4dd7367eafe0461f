/*
 * Opens a chart file in a fresh main window and turns it into PDF files in two ways: the booklet
 * through the preview dialog, and the report through the export of the active tab. The finished
 * files are read back with the pdfinfo and pdftotext programs, so the checks concern what is on
 * disk as well as what the window reports. The tests reach their window through
 * openColomboSavingTo, which also settles the path that the save dialog answers. File dialogs and
 * calculation results are shared by the whole process, so they are reset between tests.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"
#include "ReportPrinting.h"
#include "SettingsFolder.h"

#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Report/WebEngineSandbox.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"
#include "Views/MainWindowPrinting.h"
#include "Views/Printing/PrintPreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTabWidget>

#include <unistd.h>

using namespace nv;

namespace {

constexpr int serverWaitMs = 20000;

// Returns whatever the program wrote to its standard output. One that cannot start gives an empty
// text, which then fails the caller's content checks.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& path) {
    return run(QStringLiteral("pdfinfo"), {path});
}

// The dash sends the extracted text to standard output, where run collects it, instead of into a
// file beside the PDF.
QString pdfText(const QString& path) {
    return run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

} // namespace

/// Printing a file's chart through the program's gateway to the stand-in server.
class PrintEndToEndTest : public QObject {
    Q_OBJECT

    test::SettingsFolder m_settings;

    // Members are destroyed in reverse order, so the window goes before the view model it was
    // given a pointer to; swapping the two would turn that round.
    struct Window {
        ui::MainWindowViewModel vm;
        ui::MainWindow window{QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json"))};
    };

    // A fresh window with colombo.vrhf opened from the menu; the save dialog answers `saveTo`.
    void openColomboSavingTo(const QString& saveTo, std::unique_ptr<Window>& opened) {
        // Settings, dialogs and calculation results are renewed before the window is built, so it
        // starts without what an earlier test left behind.
        m_settings.renew();
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf")), saveTo));
        CalculationBoundary::reset();
        opened = std::make_unique<Window>();
        opened->window.setViewModel(&opened->vm);
        opened->window.show();
        // The window calculates a first chart by itself. Without this wait that result could
        // arrive after `before` is taken and pass for the one of the opened file.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        const auto before = CalculationBoundary::currentResult();
        test::openFileFromMenu(opened->window);
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentResult() != before, serverWaitMs);
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        QVERIFY2(test::useBuiltReportPrinter(), "run through ctest, which says where the printer is");
        // The report printer is started as the program starts it: the sandbox is its own choice.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        CalcEdition::configure();
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        LocalizationUi::apply(QStringLiteral("en"));
    }
    // Qt Test calls this after each test function and each data row, so a dialog answering with an
    // old path is not carried over.
    void cleanup() {
        ui::FileDialogs::setInstance(nullptr);
        CalculationBoundary::reset();
    }

    void theBookletOfAFile() {
        const QString book = QDir(test::scratchFolder()).filePath(QStringLiteral("book.pdf"));
        std::unique_ptr<Window> opened;
        openColomboSavingTo(book, opened);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // by itself.
        if (QTest::currentTestFailed())
            return;
        ui::MainWindow& window = opened->window;

        // Filled by the dialog runner and compared outside it. A failed check in the runner leaves
        // only the runner, and these then keep their starting values.
        int pages = 0;
        bool landscape = false;
        QString exported;
        window.setDialogRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<ui::PrintPreviewWindow*>(&dialog);
            QVERIFY(preview);
            preview->show();
            // Pages can be counted while they are still being drawn, so both conditions are
            // needed.
            QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() > 0 && !preview->isRendering(), serverWaitMs);
            pages = preview->pageCount();
            landscape = preview->pageSizes().at(0).width() > preview->pageSizes().at(0).height();
            // A zoom draws the sheets again from the input it has: the same page views, no server call.
            QNetworkAccessManager network;
            // The server's whole answer is kept and later compared byte for byte, not just the
            // count of a single path.
            const QByteArray hits = test::devServerControl(network, "GET", QStringLiteral("hits"));
            const QList<QWidget*> views = preview->pageViews();
            const double scale = preview->renderScale();
            preview->setZoom(3.0);
            // The changed scale shows that the new drawing has taken effect; waiting only for
            // rendering to end could succeed before it began.
            QTRY_VERIFY_WITH_TIMEOUT(preview->renderScale() != scale && !preview->isRendering(),
                                     serverWaitMs);
            // The lists hold widget pointers, so they are equal only if the very same views are
            // kept in the same order.
            QCOMPARE(preview->pageViews(), views);
            QCOMPARE(test::devServerControl(network, "GET", QStringLiteral("hits")), hits);
            preview->exportPdfClick();
            QTRY_VERIFY_WITH_TIMEOUT(preview->statusText().startsWith(QStringLiteral("Exported: ")),
                                     serverWaitMs);
            exported = preview->statusText();
            preview->close();
        });
        window.printing()->printBookClick();
        QTRY_COMPARE_WITH_TIMEOUT(pages, 4, serverWaitMs);
        QVERIFY(landscape);
        QCOMPARE(exported, QStringLiteral("Exported: book.pdf"));
        const QString bookInfo = pdfInfo(book);
        // The line break after the 4 keeps a count such as 40 from matching.
        QVERIFY2(bookInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))),
                 qPrintable(bookInfo));
        // A4 on its side in points: 297 mm / 25.4 × 72 is about 842, and 210 mm gives about 595.
        QVERIFY2(bookInfo.contains(QStringLiteral("842 x 595 pts")), qPrintable(bookInfo));
        window.close();
    }

    // The menu's export on the tabs without a drawn document of their own is the HTML report, printed by
    // the report printer: as root too, where the web engine would otherwise end the program.
    void theReportFromTheMenu_data() {
        QTest::addColumn<AppTab>("tab");
        QTest::newRow("main tab") << AppTab::Main;
        QTest::newRow("charts gallery") << AppTab::Charts;
    }
    void theReportFromTheMenu() {
        QFETCH(AppTab, tab);
        // For other users only the sandbox choice is checked, which must leave things as they are,
        // and the row is skipped.
        if (geteuid() != 0) {
            QCOMPARE(WebEngineSandbox::choose(false, false, {}, {}), WebEngineSandbox::Choice::Keep);
            QSKIP("the report is exported as root, where the printer must turn the engine's sandbox off");
        }
        // The tab's number keeps the files of the two rows apart, so the first report cannot pass
        // for the second.
        const QString report = QDir(test::scratchFolder()).filePath(QStringLiteral("report-%1.pdf").arg(int(tab)));
        std::unique_ptr<Window> opened;
        openColomboSavingTo(report, opened);
        if (QTest::currentTestFailed())
            return;
        ui::MainWindow& window = opened->window;
        // The active tab is compared straight after sending, so the message has to be handled
        // before send returns.
        Messenger::instance().send(NavigateToTabMessage{tab});
        QCOMPARE(window.activeTab(), int(tab));
        QCOMPARE(window.printing()->getActivePrintContext().second, PrintDocumentType::Horoscope);
        // The export's own word, success or failure, among whatever else the window says meanwhile.
        QString said;
        QObject listener;
        // Subscribed before the click, so a message sent at once is not missed.
        Messenger::instance().subscribe<UpdateStatusBarMessage>(&listener, [&said](const UpdateStatusBarMessage& m) {
            if (m.value.startsWith(QStringLiteral("Export")))
                said = m.value;
        });
        window.printing()->exportPdfClick();
        // Ends with the first export message, be it success or failure; the comparison below tells
        // which. The limit is 60 s here against 20 s for a server answer.
        QTRY_VERIFY2_WITH_TIMEOUT(!said.isEmpty(), "the export said nothing", 60000);
        QCOMPARE(said, QStringLiteral("Exported: %1").arg(QFileInfo(report).fileName()));
        const QString info = pdfInfo(report);
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        const QString text = pdfText(report);
        // The place name shows that the report carries the opened chart; on failure the first 400
        // characters are printed.
        QVERIFY2(text.contains(QStringLiteral("Colombo")), qPrintable(text.left(400)));
        window.close();
    }
};

NV_TEST_CLASS(PrintEndToEndTest)
#include "PrintEndToEndTest.moc"
