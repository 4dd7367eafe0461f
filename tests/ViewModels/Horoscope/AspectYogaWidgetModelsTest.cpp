/*
 * Covers the two table widgets beside a chart: the aspect grid and the yoga list. The aspect model
 * picks its rows by mode from the tables of one division, which it asks of its host, and
 * recomputes on a mode change or when a message concerns its own chart. If the division's tables
 * are not there yet it fetches them through the calculation service, whose replies the tests hold
 * back behind gates. The yoga model is simpler: it takes a result, fills its rows and selects the
 * first one. Copied text and status lines are observed through the messenger.
 */
#include "NvTest.h"

#include "FakeCalcService.h"
#include "FakeWidgetHost.h"
#include "MainChartFixture.h"

#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::AspectInstanceViewModel;
using nv::ui::YogaInstanceViewModel;

namespace {

const NatalChartDivisionOption navamsa(QStringLiteral("Navamsa (D-9)"), 9, 1, NatalChartDivisionKind::Legacy);

// Reply for the fetch of the Navamsa tables. Its single type, 7th, does not occur in the fixture's
// graha drushti rows (4th and 10th), so a test can tell which tables are on screen.
const QByteArray navamsaTables = R"({"aspects":{"GrahaDrushti":[{"from":"Su","to":"Mo","type":"7th"}]}})";

AspectGridRow aspect(const char* from, const char* to, const char* type) {
    return {QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(type)};
}

/// The fixture chart (two graha drushti rows) with one combust row as well.
std::shared_ptr<const TathKalaCalculationResult> withCombust() {
    TathKalaCalculationResult result = fixtureResult();
    // Both rashiTables and aspects are dereferenced here, so the fixture result must carry them.
    // The graha drushti rows stay as they were.
    result.rashiTables->aspects->insertOrAssign(AspectGridMode::Combust, {aspect("Me", "Su", "Combust")});
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

// A row without a type adds an empty string, so the list stays as long as the rows.
QList<QString> types(const QList<AspectGridRow>& rows) {
    QList<QString> out;
    for (const AspectGridRow& row : rows)
        out << row.type.value_or(QString());
    return out;
}

// Collects clipboard and status messages from the moment it is created. Tests create it just
// before the copy command, which keeps messages from the setup out of the lists.
struct Sent : QObject {
    QStringList copied;
    QStringList status;
    Sent() {
        auto& m = Messenger::instance();
        m.subscribe<CopyToClipboardMessage>(this, [this](const CopyToClipboardMessage& c) { copied << c.text; });
        m.subscribe<UpdateStatusBarMessage>(this, [this](const UpdateStatusBarMessage& s) { status << s.value; });
    }
};

} // namespace

class AspectYogaWidgetModelsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    // Asked for once ahead of the tests, so that the session is there whichever test runs first.
    void initTestCase() { HoroscopeChartSession::instance(); }
    // A new service for each test means wireCalls starts without the calls of the test before.
    void init() { m_service = installFakeCalc(); }
    // Calls whose gate was never opened are cancelled, so they do not wait on into the next test.
    void cleanup() { cancelWaitingCalls(*m_service); }

    // ---- aspect widget model ----

    void aModeIsTitledAndRecomputedOnceWhenItChanges() {
        FakeWidgetHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        QCOMPARE(model.aspectMode(), AspectGridMode::GrahaDrushti);
        QCOMPARE(model.aspectPanelTitle(), QStringLiteral("Graha Drushti (Aspect)"));
        // The result is handed over first and recompute() follows. The rows are read after both.
        model.setResult(withCombust());
        model.recompute();
        QCOMPARE(types(model.aspectRows()), (QList<QString>{"4th", "10th"}));

        // The spies are attached after the first recompute, so they count the mode change alone:
        // one signal for the rows and one for the title.
        QSignalSpy rows(&model, &AspectInstanceViewModel::aspectRowsChanged);
        QSignalSpy title(&model, &AspectInstanceViewModel::aspectPanelTitleChanged);
        model.selectAspectModeCommand()->execute(int(AspectGridMode::Combust));
        QCOMPARE(model.aspectPanelTitle(), QStringLiteral("Astha (Combust)"));
        QCOMPARE(types(model.aspectRows()), QList<QString>{"Combust"});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(title.size(), 1);

        // The mode shown again: nothing moves.
        model.selectAspectModeCommand()->execute(int(AspectGridMode::Combust));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(title.size(), 1);

        // A mode the tables have no list for shows none.
        model.setAspectMode(AspectGridMode::GrahaYoga);
        QVERIFY(model.aspectRows().isEmpty());
        QCOMPARE(model.aspectPanelTitle(), QStringLiteral("Graha Yoga"));
    }

