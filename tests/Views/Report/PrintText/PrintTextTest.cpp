/*
 * Triggers the main window's text print menu item and checks the suggested file name, the bytes on
 * disk and the status messages. Harness replaces the file dialogs with a recorder that answers
 * with a fixed path or a cancel, collects the status texts and stops the clock, so a test can
 * generate the expected report again with the same time. The chart travels through
 * CalculationBoundary, which storeChart() fills. The last test opens a chart file instead and
 * needs the devserver fixture to be running.
 */
#include "DevServerFixture.h"
#include "FileSizeLimit.h"
#include "NvTest.h"
#include "RecordingFileDialogs.h"

#include "App/App.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Report/ReportService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/MainWindow.h"

#include <QFile>
#include <QMenu>

#include <csignal>
#include <sys/resource.h>

using namespace nv;
using namespace nv::ui;
using nv::test::FileSizeLimit;

namespace {

// Upper limit for each wait on the server; QTRY_VERIFY_WITH_TIMEOUT polls and goes on as soon as
// its condition holds.
constexpr int serverWaitMs = 20000;
// Appears in the suggested names as 20240131_0905: the hour and minute are padded to two digits
// and the 42 seconds are left out.
const QDateTime printTime(QDate(2024, 1, 31), QTime(9, 5, 42));

// Looks entries up by their nvKey property and not by the visible text, so the search doesn't
// depend on the language. It goes exactly two levels deep, and an entry that matches menuKey must
// have a submenu. Returns null if nothing matches.
QAction* menuAction(MainWindow& window, const char* menuKey, const char* itemKey) {
    for (QAction* a : window.moreMenu()->actions())
        if (a->property("nvKey").toString() == QLatin1String(menuKey))
            for (QAction* item : a->menu()->actions())
                if (item->property("nvKey").toString() == QLatin1String(itemKey))
                    return item;
    return nullptr;
}

// A file that can't be opened reads the same as an empty one, so a comparison with expected text
// fails in both cases.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as a failure too. qFatal ends the whole program, so no test goes on with a
// half-prepared file.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file");
}

// A chart named `name` as the current one.
void storeChart(const std::optional<QString>& name) {
    auto request = std::make_shared<TathKalaCalculationRequest>();
    request->targetDateTime = DateTime::fromDateAndTime(QDate(1985, 7, 14), QTime(6, 45, 30));
    request->temporaryLatitude = 6.927079;
    request->temporaryLongitude = 79.861244;
    request->timeZoneDifference = 5.5;
    auto metadata = std::make_shared<HoroscopeFileMetadata>();
    metadata->userName = name;
    // The result is left as constructed: the tests compare the saved file with a report generated
    // from the same objects, so its content needn't be realistic.
    CalculationBoundary::setCurrentChart(request, metadata, std::make_shared<TathKalaCalculationResult>());
}

// A main window whose pickers answer with `answer`, and the status texts it was sent.
struct Harness {
    // With `shown` the harness works on a window that belongs to the caller; without it, it
    // creates and owns one whose state file lies in the scratch folder.
    explicit Harness(std::optional<QString> answer, MainWindow* shown = nullptr)
        : own(shown ? nullptr : new MainWindow(test::scratchFolder() + QStringLiteral("/window-state.json")))
        , window(shown ? *shown : *own) {
        FileDialogs::setInstance(std::make_unique<test::RecordingFileDialogs>(&calls, std::move(answer)));
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &listener, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
        window.findChild<MainHoroscopeViewModel*>()->setClock([] { return printTime; });
    }
    // The recorder writes into `calls`, so it has to be taken out before that member is destroyed.
    // The body of a destructor runs before the members go.
    ~Harness() { FileDialogs::setInstance(nullptr); }

    // The tests read the file and the statuses right after this returns, so the print has to be
    // finished inside trigger(). The item is expected to be enabled even when there is no chart.
    void printText() {
        QAction* item = menuAction(window, "NvString.Menu.Print", "NvString.Menu.PrintText");
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
    }

    QObject listener;
    // Must stay declared before `window`: members are initialised in this order, and the reference
    // is bound to the object held here.
    std::unique_ptr<MainWindow> own;
    MainWindow& window;
    QList<test::SaveCall> calls;
    QStringList statuses;
};

} // namespace

class PrintTextTest : public QObject {
    Q_OBJECT
private slots:
    // The expected dialog titles, filters and status texts are English, so the language is set for
    // each test.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }
    void cleanupTestCase() { CalculationBoundary::reset(); }

    // The picker would answer with a path, so the empty call list shows that it was never asked,
    // not that it was cancelled.
    void withoutAChartNothingOpens() {
        Harness h(test::scratchFolder() + QStringLiteral("/x.txt"));
        h.printText();
        QVERIFY(h.calls.isEmpty());
        QVERIFY(h.statuses.isEmpty());
    }

