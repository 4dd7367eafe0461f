/*
 * Checks the planet grid, the sub grid and the vahana window, from the chart they are given to
 * what they copy, export or open. A fake host tells a model which division its linked chart shows.
 * Tables for the plain chart come out of the result itself, while another division makes the model
 * ask the fake service, whose reply the test releases by hand. Exports run in two steps: the model
 * sends a file-save request, and the test then calls the callback in it as the dialog would.
 * GridSent gathers these requests along with the clipboard and status texts, and has to exist
 * before the command runs.
 */
#include "NvTest.h"

#include "CsvReader.h"
#include "FakeCalcService.h"
#include "FakeWidgetHost.h"
#include "FileSizeLimit.h"
#include "MainChartFixture.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/WindowService.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace nv;
using namespace nv::test;
using nv::ui::PlanetGridInstanceViewModel;
using nv::ui::SubGridInstanceViewModel;
using nv::ui::VahanaInfoViewModel;

namespace {

// A division whose tables the fixture result doesn't hold, so a model that follows it has to ask
// the service.
const NatalChartDivisionOption gridNavamsa(QStringLiteral("Navamsa (D-9)"), 9, 1,
                                           NatalChartDivisionKind::Legacy);

// Decoded anew on each call and returned by value, so a test can change its copy without touching
// another's. A missing file stops the whole run, since hardly anything here could be checked
// without it.
TathKalaCalculationResult gridFixture() {
    QFile file(dataPath(QStringLiteral("horoscope/grid-widgets-chart.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture horoscope/grid-widgets-chart.json");
    return CalcWire::decode<TathKalaCalculationResult>(file.readAll());
}

std::shared_ptr<const TathKalaCalculationResult> gridChart() {
    return std::make_shared<const TathKalaCalculationResult>(gridFixture());
}

/// Everything the models send out: clipboard texts, status texts and file-save requests.
struct GridSent : QObject {
    QStringList copied;
    QStringList status;
    QStringList suggested;
    QStringList extensions;
    // Holds the callback of the latest save request. Calling it with a path stands for a chosen
    // file, and calling it with no value or an empty string for a cancelled dialog.
    std::function<void(const std::optional<QString>&)> onFileChosen;
    GridSent() {
        auto& m = Messenger::instance();
        m.subscribe<CopyToClipboardMessage>(this,
                                            [this](const CopyToClipboardMessage& c) { copied << c.text; });
        m.subscribe<UpdateStatusBarMessage>(this,
                                            [this](const UpdateStatusBarMessage& s) { status << s.value; });
        m.subscribe<RequestFileSaveMessage>(this, [this](const RequestFileSaveMessage& r) {
            suggested << r.suggestedFileName;
            extensions << r.defaultExtension;
            onFileChosen = r.onFileChosen;
        });
    }
};

// The titles are looked up in the language set at the time of the call, so a test has to apply its
// language first.
QStringList localizedTitles() {
    QStringList titles;
    for (const QString& key : PlanetGridInstanceViewModel::columnTitleKeys())
        titles << LocalizationService::getString(key);
    return titles;
}

// A row without a planet gives an empty entry and is not left out, so the positions still match
// those of the rows.
QStringList planets(const QList<TathKalaGridRowDto>& rows) {
    QStringList out;
    for (const TathKalaGridRowDto& row : rows)
        out << row.planet.value_or(QString());
    return out;
}

QStringList items(const QList<SubGridRow>& rows) {
    QStringList out;
    for (const SubGridRow& row : rows)
        out << row.item.value_or(QString());
    return out;
}

} // namespace

class GridWidgetModelsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    std::shared_ptr<FakeWindows> m_windows;

    /// A planet grid showing the fixture's basic bodies.
    static void fill(PlanetGridInstanceViewModel& model) {
        // Handing over a result doesn't fill the rows here; rebuildGrid() does. The check inside
        // this helper ends only the helper when it fails, and the test that called it goes on.
        model.setResult(gridChart());
        model.rebuildGrid();
        QCOMPARE(model.gridRows().size(), 2);
    }

private slots:
    // QtTest runs this once before the first init(), so the shared session exists before any model
    // is built.
    void initTestCase() { HoroscopeChartSession::instance(); }
    void init() {
        m_service = installFakeCalc();
        m_windows = installFakeWindows();
    }
    // Calls left waiting at their gates are cancelled before the next test replaces the service,
    // and the fake windows are taken out of the global window service.
    void cleanup() {
        cancelWaitingCalls(*m_service);
        nv::ui::WindowService::setCurrent(nullptr);
    }

    // ---- planet grid ----

    void aNewGridShowsBasicBodiesAndEveryModeChoiceRebuilds() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        QCOMPARE(model.gridMode(), MainGridMode::BasicBody);
        QVERIFY(model.gridRows().isEmpty());

        // Choosing the mode already shown still rebuilds: the chart handed over shows at once.
        model.setResult(gridChart());
        model.setGridModeCommand()->execute(int(MainGridMode::BasicBody));
        QCOMPARE(planets(model.gridRows()), (QStringList{"Sun", "Saturn \"Sani\""}));

        // The spy starts after the first fill, so the two signals counted below belong to the two
        // mode changes that follow.
        QSignalSpy rows(&model, &PlanetGridInstanceViewModel::gridRowsChanged);
        model.setGridModeCommand()->execute(int(MainGridMode::Arudha));
        QCOMPARE(planets(model.gridRows()), QStringList{"A1"});
        model.setGridModeCommand()->execute(int(MainGridMode::BasicBody));
        QCOMPARE(planets(model.gridRows()), (QStringList{"Sun", "Saturn \"Sani\""}));
        QCOMPARE(rows.size(), 2);

        // A mode the tables hold no list for shows none.
        model.setGridModeCommand()->execute(int(MainGridMode::Sahama));
        QVERIFY(model.gridRows().isEmpty());
    }