    void theTitleIsReadInTheCurrentLanguage() {
        FakeWidgetHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        QSignalSpy title(&model, &AspectInstanceViewModel::aspectPanelTitleChanged);
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(title.size(), 1);
        QCOMPARE(model.aspectPanelTitle(),
                 LocalizationService::getString(QStringLiteral("NvString.Main.Context.GrahaDrushti")));
        // Makes sure the two languages really differ, since equal texts would hide a title that
        // was never read again.
        QVERIFY(model.aspectPanelTitle() != QStringLiteral("Graha Drushti (Aspect)"));
    }

    void theDivisionIsTheLinkedChartsElseTheOwners() {
        FakeWidgetHost host;
        host.charts.insert(QStringLiteral("chart-2"), navamsa);
        // The host knows chart-2, so its division is used. It has no chart-3, and the next line
        // falls back to the division of the owner.
        QCOMPARE(AspectInstanceViewModel(&host, QStringLiteral("chart-2")).getDivision(), navamsa);
        QCOMPARE(AspectInstanceViewModel(&host, QStringLiteral("chart-3")).getDivision(), host.owner);

        // On the main tab a link to a chart id without a chart widget follows the tab's division.
        makeCurrent(chartResult());
        nv::ui::MainHoroscopeViewModel main;
        settle();
        // Option 1 is chosen on the tab itself, so an unknown link has to follow this selection.
        main.setSelectedDivision(main.divisions().at(1));
        QCOMPARE(AspectInstanceViewModel(&main, QStringLiteral("chart-9")).getDivision(), main.divisions().at(1));
    }

    void aDivisionChangeOfTheLinkedChartLoadsItsTablesKeepingTheRowsMeanwhile() {
        FakeWidgetHost host;
        host.charts.insert(QStringLiteral("chart-2"), VargaTablesStore::defaultOption());
        AspectInstanceViewModel model(&host, QStringLiteral("chart-2"));
        const auto result = chartResult();
        model.setResult(result);
        model.recompute();
        QCOMPARE(types(model.aspectRows()), (QList<QString>{"4th", "10th"}));

        // The message carries just a chart id. The model asks the host for the division, so the
        // host has to hold the new one before the message goes out.
        host.charts.insert(QStringLiteral("chart-2"), navamsa);
        // Neither id is the linked chart, so both messages must be ignored.
        Messenger::instance().send(ChartDivisionChangedMessage{QStringLiteral("primary")});
        Messenger::instance().send(ChartDivisionChangedMessage{QStringLiteral("chart-3")});
        // A fetch starts from a queued step, so the queue gets its turn before the absence of
        // calls is checked. Checked at once, the list would be empty in either case.
        settle();
        QVERIFY(m_service->wireCalls.isEmpty());

        Messenger::instance().send(ChartDivisionChangedMessage{QStringLiteral("chart-2")});
        // The fetch starts from a queued step.
        QTRY_COMPARE(m_service->wireCalls.size(), 1);
        QCOMPARE(m_service->wireCalls.first().path, QStringLiteral("/api/v1/varga/tables"));
        // The gate is still closed. Until the reply comes, the grid keeps the rows of the old
        // division instead of going blank.
        QCOMPARE(types(model.aspectRows()), (QList<QString>{"4th", "10th"}));

        m_service->wireCalls.first().gate->open(navamsaTables);
        QTRY_COMPARE(types(model.aspectRows()), QList<QString>{"7th"});
    }

    void onlyTheChartObjectShownCountsAsLoaded() {
        FakeWidgetHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        const auto result = withCombust();
        model.setResult(result);
        model.recompute();
        // A restored mode waits for the next recompute.
        WidgetSettings saved;
        saved.aspectMode = int(AspectGridMode::Combust);
        model.applySettings(saved);
        QCOMPARE(types(model.aspectRows()), (QList<QString>{"4th", "10th"}));

        // This chart has equal contents but is another object. Charts are told apart by identity,
        // so the restored mode is still not applied.
        Messenger::instance().send(VargaLoadedMessage{std::make_shared<const ChartDto>(*result->tathKalaChart)});
        QCOMPARE(types(model.aspectRows()), (QList<QString>{"4th", "10th"}));
        // This time the message carries the very chart of the shown result. The recompute it
        // causes picks up the restored Combust mode.
        Messenger::instance().send(VargaLoadedMessage{VargaTablesStore::chartOf(result)});
        QCOMPARE(types(model.aspectRows()), QList<QString>{"Combust"});
    }