    void savesTheReportUnderACleanedName() {
        const QString path = test::scratchFolder() + QStringLiteral("/x.txt");
        // The slash would split the suggested name into a folder and a file; it comes out as an
        // underscore, "a_b".
        storeChart(QStringLiteral("a/b"));
        Harness h(path);
        h.printText();
        QCOMPARE(h.calls.size(), 1);
        QCOMPARE(h.calls[0].suggested, QStringLiteral("Horoscope_Report_a_b_20240131_0905.txt"));
        QCOMPARE(h.calls[0].title, QStringLiteral("Save Prediction Report"));
        QCOMPARE(h.calls[0].filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
        const QByteArray bytes = readBytes(path);
        // The report is saved as UTF-8 without a byte order mark, which is checked on the raw
        // bytes before they are decoded.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        const auto chart = CalculationBoundary::currentChart();
        QCOMPARE(QString::fromUtf8(bytes),
                 ReportService::generateFullReport(*CalculationBoundary::currentResult(), *chart.request,
                                                   *chart.metadata, printTime));
        QCOMPARE(h.statuses, QStringList{"Report exported to: x.txt"});
    }

    // The name's place stays empty between its two separators, which gives the double underscore.
    // The suggestion is recorded even though the picker then cancels.
    void aChartWithoutAUserNameLeavesTheNameOut() {
        storeChart(std::nullopt);
        Harness h(std::nullopt);
        h.printText();
        QCOMPARE(h.calls.size(), 1);
        QVERIFY(h.calls[0].suggested.startsWith(QStringLiteral("Horoscope_Report__20240131_0905")));
    }

    // An answer of nullopt stands for a cancel: the picker is asked once, and neither a success
    // nor a failure message follows.
    void aCancelledPickerWritesNothing() {
        storeChart(QStringLiteral("Amal"));
        Harness h(std::nullopt);
        h.printText();
        QCOMPARE(h.calls.size(), 1);
        QVERIFY(h.statuses.isEmpty());
    }

    void aWriteThatStopsPartWayKeepsTheEarlierFile() {
        const QString path = test::scratchFolder() + QStringLiteral("/kept.txt");
        const QByteArray before("an earlier report\n");
        writeBytes(path, before);
        storeChart(QStringLiteral("Amal"));
        Harness h(path);
        {
            // The limit lives only in this inner block, so it covers the export and not the checks
            // after it.
            const FileSizeLimit limit(64);
            h.printText();
        }
        QCOMPARE(readBytes(path), before);
        QCOMPARE(h.statuses.size(), 1);
        // "Export failed: " is 15 characters long, so a longer text proves that a reason follows;
        // its wording is left open.
        QVERIFY2(h.statuses[0].startsWith(QStringLiteral("Export failed: ")) && h.statuses[0].size() > 15,
                 qPrintable(h.statuses[0]));
    }

    void theOpenedFilesChartFromTheServer() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        App app(qApp);
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        // The service has to be in place before the window is created, because the startup chart
        // awaited below is calculated through it.
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
        MainWindow* window = app.newMainWindow();
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        const auto startup = CalculationBoundary::currentResult();

        {
            // This harness answers the open dialog with the chart file. The block ends it before
            // the next harness installs a recorder with the path to save to; otherwise its
            // destructor would remove that later recorder.
            Harness open(test::dataPath(QStringLiteral("horoscope/colombo.vrhf")), window);
            QAction* item = menuAction(*window, "NvString.Menu.File", "NvString.Menu.Open");
            QVERIFY(item);
            item->trigger();
        }
        // Opening goes on after trigger() returns. The new chart has arrived once the result
        // differs from the startup one and the metadata carries the name from the file.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentResult() != startup &&
                                     CalculationBoundary::currentChart().metadata->userName ==
                                         QStringLiteral("Nimal Perera"),
                                 serverWaitMs);

        const QString path = test::scratchFolder() + QStringLiteral("/colombo.txt");
        Harness h(path, window);
        h.printText();
        const auto chart = CalculationBoundary::currentChart();
        const QString expected = ReportService::generateFullReport(
            *CalculationBoundary::currentResult(), *chart.request, *chart.metadata, printTime);
        // The expected text comes from the same generator as the file, so these two lines tie it
        // to known values: 6 + 55/60 + 37.48/3600 is about 6.92708 degrees.
        QVERIFY(expected.contains(QStringLiteral("Name: Nimal Perera\n")));
        QVERIFY(expected.contains(QStringLiteral("Latitude: 06° 55′ 37.48″ (N)\n")));
        QCOMPARE(QString::fromUtf8(readBytes(path)), expected);
        QCOMPARE(h.calls[0].suggested, QStringLiteral("Horoscope_Report_Nimal Perera_20240131_0905.txt"));
        window->close();
        // The current service is shared by the whole program, so the one that talks to the server
        // is removed for whatever runs next.
        CalcServices::setCurrent(nullptr);
    }
};

NV_TEST_CLASS(PrintTextTest)
#include "PrintTextTest.moc"