    void aLinkedGridFollowsItsChartsDivisionKeepingTheRowsWhileTheyLoad() {
        FakeWidgetHost host;
        // The owner and the linked chart are given different divisions. The grid still fills from
        // the result, so the division of the linked chart c2 is the one that counts.
        host.owner = gridNavamsa;
        PlanetGridInstanceViewModel model(&host, QStringLiteral("c2"));
        host.charts.insert(QStringLiteral("c2"), VargaTablesStore::defaultOption());
        fill(model);

        // Changing the host's entry tells the model nothing. It looks again only when a message
        // names its own chart, so the one for "primary" causes no call.
        host.charts.insert(QStringLiteral("c2"), gridNavamsa);
        Messenger::instance().send(ChartDivisionChangedMessage{QStringLiteral("primary")});
        settle();
        QVERIFY(m_service->wireCalls.isEmpty());
        Messenger::instance().send(ChartDivisionChangedMessage{QStringLiteral("c2")});
        QTRY_COMPARE(m_service->wireCalls.size(), 1);
        // The reply is still held back, and the old rows stay in place so that the grid doesn't
        // flash empty while loading.
        QCOMPARE(model.gridRows().size(), 2);
        // The reply is given as JSON and decoded on its way in. It carries only the basic bodies,
        // the mode the grid is showing.
        m_service->wireCalls.first().gate->open(R"({"gridRows":{"BasicBody":[{"planet":"Navamsa Sun"}]}})");
        QTRY_COMPARE(planets(model.gridRows()), QStringList{"Navamsa Sun"});
    }

    void theSuggestedNameCarriesTheLinkOrD1_data() {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<QString>("name");
        QTest::newRow("no link") << std::optional<QString>() << "PlanetGrid_D-1_20250314_0930.csv";
        QTest::newRow("linked to c2")
            << std::optional(QStringLiteral("c2")) << "PlanetGrid_c2_20250314_0930.csv";
    }
    void theSuggestedNameCarriesTheLinkOrD1() {
        QFETCH(std::optional<QString>, link);
        QFETCH(QString, name);
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, link);
        // The time is passed in here so that the whole name can be compared. Without a link the
        // name carries D-1 in place of the chart's key.
        QCOMPARE(model.suggestedFileName(QDateTime(QDate(2025, 3, 14), QTime(9, 30))), name);

