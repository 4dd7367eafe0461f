/*
 * Checks how the house chart view model turns a calculated chart into cusp rows and a selected
 * planet, and how it handles widgets, font scale and layout commands. Charts are built by hand and
 * reach the view model in two ways: through the messenger while it is alive, or through the
 * calculation boundary before it is constructed. Both are process-wide, so the boundary is reset
 * before each test. Results are read straight after a send without running an event loop, so the
 * tests depend on messages being delivered inside the send call.
 */
#include "NvTest.h"

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/FontScaleChangedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/Kit/Command.h"

#include <QSignalSpy>

using namespace nv;
using nv::ui::HouseChartViewModel;
using nv::ui::HouseCuspRow;

namespace {

/// The house view model with theme calls counted instead of made.
class CountingViewModel : public HouseChartViewModel {
public:
    int themeCalls = 0;

protected:
    // Drops both arguments, so a test can tell that a scale was applied but not which one.
    void applyThemeScale(QApplication*, double) override { ++themeCalls; }
};

// Counts font scale messages from any sender for as long as it lives, including those a test sends
// itself. Create it before the action under test; it is a QObject so that it can be the
// subscriber.
struct MessageCount : QObject {
    int fontScaleMessages = 0;
    MessageCount() {
        Messenger::instance().subscribe<FontScaleChangedMessage>(this, [this](const auto&) { ++fontScaleMessages; });
    }
};

// `planet` is the short label shown in the cusp rows ("Ju"), while `code` is the key a planet is
// selected by ("Jupiter"). The house stays text, which lets a test pass "01".
TathKalaGridRowDto gridRow(const char* planet, const char* code, const char* house) {
    TathKalaGridRowDto row;
    row.planet = QString::fromUtf8(planet);
    row.planetCode = QString::fromLatin1(code);
    row.house = QString::fromLatin1(house);
    row.sign = QStringLiteral("Sign of ") + QString::fromLatin1(code);
    return row;
}

// The middle and end are not wrapped at 360, so a start above 330 would give an end past the full
// circle. cusp(1, 95.5) runs over 110.5 to 125.5.
HouseCuspDto cusp(int house, double start) {
    HouseCuspDto c;
    c.houseNumber = house;
    c.startLongitude = start;
    c.midLongitude = start + 15;
    c.endLongitude = start + 30;
    c.starLord = QStringLiteral("Ke");
    c.subLord = QStringLiteral("Ve");
    c.subSubLord = QStringLiteral("Su");
    return c;
}

/// Three cusps; the ascendant and Jupiter stand in house 1, the Sun in house 3, and a row whose house
/// is written "01" belongs to no cusp.
std::shared_ptr<const TathKalaCalculationResult> chart(bool withAscendant = true) {
    TathKalaCalculationResult result;
    // Each cusp starts where the one before it ends: 95.5, 125.5, 155.5.
    result.houseCusps = QList<HouseCuspDto>{cusp(1, 95.5), cusp(2, 125.5), cusp(3, 155.5)};
    QList<TathKalaGridRowDto> rows;
    if (withAscendant)
        rows << gridRow("La", "Ascendant", "1");
    // Row order matters: the ascendant comes before Jupiter, and the test expects house 1 to read
    // "La Ju".
    rows << gridRow("Ju", "Jupiter", "1") << gridRow("Su", "Sun", "3") << gridRow("Ma", "Mars", "01");
    result.gridRows = rows;
    ChartDto dto;
    PlanetPositionDto jupiter;
    jupiter.name = QStringLiteral("Jupiter");
    jupiter.longitude = 100;
    // One planet here against up to four grid rows, so a planet count of 1 shows that the list
    // comes from the chart and not from the grid.
    dto.planets = QList<PlanetPositionDto>{jupiter};
    result.tathKalaChart = dto;
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

void houseCalculated(std::shared_ptr<const TathKalaCalculationResult> result) {
    Messenger::instance().send(ChartCalculatedMessage{nullptr, nullptr, std::move(result)});
}

} // namespace

class HouseChartViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so a chart left in the
    // boundary by one test can't be picked up by the next view model.
    void init() { CalculationBoundary::reset(); }

