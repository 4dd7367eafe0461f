/*
 * Drives the report from a calculated chart to a printed PDF against a local calculation server.
 * Setup starts one application window and waits for its chart; the report builder turns the
 * horoscope view model into a report model, which becomes HTML and then a PDF from a separate
 * printer process. The exported files are examined with command line PDF tools. The tests share
 * the window, the view model and the current result, so setup must finish first. Tests that change
 * the language or the printer program put it back before they check their results.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "ReportPrinting.h"

#include "App/App.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Report/Ui/ReportGenerationService.h"
#include "Services/Report/WebEngineSandbox.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/MainWindow.h"
#include "Views/Report/HoroscopeReportBuilder.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

using namespace nv;
using namespace nv::ui;

namespace {

// Applies to each wait separately, so setup with its two waits can take up to 40 seconds.
constexpr int serverWaitMs = 20000;

// Runs an event loop until the task ends, so a test can stay an ordinary function while process
// and network events are still delivered.
template <class T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(task);
}

// Gives standard output only. A tool that is not installed yields an empty text, which then fails
// the caller's check on the content.
QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened gives the same empty array as an empty file; the caller compares
// with non-empty bytes, so both fail there.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY here marks the test as failed but leaves only this helper; the caller runs on.
// The bytes are flushed when the file object goes out of scope, before the caller starts the
// export.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A printer that is not the real one: a shell script of one line, made executable.
QString fakePrinter(const QTemporaryDir& folder, const QByteArray& script) {
    const QString path = folder.filePath(QStringLiteral("printer.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Standard input is read to its end before the given line runs, so a script that exits at once
    // does not break the pipe of whoever is still writing to it.
    file.write("#!/bin/sh\ncat > /dev/null\n" + script + "\n");
    // A newly created file has no execute permission. The file is closed on return, before anyone
    // runs it; a system may refuse to start a file that is still open for writing.
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

/// The report of the stand-in server's chart: its pictures, and its PDF from the report printer, which
/// this test starts as the program does, with no sandbox switch in the environment.
class ReportWithServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<App> m_app;
    MainWindow* m_window = nullptr;
    // Found among the window's child objects, so it must not be used once the window is gone.
    MainHoroscopeViewModel* m_horoscope = nullptr;

private slots:
    // The order matters: the old result is cleared and default settings are stored before the
    // application exists, and the remote calculation service is installed before the window that
    // needs a chart is made.
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        QVERIFY2(test::useBuiltReportPrinter(), "run through ctest, which says where the printer is");
        // Whatever the shell that started the tests holds: the printer decides on its own.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        CalculationBoundary::reset();
        QVERIFY(!HoroscopeSettingsStore().save(HoroscopeSettings{}));
        m_app = std::make_unique<App>(qApp);
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
        LocalizationService::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        m_window = m_app->newMainWindow();
        m_window->show();
        m_horoscope = m_window->findChild<MainHoroscopeViewModel*>();
        QVERIFY(m_horoscope);
        // The macro keeps the event loop running while it polls, which lets the answer arrive. The
        // result and the period rows are awaited separately because the tests read both.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentResult() != nullptr, serverWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_horoscope->dasaRows().isEmpty(), serverWaitMs);
    }

    void cleanupTestCase() {
        // Qt Test calls this even when setup stopped early, and then the window may still be null.
        if (m_window)
            m_window->close();
        CalcServices::setCurrent(nullptr);
        ReportGenerationService::setPrinterProgramForTests({});
    }

    void init() {
        // Runs before every test and data row. The name prefix picks the tests that need the real
        // printer, so a new one must start with "exports" too. The failing printer test uses shell
        // scripts and runs for any user.
        if (QByteArray(QTest::currentTestFunction()).startsWith("exports") && geteuid() != 0) {
            // The engine runs its sandbox for any other user; whether this machine allows one is not
            // what is tested here. Root is where it ended the program.
            QCOMPARE(WebEngineSandbox::choose(false, false, {}, {}), WebEngineSandbox::Choice::Keep);
            QSKIP("exports are tested as root, where the printer must turn the engine's sandbox off");
        }
    }

    void sandboxChoice_data() {
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("variableSet");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<WebEngineSandbox::Choice>("choice");
        using C = WebEngineSandbox::Choice;
        QTest::newRow("root without a switch turns it off") << true << false << QByteArray() << QStringList() << C::TurnOff;
        // A switch that is already present wins over being root: the answer is AlreadyOff, not
        // TurnOff.
        QTest::newRow("root with the variable") << true << true << QByteArray() << QStringList() << C::AlreadyOff;
        // The flags are one text with several words; the switch must be found even when it is not
        // the first.
        QTest::newRow("root with the engine's flag") << true << false << QByteArray("--foo --no-sandbox") << QStringList() << C::AlreadyOff;
        QTest::newRow("root with the argument") << true << false << QByteArray() << QStringList{"--no-sandbox"} << C::AlreadyOff;
        // The flag here only begins like the real switch. A plain substring search would find it
        // and answer AlreadyOff, so whole words must be compared.
        QTest::newRow("another user keeps it") << false << false << QByteArray("--no-sandboxes") << QStringList() << C::Keep;
        QTest::newRow("another user with the variable") << false << true << QByteArray() << QStringList() << C::AlreadyOff;
    }
    void sandboxChoice() {
        QFETCH(bool, root);
        QFETCH(bool, variableSet);
        QFETCH(QByteArray, flags);
        QFETCH(QStringList, arguments);
        QFETCH(WebEngineSandbox::Choice, choice);
        // The user and the switches are passed in as values, so the rows for root and for other
        // users can run under any account.
        QCOMPARE(WebEngineSandbox::choose(root, variableSet, flags, arguments), choice);
    }

    void chartsAreOutlinedSquaresOf400() {
        const HoroscopeReportViewModel model = HoroscopeReportBuilder::build(m_horoscope);
        for (const auto& svg : {model.natalChartSvg, model.navamsaChartSvg}) {
            QVERIFY(svg);
            QVERIFY(svg->contains(QStringLiteral("viewBox=\"0 0 400 400\"")));
            QVERIFY(svg->contains(QStringLiteral("<path")));
            // Lettering has to be drawn as paths, so the picture does not depend on which fonts
            // are installed.
            QVERIFY(!svg->contains(QStringLiteral("<text")));
        }
        QCOMPARE(model.dasaPeriods->size(), m_horoscope->dasaRows().size());
        QCOMPARE(model.planetGrid->size(), CalculationBoundary::currentResult()->gridRows->size());
    }

    // Without a view model the natal chart starts at the chart's own ascendant and carries no
    // name; with one, both come from the view model. The navamsa chart takes its first sign from
    // its own house 1.
    void firstSigns() {
        const auto chart = VargaTablesStore::chartOf(CalculationBoundary::currentResult());
        const DisplayChartSettings settings;
        QCOMPARE(HoroscopeReportBuilder::natalChartModel(chart, settings, nullptr).firstSignNumber,
                 chart->ascendantSign);
        QVERIFY(!HoroscopeReportBuilder::natalChartModel(chart, settings, nullptr).ascendantName);
        const ChartRenderingModel withTab =
            HoroscopeReportBuilder::natalChartModel(chart, settings, m_horoscope);
        QCOMPARE(withTab.firstSignNumber, m_horoscope->firstRashiSign());
        QCOMPARE(withTab.ascendantName, m_horoscope->ascendantName());
        const ChartRenderingModel navamsa = HoroscopeReportBuilder::navamsaChartModel(chart, settings);
        for (const NatalChartHouse& house : navamsa.houses)
            if (house.houseNumber == 1)
                QCOMPARE(navamsa.firstSignNumber, house.signNumber);
        QVERIFY(!navamsa.centerCaption && !navamsa.exchanges);
    }

    void exportsOneA4PageFromTheProgramsOwnAssets() {
        QNetworkAccessManager network;
        const QString probe = QStringLiteral("/api/report-probe.png");
        // Only the difference counts, since the server may have answered this path before.
        const long long probesBefore = test::devServerHits(network, probe);
        // A page that points outside the program's assets: the printer lets nothing leave.
        QString html = ReportGenerationService::generateHtml(HoroscopeReportBuilder::build(m_horoscope));
        // The probe is an absolute path, so resolving it keeps the server's scheme, host and port
        // and replaces just the path.
        const QUrl outside = QUrl(QString::fromUtf8(test::devServerFile("url"))).resolved(QUrl(probe));
        html.replace(QStringLiteral("</body>"),
                     QStringLiteral("<img src=\"%1\"></body>").arg(outside.toString()));
        const QString path = test::scratchFolder() + QStringLiteral("/report.pdf");
        ReportGenerationService service;
        const std::optional<QString> error = await(service.exportToPdfAsync(html, path));
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(test::devServerHits(network, probe), probesBefore);

        const QString info = tool(QStringLiteral("pdfinfo"), {path});
        // 594.96 by 841.92 points is about 209.9 by 297.0 mm, A4 to within roughly a tenth of a
        // millimetre.
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+594\\.96 x 841\\.92 pts \\(A4\\)"))),
                 qPrintable(info));
        // Every face the page uses is in, none left out for having loaded late, and no fallback.
        const QString fonts = tool(QStringLiteral("pdffonts"), {path});
        for (const char* face : {"Outfit-Bold", "Outfit-SemiBold", "Outfit-Regular", "AbhayaLibre-Regular"})
            QVERIFY2(fonts.contains(QLatin1String(face)), qPrintable(fonts));
        // The tool prints two heading lines and then one line per font, so four faces make 6 lines
        // and a fallback font would make 7. Trimming removes the last line break, which would
        // otherwise count as one more.
        QCOMPARE(fonts.trimmed().split(u'\n').size(), 2 + 4);
    }

    void exportsTheSinhalaHeadingsInTheBundledSinhalaFace() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QString html =
            ReportGenerationService::generateHtml(HoroscopeReportBuilder::build(m_horoscope));
        // The HTML already holds the Sinhala texts, so the language can go back before the export,
        // and before a failing check could leave the function early.
        LocalizationService::apply(QStringLiteral("en"));
        const QString path = test::scratchFolder() + QStringLiteral("/report-si.pdf");
        ReportGenerationService service;
        const std::optional<QString> error = await(service.exportToPdfAsync(html, path));
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        const QString fonts = tool(QStringLiteral("pdffonts"), {path});
        for (const char* face : {"NotoSansSinhala-Bold", "Outfit-SemiBold", "AbhayaLibre-Regular"})
            QVERIFY2(fonts.contains(QLatin1String(face)), qPrintable(fonts));
        // The text layer keeps the shaped Sinhala of the headings.
        const QString text = tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        // The heading is looked up with an explicit language because the current one is English
        // again.
        QVERIFY2(text.contains(LocalizationService::getString(
                     QStringLiteral("NvString.Main.Section.Panchanga"), QStringLiteral("si-LK"))),
                 qPrintable(text.left(400)));
    }

    void aFailingPrinterIsAMessageAndLeavesTheFileAsItWas_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        // The script puts a program name before its message and the expected text has none, so the
        // service must strip it.
        QTest::newRow("it says why") << QByteArray("echo \"nerivale-report: The report's page did not load.\" >&2; exit 1")
                                     << "The report's page did not load.";
        QTest::newRow("it fails silently") << QByteArray("exit 3") << "The report printer failed (exit code 3).";
        // In the shell, $$ is its own process number, so the script dies by a signal instead of
        // returning an exit code.
        QTest::newRow("it ends") << QByteArray("kill -SEGV $$")
                                 << "The report printer ended before the report was printed.";
        // The exit code is 0 here, so success must be judged by the output as well.
        QTest::newRow("it prints no PDF") << QByteArray("echo not a pdf") << "The report printer gave no PDF.";
        // An empty script stands for a program path that does not exist.
        QTest::newRow("it cannot start") << QByteArray() << "The report printer could not be started";
    }
    void aFailingPrinterIsAMessageAndLeavesTheFileAsItWas() {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        const QString path = test::scratchFolder() + QStringLiteral("/kept.pdf");
        const QByteArray before("%PDF-1.4 the user's earlier report");
        writeBytes(path, before);
        QTemporaryDir folder;
        // The temporary folder is new, so nothing named "missing" can be in it. It must outlive
        // the export, because the script is run from there.
        ReportGenerationService::setPrinterProgramForTests(
            script.isEmpty() ? folder.filePath(QStringLiteral("missing")) : fakePrinter(folder, script));
        ReportGenerationService service;
        const std::optional<QString> error = await(service.exportToPdfAsync(QStringLiteral("<p>x</p>"), path));
        // Comes before the checks: a failing one leaves the function, and later tests would then
        // inherit the fake printer.
        QVERIFY(test::useBuiltReportPrinter());
        QVERIFY(error);
        QVERIFY2(error->startsWith(message), qPrintable(*error));
        QCOMPARE(readBytes(path), before);
    }
};

NV_TEST_CLASS(ReportWithServerTest)
#include "ReportWithServerTest.moc"