        fill(model);
        GridSent sent;
        model.exportMainGridCsvCommand()->execute();
        QCOMPARE(sent.suggested.size(), 1);
        // The command uses the current time, so only the part before the date is compared. The
        // search starts at 11, just past "PlanetGrid_", and finds the underscore behind the link,
        // which gives "PlanetGrid_D-1_" or "PlanetGrid_c2_".
        QVERIFY2(sent.suggested.first().startsWith(name.left(name.indexOf(u'_', 11) + 1)),
                 qPrintable(sent.suggested.first()));
        QCOMPARE(sent.extensions, QStringList{"csv"});
    }

    void theCsvKeepsTwelveFieldsOnEveryLine_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Sinhala") << "si-LK";
    }
    // A line has to keep its twelve fields in either language and with quotes or commas inside the
    // values, or the columns would shift when the file is opened.
    void theCsvKeepsTwelveFieldsOnEveryLine() {
        QFETCH(QString, language);
        LocalizationService::apply(language);
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        fill(model);
        GridSent sent;
        model.exportMainGridCsvCommand()->execute();
        // The command has only asked for a file name so far. The file is written when the callback
        // is called with a path.
        QVERIFY(sent.onFileChosen);
        // The grid changing while the dialog is open does not alter the file.
        model.setGridModeCommand()->execute(int(MainGridMode::Arudha));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grid.csv"));
        sent.onFileChosen(path);
        QCOMPARE(sent.status,
                 QStringList{LocalizationService::format(QStringLiteral("NvString.Main.Status.ExportSuccess"),
                                                         QStringLiteral("grid.csv"))});

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file begins with the three bytes of the UTF-8 byte order mark, by which spreadsheets
        // recognise the encoding. They are cut off before the text is read back.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        const QList<QStringList> records = readCsv(text);
        // The header and the two basic bodies. The Arudha list has a single row, so a file made
        // from the changed grid would give two records.
        QCOMPARE(records.size(), 3);
        for (const QStringList& record : records)
            QCOMPARE(record.size(), 12);
        QCOMPARE(records.at(0), localizedTitles());
        // The eighth field is empty in the fixture and has to be written even so, or the fields
        // after it would move to the left.
        QCOMPARE(records.at(1), (QStringList{"Sun", "Mesha", "16°15'", "10", "Bharani", "1", "Ve", "", "Ju",
                                             "Yuva", "Shayana", "Exalted"}));
        QCOMPARE(records.at(2).at(0), QStringLiteral("Saturn \"Sani\""));
        QCOMPARE(records.at(2).at(8), QStringLiteral("a\"b"));
        QCOMPARE(records.at(2).at(10), QStringLiteral("Bhojana, late"));
        // Values are always quoted: an empty one as two quotes, a quote inside doubled.
        QVERIFY(text.contains(QStringLiteral(",\"Ve\",\"\",\"Ju\",")));
        QVERIFY(text.contains(QStringLiteral(",\"a\"\"b\",")));
        QVERIFY(text.endsWith(u'\n'));
    }

    // A spreadsheet runs a cell that begins with =, +, -, @, a tab or a carriage return as a formula,
    // quoted or not; the server's texts reach it as text. Plain numbers stay numbers.
    void cellsASpreadsheetWouldRunAreWrittenAsText() {
        QFile fixture(dataPath(QStringLiteral("horoscope/grid-widgets-formulas.json")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        model.setResult(
            std::make_shared<const TathKalaCalculationResult>(CalcWire::decode<TathKalaCalculationResult>(fixture.readAll())));
        model.rebuildGrid();
        GridSent sent;
        model.exportMainGridCsvCommand()->execute();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grid.csv"));
        sent.onFileChosen(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QStringList> records = readCsv(QString::fromUtf8(file.readAll().mid(3)));
        // Each text that begins with one of the listed characters gets an apostrophe in front.
        // -10, +1.5 and 1e3 are numbers and stay as they are, while a lone minus sign is not a
        // number. The equals sign in "Shayana = rest" is not at the start, so that cell is left
        // alone.
        QCOMPARE(records.at(1), (QStringList{"'=HYPERLINK(\"http://x.test\",\"Sun\")", "'+Mesha", "'-16°15'", "-10",
                                             "'@Bharani", "'\tBharani", "'\rVe", "'-", "+1.5", "1e3",
                                             "Shayana = rest", "'Exalted"}));
    }

    void aHeaderTitleIsQuotedOnlyWhenItWouldSplit_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain stays bare") << "Planet" << "Planet";
        QTest::newRow("a comma is quoted") << "Sign, Rasi" << "\"Sign, Rasi\"";
        QTest::newRow("a quote is doubled") << "Say \"x\"" << "\"Say \"\"x\"\"\"";
        QTest::newRow("a line break is quoted") << "Sub\nSub" << "\"Sub\nSub\"";
    }
    // Header titles follow another rule than the values: they are quoted only if they hold a
    // comma, a quote or a line break.
    void aHeaderTitleIsQuotedOnlyWhenItWouldSplit() {
        QFETCH(QString, title);
        QFETCH(QString, field);
        const QString header = PlanetGridInstanceViewModel::csvHeader({QStringLiteral("Planet"), title});
        QCOMPARE(header, QStringLiteral("Planet,") + field + u'\n');
        // Reading the header back has to give the same two titles, which shows that the quoting
        // can be undone and that a line break inside quotes doesn't start a new record.
        QCOMPARE(readCsv(header), (QList<QStringList>{{QStringLiteral("Planet"), title}}));
    }

    void aCancelledDialogWritesAndShowsNothing() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        fill(model);
        GridSent sent;
        model.exportMainGridCsvCommand()->execute();
        QVERIFY(sent.onFileChosen);
        // Both forms of a cancelled dialog are tried, no value and an empty path. Neither may lead
        // to a write or a status text.
        sent.onFileChosen(std::nullopt);
        sent.onFileChosen(QString());
        QVERIFY(sent.status.isEmpty());
    }

    // An export over an existing file may replace it only once the new contents are complete. A
    // write that breaks off has to leave the old file whole and be reported.
    void aWriteFailingPartWayLeavesTheReplacedFileAsItWas() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        fill(model);
        GridSent sent;
        model.exportMainGridCsvCommand()->execute();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grid.csv"));
        const QByteArray before = "kept,as,it,was\n";
        {
            // The inner scope closes the file, so its contents are on disk before the export
            // starts.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        {
            // The limit is smaller than the exported text, so the write fails part of the way. It
            // is lifted at the end of this scope, before the test reads the file again.
            const FileSizeLimit limit(64);
            sent.onFileChosen(path);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(sent.status.size(), 1);
        QVERIFY2(sent.status.first().startsWith(QStringLiteral("Export failed: ")),
                 qPrintable(sent.status.first()));
    }

    void copyingGivesTheLocalizedTitlesAndOneLinePerRow() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        fill(model);
        GridSent sent;
        model.copyMainGridCommand()->execute();
        QCOMPARE(sent.copied.size(), 1);
        const QStringList lines = sent.copied.first().split(u'\n');
        // The titles, two rows and the empty piece behind the last line break make four.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), localizedTitles().join(u'\t'));
        // Copied values are joined by tabs and not quoted. The two tabs between Ve and Ju are the
        // empty eighth field.
        QCOMPARE(lines.at(1),
                 QStringLiteral("Sun\tMesha\t16°15'\t10\tBharani\t1\tVe\t\tJu\tYuva\tShayana\tExalted"));
        QCOMPARE(lines.at(3), QString());
        QCOMPARE(sent.status, QStringList{LocalizationService::getString("NvString.Main.Status.GridCopied")});
    }

    // With no rows both commands end before sending anything, so no dialog opens, the clipboard
    // keeps its contents and no success is reported.
    void anEmptyGridCopiesAndExportsNothing() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        model.rebuildGrid();
        GridSent sent;
        model.copyMainGridCommand()->execute();
        model.exportMainGridCsvCommand()->execute();
        QVERIFY(sent.copied.isEmpty());
        QVERIFY(sent.suggested.isEmpty());
        QVERIFY(sent.status.isEmpty());
    }

    // ---- sub grid ----

    void aNewChartBringsBackErashtakaWhateverTheMode() {
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        QCOMPARE(model.subGridTitle(), QStringLiteral("Erashtaka"));
        QVERIFY(model.isErashtakaMode());
        model.updateFromResult(gridChart());
        QCOMPARE(items(model.subGridRows()), QStringList{"Moon"});

        QSignalSpy mode(&model, &SubGridInstanceViewModel::subGridModeChanged);
        model.selectSubGridModeCommand()->execute(int(SubGridMode::SpecialNakshatraMoon));
        QCOMPARE(model.subGridTitle(), QStringLiteral("Special Nakshatra Tara (Moon)"));
        QCOMPARE(items(model.subGridRows()), QStringList{"Janma"});
        QVERIFY(!model.isErashtakaMode());
        // A mode the tables hold no list for shows none.
        model.selectSubGridModeCommand()->execute(int(SubGridMode::NakathTaraMoon));
        QVERIFY(model.subGridRows().isEmpty());

        model.updateFromResult(gridChart());
        QCOMPARE(model.subGridMode(), SubGridMode::Erashtaka);
        QCOMPARE(model.subGridTitle(), QStringLiteral("Erashtaka"));
        QCOMPARE(items(model.subGridRows()), QStringList{"Moon"});
        // The three changes are the two modes chosen above and the return to Erashtaka that came
        // with the new chart.
        QCOMPARE(mode.size(), 3);
    }

    void aModeChosenWhileTheTablesLoadShowsItsTitleOverTheOldRows() {
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        model.updateFromResult(gridChart());
        QCOMPARE(items(model.subGridRows()), QStringList{"Moon"});

        // A sub grid without a link follows the chart named "primary". Its division is set after
        // the first rows are shown, so the next choice of mode finds it changed and has to ask the
        // service.
        host.charts.insert(QStringLiteral("primary"), gridNavamsa);
        model.selectSubGridModeCommand()->execute(int(SubGridMode::Vedha));
        QCOMPARE(model.subGridTitle(), LocalizationService::getString("NvString.Main.Context.Vedha"));
        // The title answers the click at once, while the rows of the old mode stay until the reply
        // brings the new ones.
        QCOMPARE(items(model.subGridRows()), QStringList{"Moon"});
        QTRY_COMPARE(m_service->wireCalls.size(), 1);
        // The reply holds rows for Vedha only, so they can appear only if the model remembered the
        // mode chosen while it waited.
        m_service->wireCalls.first().gate->open(
            R"({"subGridRows":{"Vedha":[{"item":"Navamsa Sa","detail":"Vedha"}]}})");
        QTRY_COMPARE(items(model.subGridRows()), QStringList{"Navamsa Sa"});
    }

    void aLinkWithoutAChartWidgetShowsTheRasiTables() {
        FakeWidgetHost host;
        // The owner's own division does not count for the sub grid.
        host.owner = gridNavamsa;
        // The host has no chart under c9, so the link gives no division and the model falls back
        // to the tables in the result.
        SubGridInstanceViewModel model(&host, QStringLiteral("c9"));
        QCOMPARE(model.getLinkedDivision(), std::nullopt);
        model.updateFromResult(gridChart());
        QCOMPARE(items(model.subGridRows()), QStringList{"Moon"});
        // A fetch could start a little later, so the queued work is let run before the test checks
        // that there was no call.
        settle();
        QVERIFY(m_service->wireCalls.isEmpty());
    }

    // The command has two conditions, a chart and the Erashtaka mode. Each is left out in turn
    // before both are met.
    void theVahanaWindowOpensOnlyWithAChartInErashtaka() {
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        model.showVahanaInfoCommand()->execute();
        QVERIFY(m_windows->opened.empty());

        model.updateFromResult(gridChart());
        model.selectSubGridModeCommand()->execute(int(SubGridMode::Vedha));
        model.showVahanaInfoCommand()->execute();
        QVERIFY(m_windows->opened.empty());

        model.selectSubGridModeCommand()->execute(int(SubGridMode::Erashtaka));
        model.showVahanaInfoCommand()->execute();
        // A second run opens another window; the one already open is not used again.
        model.showVahanaInfoCommand()->execute();
        QCOMPARE(m_windows->opened.size(), size_t(2));
        auto* vahana = qobject_cast<VahanaInfoViewModel*>(m_windows->opened.front().get());
        QVERIFY(vahana);
        QCOMPARE(vahana->transitVahanaName(), QStringLiteral("Horse"));
        QCOMPARE(vahana->natalVahanaResult(), QStringLiteral("Steady fortune"));
    }

    void copyingGivesItemAndDetailLines() {
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        // Created before the first copy so that it would catch a message wrongly sent from the
        // empty grid.
        GridSent sent;
        model.copySubGridCommand()->execute();
        QVERIFY(sent.copied.isEmpty());
        QVERIFY(sent.status.isEmpty());

        model.updateFromResult(gridChart());
        model.copySubGridCommand()->execute();
        // The header is followed by one line per row, and the last line is ended by a line break
        // as well.
        QCOMPARE(sent.copied, QStringList{"Item\tDetail\nMoon\tSaturn in 9th\n"});
        QCOMPARE(sent.status.size(), 1);
    }

    // ---- vahana ----

    void saturnsNakshatra_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("nakshatra");
        // A nakshatra spans 360 / 27 = 13.3333 degrees and they are numbered from 1. So 0 gives 1,
        // 13.3334 lies just past the first boundary and gives 2, and 359.9 / 13.3333 = 26.99 gives
        // 27.
        QTest::newRow("0 is the first") << 0.0 << 1;
        QTest::newRow("359.9 is the last") << 359.9 << 27;
        QTest::newRow("13.3334 is just into the second") << 13.3334 << 2;
    }
    void saturnsNakshatra() {
        QFETCH(double, longitude);
        QFETCH(int, nakshatra);
        TathKalaCalculationResult result = gridFixture();
        // The first Saturn counts; the fixture's second one must not.
        (*result.transitChart->planets)[1].longitude = longitude;
        const VahanaInfoViewModel model(result);
        QCOMPARE(model.saturnNakshatraInfo(), QStringLiteral("Transit Saturn is currently in %1 nakshatra.")
                                                  .arg(LocalizationService::getNakshatraName(nakshatra)));
        // These texts come from the insights in the result and not from Saturn's longitude, so
        // they stay the same in each row of the table.
        QCOMPARE(model.transitVahanaResult(), QStringLiteral("Travel and gain"));
        QCOMPARE(model.natalVahanaName(), QStringLiteral("Elephant"));
    }

    void withoutInsightsOrSaturnTheTextsAreEmpty() {
        TathKalaCalculationResult result = gridFixture();
        result.insights.reset();
        // The fixture has two Saturns, at positions 1 and 2. The later one is removed first,
        // because removing position 1 would move the other down.
        result.transitChart->planets->removeAt(2);
        result.transitChart->planets->removeAt(1);
        const VahanaInfoViewModel model(result);
        // With neither insights nor Saturn each of the five texts is empty, so the window shows
        // blanks and not a sentence with a gap in it.
        QCOMPARE((QStringList{model.transitVahanaName(), model.transitVahanaResult(), model.natalVahanaName(),
                              model.natalVahanaResult(), model.saturnNakshatraInfo()}),
                 QStringList(5));

        // A result may also come without a transit chart. The model then has no list of planets to
        // search and has to give an empty text too.
        result.transitChart.reset();
        QCOMPARE(VahanaInfoViewModel(result).saturnNakshatraInfo(), QString());
    }
};

NV_TEST_CLASS(GridWidgetModelsTest)
#include "GridWidgetModelsTest.moc"