    void copyingGivesAHeaderLineAndOneLinePerRow() {
        FakeWidgetHost host;
        TathKalaCalculationResult threeRows = fixtureResult();
        // The third row has no target. It must keep its column, so the copied line has two tabs in
        // a row: Ju, nothing, 5th.
        threeRows.rashiTables->aspects->insertOrAssign(
            AspectGridMode::GrahaDrushti, {aspect("Ma", "Sa", "4th"), aspect("Sa", "Su", "10th"), {"Ju", {}, "5th"}});
        AspectInstanceViewModel model(&host, std::nullopt);
        model.setResult(std::make_shared<const TathKalaCalculationResult>(threeRows));
        model.recompute();

        Sent sent;
        model.copyAspectGridCommand()->execute();
        // Columns are parted by tabs, and each line ends in a newline, the last one included.
        QCOMPARE(sent.copied, QStringList{"From\tTo\tType\nMa\tSa\t4th\nSa\tSu\t10th\nJu\t\t5th\n"});
        QCOMPARE(sent.status, QStringList{LocalizationService::getString("NvString.Main.Status.GridCopied")});

        sent.copied.clear();
        sent.status.clear();
        LocalizationService::apply(QStringLiteral("si-LK"));
        model.copyAspectGridCommand()->execute();
        QCOMPARE(sent.copied.size(), 1);
        // The header is read at the time of copying, so after the switch it starts with the
        // Sinhala word.
        QVERIFY(sent.copied.first().startsWith(
            LocalizationService::getString(QStringLiteral("NvString.Main.Table.From")) + '\t'));
    }

    void noRowsCopyNothingAndShowNoStatus() {
        FakeWidgetHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        // Recomputing without a result is allowed and gives no rows. The copy command then sends
        // neither text nor status, so what was on the clipboard is not replaced by a bare header.
        model.recompute();
        QVERIFY(model.aspectRows().isEmpty());
        Sent sent;
        model.copyAspectGridCommand()->execute();
        QVERIFY(sent.copied.isEmpty());
        QVERIFY(sent.status.isEmpty());
    }

    // ---- yoga widget model ----

    void aNewModelShowsNoRowsAndThePrompt() {
        YogaInstanceViewModel model;
        QVERIFY(model.yogaRows().isEmpty());
        // Without a selection the detail area shows a prompt instead of staying empty.
        QVERIFY(!model.selectedYoga());
        QCOMPARE(model.selectedYogaDetail(),
                 QStringLiteral("Select a yoga row to show the legacy detail text here."));
    }

    void aChartWithoutYogasShowsTheNoneFoundRowSelected() {
        TathKalaCalculationResult none = fixtureResult();
        // The yoga list is taken away altogether, so it is absent and not just empty. The model
        // puts a single notice row in its place and selects it, which brings its explanation into
        // the detail area.
        none.rashiTables->yogas.reset();
        YogaInstanceViewModel model;
        model.updateFromResult(std::make_shared<const TathKalaCalculationResult>(none));
        QCOMPARE(model.yogaRows().size(), 1);
        QCOMPARE(model.yogaRows().first().name, QStringLiteral("No Yogas Found"));
        QCOMPARE(model.selectedYoga(), model.yogaRows().first());
        QCOMPARE(model.selectedYogaDetail(), QStringLiteral("No standard yogas identified for this chart."));

        // Clearing the selection brings the prompt back.
        QSignalSpy detail(&model, &YogaInstanceViewModel::selectedYogaChanged);
        // The notice row can be deselected like a normal one. The detail text depends on the
        // selection and changes with the same signal.
        model.setSelectedYoga(std::nullopt);
        QCOMPARE(detail.size(), 1);
        QCOMPARE(model.selectedYogaDetail(),
                 QStringLiteral("Select a yoga row to show the legacy detail text here."));
    }

    void aSecondChartReplacesTheRowsAndSelectsItsFirst() {
        YogaInstanceViewModel model;
        model.updateFromResult(chartResult());
        QCOMPARE(model.yogaRows().size(), 2);
        QCOMPARE(model.selectedYogaDetail(), QStringLiteral("Jupiter in a kendra from the Moon"));
        // The second row is selected before the next chart arrives. A selection that was merely
        // kept would then be seen, as it names a yoga the new chart does not have.
        model.setSelectedYoga(model.yogaRows().at(1));

        TathKalaCalculationResult other = fixtureResult();
        other.rashiTables->yogas = QList<YogaResult>{{QStringLiteral("Ruchaka"), QStringLiteral("Mars in a kendra")}};
        model.updateFromResult(std::make_shared<const TathKalaCalculationResult>(other));
        QCOMPARE(model.yogaRows(), (QList<YogaSummaryRow>{{QStringLiteral("Ruchaka"), QStringLiteral("Mars in a kendra")}}));
        QCOMPARE(model.selectedYoga(), model.yogaRows().first());
        QCOMPARE(model.selectedYogaDetail(), QStringLiteral("Mars in a kendra"));
    }
};

NV_TEST_CLASS(AspectYogaWidgetModelsTest)
#include "AspectYogaWidgetModelsTest.moc"