    // The text is the sign number from 1 to 12, then the degrees within that sign. 95.5 is three
    // full signs plus 5.5, giving 04-05° 30′; -30 wraps to 330, the start of sign 12; 360 wraps to
    // sign 1.
    void formatLon_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancer") << 95.5 << QStringLiteral("04-05° 30′ 00.00″");
        QTest::newRow("seconds rounded") << 123.456789 << QStringLiteral("05-03° 27′ 24.44″");
        QTest::newRow("negative") << -30.0 << QStringLiteral("12-00° 00′ 00.00″");
        // The seconds come to 59.9964, which would round to 60.00. The expected 59.99 keeps the
        // text from showing sixty seconds or slipping into the next sign.
        QTest::newRow("just below a sign boundary") << 29.999999 << QStringLiteral("01-29° 59′ 59.99″");
        QTest::newRow("full circle") << 360.0 << QStringLiteral("01-00° 00′ 00.00″");
    }
    void formatLon() {
        QFETCH(double, longitude);
        QFETCH(QString, text);
        QCOMPARE(HouseChartViewModel::formatLon(longitude), text);
    }

    void cuspRowsTakeTheBodiesOfTheirHouse() {
        HouseChartViewModel vm;
        QVERIFY(vm.cuspRows().isEmpty());
        QVERIFY(!vm.selectedPlanet());
        houseCalculated(chart());
        QCOMPARE(vm.houseCusps().size(), 3);
        QCOMPARE(vm.planets().size(), 1);
        // Start, middle and end are 95.5, 110.5 and 125.5; the last lies past 120 and so moves on
        // to sign 05.
        QCOMPARE(vm.cuspRows().at(0),
                 (HouseCuspRow{1, QStringLiteral("04-05° 30′ 00.00″"), QStringLiteral("04-20° 30′ 00.00″"),
                               QStringLiteral("05-05° 30′ 00.00″"), QStringLiteral("La Ju"), QStringLiteral("Ke"),
                               QStringLiteral("Ve"), QStringLiteral("Su")}));
        // House 2 holds nothing; Mars's "01" is not house 1.
        QCOMPARE(vm.cuspRows().at(1).planets, QString());
        QCOMPARE(vm.cuspRows().at(2).planets, QStringLiteral("Su"));
    }

    void constructionTakesTheCurrentChart() {
        // Set before the view model exists and with no calculated message sent by the test, so the
        // rows must come from construction.
        CalculationBoundary::setCurrentChart(nullptr, nullptr, chart());
        HouseChartViewModel vm;
        QCOMPARE(vm.cuspRows().size(), 3);
        QCOMPARE(vm.selectedPlanetName(), QStringLiteral("Ascendant"));
    }

    void everyChartSelectsTheAscendantAgain() {
        HouseChartViewModel vm;
        houseCalculated(chart());
        // Attached after the first chart, so the name change it finds can't stem from the initial
        // ascendant selection.
        QSignalSpy names(&vm, &HouseChartViewModel::propertyChanged);
        vm.planetClickedCommand()->execute(QStringLiteral("Jupiter"));
        QCOMPARE(vm.selectedPlanet()->planet, QStringLiteral("Ju"));
        QVERIFY(names.contains(QVariantList{QStringLiteral("SelectedPlanetName")}));
        houseCalculated(chart());
        QCOMPARE(vm.selectedPlanet()->planet, QStringLiteral("La"));
    }

    void unknownCodesAndChartsWithoutAscendantSelectNothing() {
        HouseChartViewModel vm;
        houseCalculated(chart());
        vm.planetClicked(QStringLiteral("Pluto"));
        QVERIFY(!vm.selectedPlanet());
        QVERIFY(!vm.selectedPlanetName());
        // Selects the ascendant again first; otherwise the last check would pass merely because
        // the unknown code had already cleared the selection.
        houseCalculated(chart());
        QVERIFY(vm.selectedPlanet());
        houseCalculated(chart(false));
        QVERIFY(!vm.selectedPlanet());
    }

    void defaultLayoutIsChartBesideCusps() {
        HouseChartViewModel vm;
        QCOMPARE(vm.supportedWidgetTypes(),
                 (QList<DashboardWidgetType>{DashboardWidgetType::HouseChart, DashboardWidgetType::HouseCuspsGrid}));
        const DashboardLayoutSettings layout = vm.defaultLayout();
        QCOMPARE(layout.columnWidthStars, (QList<double>{1.5, 1.0}));
        QCOMPARE(layout.rowHeightStars, (QList<double>{1.0}));
        QCOMPARE(layout.widgets.size(), 2);
        const WidgetPlacement& chartWidget = layout.widgets.at(0);
        const WidgetPlacement& cuspWidget = layout.widgets.at(1);
        QCOMPARE(chartWidget.type, DashboardWidgetType::HouseChart);
        QVERIFY(chartWidget.isProtected);
        QCOMPARE(QPoint(chartWidget.col, chartWidget.row), QPoint(0, 0));
        QCOMPARE(cuspWidget.type, DashboardWidgetType::HouseCuspsGrid);
        QVERIFY(!cuspWidget.isProtected);
        QCOMPARE(QPoint(cuspWidget.col, cuspWidget.row), QPoint(1, 0));
        QVERIFY(layout.widgetSettings.isEmpty());
        // A second call must give fresh widget ids, so two default layouts never share one.
        const DashboardLayoutSettings again = vm.defaultLayout();
        QVERIFY(again.widgets.at(0).id != chartWidget.id);
        QVERIFY(again.widgets.at(1).id != cuspWidget.id);
    }

    void widgetRequests() {
        HouseChartViewModel vm;
        // Loops over the view model's own list, so a newly supported type is covered without
        // editing this test.
        for (DashboardWidgetType type : vm.supportedWidgetTypes()) {
            WidgetPlacement placement;
            placement.type = type;
            const auto request = vm.createWidgetControl(placement, {});
            QCOMPARE(request.model, &vm);
            QVERIFY(!request.fallbackText);
        }
        // An unsupported type yields its name as fallback text, with no model and no alignment
        // flags.
        WidgetPlacement dasa;
        dasa.type = DashboardWidgetType::Dasa;
        const auto request = vm.createWidgetControl(dasa, {});
        QCOMPARE(request.fallbackText, QStringLiteral("Dasa"));
        QVERIFY(!request.model);
        QCOMPARE(request.fallbackAlignment, Qt::Alignment());
    }

    void syncedStepsAreNotApplied() {
        MessageCount messages;
        CountingViewModel vm;
        QVERIFY(vm.isFontScaleSmall());
        vm.syncFontScale(1.3);
        QCOMPARE(vm.fontScale(), LayoutFontScale::Large);
        QVERIFY(vm.isFontScaleLarge());
        vm.syncFontScale(1.0);
        // 1.005 is no exact step, yet still resolves to Small, so incoming scales are matched with
        // some tolerance.
        Messenger::instance().send(FontScaleChangedMessage{1.005});
        QCOMPARE(vm.fontScale(), LayoutFontScale::Small);
        Messenger::instance().send(FontScaleChangedMessage{1.3});
        QCOMPARE(vm.fontScale(), LayoutFontScale::Large);
        QCOMPARE(vm.themeCalls, 0);
        // Both are the test's own sends; a higher count would mean the view model had echoed a
        // scale it was merely told about.
        QCOMPARE(messages.fontScaleMessages, 2);
    }

    void chosenStepsAreAppliedUnannounced() {
        MessageCount messages;
        CountingViewModel vm;
        // Small is already the starting step, so choosing it again must not reapply the theme.
        vm.setFontScaleCommand()->execute(QVariant::fromValue(LayoutFontScale::Small));
        QCOMPARE(vm.themeCalls, 0);
        vm.setFontScaleCommand()->execute(QVariant::fromValue(LayoutFontScale::ExtraLarge));
        QCOMPARE(vm.fontScale(), LayoutFontScale::ExtraLarge);
        QCOMPARE(vm.themeCalls, 1);
        QCOMPARE(messages.fontScaleMessages, 0);
    }

    // `which` indexes the command array in the test below, so both lists must keep the same order.
    // Saving, discarding and resetting leave edit mode; the row and column commands stay in it.
    void layoutCommandsAndEditMode_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("endsEditing");
        QTest::newRow("add row") << 0 << false;
        QTest::newRow("remove row") << 1 << false;
        QTest::newRow("add column") << 2 << false;
        QTest::newRow("remove column") << 3 << false;
        QTest::newRow("save") << 4 << true;
        QTest::newRow("discard") << 5 << true;
        QTest::newRow("reset") << 6 << true;
    }
    void layoutCommandsAndEditMode() {
        QFETCH(int, which);
        QFETCH(bool, endsEditing);
        CountingViewModel vm;
        using VM = nv::ui::IDashboardViewModel;
        // Pairs each command with the one signal it should raise, as pointers to members of the
        // dashboard interface.
        const std::array<std::pair<nv::ui::Command*, void (VM::*)()>, 7> commands{{
            {vm.addRowCommand(), &VM::addRowRequested},
            {vm.removeEmptyRowCommand(), &VM::removeEmptyRowRequested},
            {vm.addColumnCommand(), &VM::addColumnRequested},
            {vm.removeEmptyColumnCommand(), &VM::removeEmptyColumnRequested},
            {vm.saveLayoutCommand(), &VM::saveLayoutRequested},
            {vm.discardLayoutCommand(), &VM::discardLayoutRequested},
            {vm.resetLayoutCommand(), &VM::resetLayoutRequested},
        }};
        // Edit mode is switched on and the scale moved off its starting step, so the checks at the
        // end can notice a command that changes either.
        vm.toggleEditModeCommand()->execute();
        vm.setFontScale(LayoutFontScale::Large);
        QSignalSpy raised(&vm, commands.at(which).second);
        commands.at(which).first->execute();
        QCOMPARE(raised.count(), 1);
        QCOMPARE(vm.isEditMode(), !endsEditing);
        QCOMPARE(vm.isNotEditMode(), endsEditing);
        QCOMPARE(vm.fontScale(), LayoutFontScale::Large);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
NV_TEST_CLASS(HouseChartViewModelTest)
#include "HouseChartViewModelTest.moc"
