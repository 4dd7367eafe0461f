/*
 * Exercises the dashboard model that serves the three KP sections: 0 for birth, 1 for horary and 2
 * for gochara. The section number decides the layout file, the widgets on offer and whether the
 * ruling strip may show. Results enter through setInfo() and the row lists, from which the
 * information lines and the print input are built, while chart colours arrive by settings message
 * and theme change. Lord levels are shared by the section and travel to and from per-widget
 * settings keyed by placement id. The theme is process-wide, so the tests expect nv-dark on entry.
 */
#include "KpSamples.h"
#include "NvTest.h"

#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Printing/PrintDocumentInput.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::KpSectionDashboardViewModel;
using nv::ui::UiThemeManager;
using nv::ui::WidgetSettingsMap;
using Type = nv::DashboardWidgetType;

namespace {

// Each placement made here has its own id, so two widgets of the same type get separate entries in
// the settings map.
WidgetPlacement placement(Type type) {
    WidgetPlacement p;
    p.type = type;
    return p;
}

// An empty optional gives a settings object that exists but records no level, which is a different
// case from having no entry in the map.
std::shared_ptr<WidgetSettings> storedLevels(std::optional<int> levels) {
    auto settings = std::make_shared<WidgetSettings>();
    settings->kpLordLevels = levels;
    return settings;
}

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// Describes a placed widget without its id. Ids are new in each layout, so comparing whole
// placements would fail even when the arrangement is the same; the defaulted comparison lets
// QCOMPARE check complete lists of cells.
struct Cell {
    Type type;
    int row;
    int col;
    int rowSpan;
    int colSpan;
    bool operator==(const Cell&) const = default;
};

QList<Cell> cellsOf(const DashboardLayoutSettings& layout) {
    QList<Cell> cells;
    for (const WidgetPlacement& p : layout.widgets)
        cells.append({p.type, p.row, p.col, p.rowSpan, p.colSpan});
    return cells;
}

QStringList labelsOf(KpSectionDashboardViewModel& section) {
    QStringList labels;
    for (const KpInfoRow& row : section.infoRows()->items())
        labels << row.label;
    return labels;
}

// Looks a line up by its localized label and returns the first match. The marker for an absent
// line keeps it apart from a line that is there with an empty value.
QString valueOf(KpSectionDashboardViewModel& section, const char* key) {
    for (const KpInfoRow& row : section.infoRows()->items()) {
        if (row.label == text(key))
            return row.value;
    }
    return QStringLiteral("<none>");
}

} // namespace

/// The KP section dashboard: lord levels, layouts, widget requests, information lines, place text,
/// print input and chart colours.
class KpSectionDashboardViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // The colour tests expect the inks of the dark theme, so it must be active before any section
    // is built.
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    // Only 6 selects the six-level table. The other arguments fall back to three, the only other
    // size, so 4 does not give four levels.
    void lordLevels_data() {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("levels");
        QTest::newRow("6 shows six") << 6 << 6;
        QTest::newRow("4 shows three") << 4 << 3;
        QTest::newRow("0 shows three") << 0 << 3;
    }
    void lordLevels() {
        QFETCH(int, argument);
        QFETCH(int, levels);
        KpSectionDashboardViewModel section(1);
        // Starts the bhava table at six, so the rows expecting three prove that the command lowers
        // the level and does not merely leave a default.
        section.setBhavaLordLevels(6);
        section.setBhavaLordLevelsCommand()->execute(argument);
        section.setGrahaLordLevelsCommand()->execute(argument);
        QCOMPARE(section.bhavaLordLevels(), levels);
        QCOMPARE(section.grahaLordLevels(), levels);
        QCOMPARE(section.bhavaShowsSixLevels(), levels == 6);
        QCOMPARE(section.bhavaShowsThreeLevels(), levels != 6);
    }

    // Creating a grid widget also restores its stored level into the section. The bhava and graha
    // levels are separate, so restoring one must leave the other at its value.
    void storedLordLevelsRestore() {
        KpSectionDashboardViewModel section(0);
        const WidgetPlacement first = placement(Type::KpBhavaGrid);
        const WidgetPlacement second = placement(Type::KpBhavaGrid);
        const WidgetPlacement graha = placement(Type::KpGrahaGrid);
        WidgetSettingsMap map;
        // Keys come from the placement id, which is how two bhava grids can hold 6 and 5 at the
        // same time.
        map.insertOrAssign(DashboardLayoutSettings::settingsKey(first.id), storedLevels(6));
        map.insertOrAssign(DashboardLayoutSettings::settingsKey(second.id), storedLevels(5));

        (void)section.createWidgetControl(first, map);
        QCOMPARE(section.bhavaLordLevels(), 6);
        // The levels belong to the section: the bhava widget created last decides, and 5 means three.
        (void)section.createWidgetControl(second, map);
        QCOMPARE(section.bhavaLordLevels(), 3);
        QCOMPARE(section.grahaLordLevels(), 3);

        // Six is not the starting level, so a widget without stored settings that reset the level
        // to three would be caught.
        section.setGrahaLordLevels(6);
        (void)section.createWidgetControl(graha, map);
        QCOMPARE(section.grahaLordLevels(), 6); // nothing stored leaves the level
        // Now the entry exists but has no level in it; this too must leave the section at six.
        map.insertOrAssign(DashboardLayoutSettings::settingsKey(graha.id), storedLevels(std::nullopt));
        (void)section.createWidgetControl(graha, map);
        QCOMPARE(section.grahaLordLevels(), 6);
    }

    // Capture is the way back from section to map. It adds the current level to the entries of the
    // two grids and creates an entry where there is none, but makes none for the chart, which has
    // no lord levels.
    void captureWritesOnlyTableLevels() {
        KpSectionDashboardViewModel section(1);
        section.setBhavaLordLevels(6);
        const WidgetPlacement bhava = placement(Type::KpBhavaGrid);
        const WidgetPlacement graha = placement(Type::KpGrahaGrid);
        const WidgetPlacement chart = placement(Type::KpChart);
        WidgetSettingsMap map;
        // An entry that already carries column widths. Capture has to add the level to this
        // object; putting a new one in its place would lose the widths the user had set.
        auto kept = std::make_shared<WidgetSettings>();
        kept->tableColumnWidths = OrderedMap<QString, QList<std::optional<QString>>>();
        kept->tableColumnWidths->insertOrAssign(QStringLiteral("bhava3"), {QStringLiteral("40")});
        map.insertOrAssign(DashboardLayoutSettings::settingsKey(bhava.id), kept);

        section.captureWidgetSettings({bhava, graha, chart}, map);

        // Compares addresses, which proves the entry was updated in place.
        QCOMPARE(map.value(DashboardLayoutSettings::settingsKey(bhava.id)).get(), kept.get());
        QCOMPARE(kept->kpLordLevels, std::optional<int>(6));
        QVERIFY(kept->tableColumnWidths &&
                kept->tableColumnWidths->value(QStringLiteral("bhava3")).size() == 1);
        // The graha grid had no entry before. The one created holds 3, the level the section has
        // when nobody changed it.
        QCOMPARE(map.value(DashboardLayoutSettings::settingsKey(graha.id))->kpLordLevels,
                 std::optional<int>(3));
        QVERIFY(!map.value(DashboardLayoutSettings::settingsKey(chart.id)));
    }

    // Birth and horary share one arrangement under different file names. Gochara has no dasa
    // widget, so it supports one kind less, its information widget spans both columns, and its
    // last row is lower: 0.3 against 0.85 stars.
    void layoutsBySection_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kinds");
        QTest::addColumn<double>("lastRow");
        QTest::addColumn<QList<Cell>>("cells");
        const QList<Cell> top{{Type::KpChart, 0, 0, 1, 1},
                              {Type::KpBhavaGrid, 0, 1, 1, 1},
                              {Type::KpGrahaGrid, 1, 0, 1, 1},
                              {Type::KpSignificators, 1, 1, 1, 1}};
        const QList<Cell> withDasa =
            top + QList<Cell>{{Type::KpInfo, 2, 0, 1, 1}, {Type::KpDasa, 2, 1, 1, 1}};
        // The column span of 2 lets the information widget fill the cell that the dasa takes in
        // the other sections.
        const QList<Cell> withoutDasa = top + QList<Cell>{{Type::KpInfo, 2, 0, 1, 2}};
        QTest::newRow("birth") << 0 << "kp-birth-layout.v4.json" << 7 << 0.85 << withDasa;
        QTest::newRow("horary") << 1 << "kp-horary-layout.v4.json" << 7 << 0.85 << withDasa;
        QTest::newRow("gochara has no dasa") << 2 << "kp-gochara-layout.v4.json" << 6 << 0.3 << withoutDasa;
    }
    void layoutsBySection() {
        QFETCH(int, section);
        QFETCH(QString, file);
        QFETCH(int, kinds);
        QFETCH(double, lastRow);
        QFETCH(QList<Cell>, cells);
        KpSectionDashboardViewModel vm(section);
        QCOMPARE(vm.layoutFileName(), file);
        QCOMPARE(vm.supportedWidgetTypes().size(), kinds);
        // The count also serves as the dasa flag: seven kinds include it, six do not.
        QCOMPARE(vm.supportedWidgetTypes().contains(Type::KpDasa), kinds == 7);
        const DashboardLayoutSettings layout = vm.defaultLayout();
        QCOMPARE(layout.columnWidthStars, (QList<double>{1.0, 1.0}));
        QCOMPARE(layout.rowHeightStars, (QList<double>{1.0, 1.0, lastRow}));
        QCOMPARE(cellsOf(layout), cells);
        // The first widget is the chart, and it is the one marked as protected.
        QVERIFY(layout.widgets.first().isProtected);
        QVERIFY(layout.widgetSettings.isEmpty());
        // Two calls must not share ids. Widget settings are keyed by id, so equal ids would let
        // one layout pick up settings meant for another.
        QVERIFY(layout.widgets.at(0).id != vm.defaultLayout().widgets.at(0).id);
    }

    // A preset is a complete layout with its own columns and rows, not a filter on the default
    // one: the chart preset has widths 3 to 1 in a single row. The main preset has the same
    // arrangement as the default layout.
    void presets() {
        KpSectionDashboardViewModel vm(1);
        const DashboardLayoutSettings chart = vm.presetLayout(KpViewPreset::Chart);
        QCOMPARE(chart.columnWidthStars, (QList<double>{3.0, 1.0}));
        QCOMPARE(chart.rowHeightStars, (QList<double>{1.0}));
        QCOMPARE(cellsOf(chart), (QList<Cell>{{Type::KpChart, 0, 0, 1, 1}, {Type::KpInfo, 0, 1, 1, 1}}));
        const DashboardLayoutSettings tables = vm.presetLayout(KpViewPreset::Tables);
        QCOMPARE(tables.columnWidthStars, (QList<double>{1.0}));
        QCOMPARE(tables.rowHeightStars, (QList<double>{1.0, 1.1}));
        QCOMPARE(cellsOf(tables),
                 (QList<Cell>{{Type::KpBhavaGrid, 0, 0, 1, 1}, {Type::KpGrahaGrid, 1, 0, 1, 1}}));
        QCOMPARE(cellsOf(vm.presetLayout(KpViewPreset::Significators)),
                 (QList<Cell>{{Type::KpSignificators, 0, 0, 1, 1}}));
        QCOMPARE(cellsOf(vm.presetLayout(KpViewPreset::Main)), cellsOf(vm.defaultLayout()));

        // The command hands the chosen layout out through a signal, exactly once, so whoever hosts
        // the section has to listen for it.
        QSignalSpy requested(&vm, &KpSectionDashboardViewModel::presetLayoutRequested);
        // The command takes its argument as a plain number, hence the cast of the enum value.
        vm.applyViewPresetCommand()->execute(int(KpViewPreset::Significators));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(cellsOf(requested.at(0).at(0).value<DashboardLayoutSettings>()),
                 (QList<Cell>{{Type::KpSignificators, 0, 0, 1, 1}}));
    }

    // A widget request returns the model the widget should bind to. The chart binds to the section
    // itself and the dasa to the section's own dasa model, which is fixed to Vimsottari.
    void widgetRequests() {
        KpSectionDashboardViewModel vm(0);
        const auto chart = vm.createWidgetControl(placement(Type::KpChart), {});
        QCOMPARE(chart.model, &vm);
        QVERIFY(!chart.fallbackText);
        QCOMPARE(vm.createWidgetControl(placement(Type::KpDasa), {}).model, vm.dasa());
        QVERIFY(vm.dasa()->isFixedVimsottari());
        QCOMPARE(vm.dasa()->dasaModeName(), QStringLiteral("KP Vimsottari"));
        // A type the section does not support gives no model but the name of the type as centred
        // text, so the caller must check the model for null before using it.
        const auto unknown = vm.createWidgetControl(placement(Type::PlanetGrid), {});
        QCOMPARE(unknown.model, nullptr);
        QCOMPARE(unknown.fallbackText, std::optional<QString>(QStringLiteral("PlanetGrid")));
        QCOMPARE(unknown.fallbackAlignment, Qt::AlignCenter);
    }

    // The hint shows only while three conditions hold together: a hint text is set, edit mode is
    // off and there is no data. The test breaks and restores them one at a time.
    void editModeHidesTheHint() {
        KpSectionDashboardViewModel vm(0);
        QVERIFY(!vm.showEmptyHint());
        vm.setEmptyHint(QStringLiteral("Open a chart"));
        QVERIFY(vm.showEmptyHint());
        QSignalSpy hint(&vm, &KpSectionDashboardViewModel::showEmptyHintChanged);
        QStringList announced;
        // The change is announced in two ways, by property name and by a dedicated signal. Both
        // have to fire when edit mode flips, because the hint depends on it without being set
        // itself.
        connect(&vm, &KpSectionDashboardViewModel::propertyChanged, this,
                [&](const QString& n) { announced << n; });
        vm.setEditMode(true);
        QVERIFY(announced.contains(QStringLiteral("ShowEmptyHint")));
        QVERIFY(!vm.showEmptyHint());
        QCOMPARE(hint.size(), 1);
        vm.setEditMode(false);
        QVERIFY(vm.showEmptyHint());
        QCOMPARE(hint.size(), 2);
        // Data alone is enough to hide the hint, although its text is still set.
        vm.setHasData(true);
        QVERIFY(!vm.showEmptyHint());
    }

    // Six lines are common to the three chart kinds, and only what precedes them varies. Horary
    // adds number and ascendant, natal adds nothing, and gochara adds the natal ascendant plus the
    // transit one if the result has it.
    void infoLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<double>>("transitLagna");
        QTest::addColumn<QStringList>("labels");
        const QStringList common{text("NvString.Kp.Info.LocalTime"), text("NvString.Kp.Info.Gmt"),
                                 text("NvString.Kp.Info.Lmt"),       text("NvString.Kp.Info.Location"),
                                 text("NvString.Kp.Info.Ayanamsa"),  text("NvString.Kp.Info.Houses")};
        QTest::newRow("horary starts with its number")
            << int(KpChartKind::Horary) << std::optional<double>()
            << (QStringList{QStringLiteral("KP number"), QStringLiteral("KP ascendant")} + common);
        QTest::newRow("natal starts with the local time")
            << int(KpChartKind::Natal) << std::optional<double>() << common;
        QTest::newRow("gochara without transit lagna")
            << int(KpChartKind::Gochara) << std::optional<double>()
            << (QStringList{QStringLiteral("Natal ascendant")} + common);
        // Any value would do here; what adds the line is that the optional is filled.
        QTest::newRow("gochara with transit lagna")
            << int(KpChartKind::Gochara) << std::optional<double>(200.0)
            << (QStringList{QStringLiteral("Natal ascendant"), QStringLiteral("Transit ascendant")} + common);
    }
    void infoLines() {
        QFETCH(int, kind);
        QFETCH(std::optional<double>, transitLagna);
        QFETCH(QStringList, labels);
        KpSectionDashboardViewModel vm(1);
        // Attached before the rows arrive, so that it can watch the model while it is refilled.
        // Inconsistent row signals are then reported as failures of this test.
        QAbstractItemModelTester tester(vm.infoRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        vm.setInfo(kpResult(KpChartKind(kind), 5, transitLagna));
        QCOMPARE(labelsOf(vm), labels);
    }

    // Uses one sample result with known values. The lines are looked up by label, so their order,
    // which the label test covers, does not matter here.
    void infoValues() {
        KpSectionDashboardViewModel vm(1);
        KpChartResult result = kpResult(KpChartKind::Horary);
        // Set before setInfo(), which builds the lines from the result it is given; the ayanamsa
        // line must then show the name for method 1.
        result.context->ayanamsaMethod = 1;
        vm.setInfo(result);
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.KpNumber"), QStringLiteral("7"));
        QVERIFY(valueOf(vm, "NvString.Kp.Info.KpValue").startsWith(QStringLiteral("Taurus 15")));
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.LocalTime"),
                 LocalizedDateFormatter::formatDateTime(kpAt(2026, 1, 31, 10)));
        // GMT is the local time less the zone; LMT is GMT plus longitude / 15 hours (5 h 19 min 26.9 s).
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.Gmt"),
                 LocalizedDateFormatter::formatDateTime(kpAt(2026, 1, 31, 4, 30)));
        // Traced: 04:30:00 plus 5 h 19 min 26.9 s is 09:49:26.9, and the expected moment is given
        // with second 26, the fraction cut off.
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.Lmt"),
                 LocalizedDateFormatter::formatDateTime(kpAt(2026, 1, 31, 9, 49, 26)));
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.Location"), QStringLiteral("6°56′ N, 79°52′ E"));
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.Ayanamsa"), QStringLiteral("Chitra Paksha / Lahiri"));
        QCOMPARE(valueOf(vm, "NvString.Kp.Info.Houses"), QStringLiteral("Placidus"));
    }

    // The strip has one cell for each planet up to five, so three planets give three cells and
    // seven give five. The birth section still fills the cells but does not show them, which is
    // why the roles and the visibility are checked separately.
    void rulingStrip_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("planets");
        QTest::addColumn<QStringList>("shortRoles");
        QTest::addColumn<bool>("shown");
        QTest::newRow("three planets, three cells")
            << 1 << 3
            << QStringList{QStringLiteral("Day"), QStringLiteral("Moon S."), QStringLiteral("Moon St.")}
            << true;
        QTest::newRow("seven planets, five cells")
            << 2 << 7
            << QStringList{QStringLiteral("Day"), QStringLiteral("Moon S."), QStringLiteral("Moon St."),
                           QStringLiteral("Asc S."), QStringLiteral("Asc St.")}
            << true;
        QTest::newRow("never on the birth section")
            << 0 << 5
            << QStringList{QStringLiteral("Day"), QStringLiteral("Moon S."), QStringLiteral("Moon St."),
                           QStringLiteral("Asc S."), QStringLiteral("Asc St.")}
            << false;
        QTest::newRow("no planets, no strip") << 1 << 0 << QStringList() << false;
    }
    void rulingStrip() {
        QFETCH(int, section);
        QFETCH(int, planets);
        QFETCH(QStringList, shortRoles);
        QFETCH(bool, shown);
        KpSectionDashboardViewModel vm(section);
        vm.setInfo(kpResult(KpChartKind::Horary, planets));
        QStringList roles;
        for (const KpRulingCell& cell : vm.rulingStrip()->items())
            roles << cell.shortRole;
        QCOMPARE(roles, shortRoles);
        QCOMPARE(vm.showRulingStrip(), shown);
        // first() needs a non-empty list, so the row without planets skips this check.
        if (!shortRoles.isEmpty())
            QCOMPARE(vm.rulingStrip()->items().first(),
                     (KpRulingCell{QStringLiteral("Day"), QStringLiteral("Th"), QStringLiteral("Day Lord")}));
        // An empty optional clears the section: the lines go, and a strip that was visible must
        // disappear with them.
        vm.setInfo(std::nullopt);
        QVERIFY(vm.infoRows()->isEmpty());
        QVERIFY(!vm.showRulingStrip());
    }

    // Coordinates are rounded to whole minutes, halves to even. 2.99167 degrees are 179.5 minutes,
    // which become 180 and so 3°00′, never 2°60′. The letter follows the sign before rounding:
    // half a minute west still reads W at 0°00′, while -0.0 is not below zero and reads N.
    void formatLocation_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("text");
        QTest::newRow("Colombo") << 6.9271 << 79.8612 << "6°56′ N, 79°52′ E";
        QTest::newRow("59.5 minutes carry into the degrees")
            << 2.9916666666666667 << -2.9916666666666667 << "3°00′ N, 3°00′ W";
        QTest::newRow("0.5 minutes round to even 0") << 0.5 / 60 << -0.5 / 60 << "0°00′ N, 0°00′ W";
        QTest::newRow("-0.0 is north") << -0.0 << 0.0 << "0°00′ N, 0°00′ E";
    }
    void formatLocation() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, text);
        QCOMPARE(KpSectionDashboardViewModel::formatLocation(latitude, longitude), text);
    }

    // fillPrintInput() reports by its result whether there was anything to print. Without data it
    // returns false and leaves the input as it was, still a horoscope document with no KP parts.
    void printInput() {
        KpSectionDashboardViewModel vm(1);
        vm.setTitle(QStringLiteral("KP Horary (Prashna)"));
        PrintDocumentInput input;
        QVERIFY(!vm.fillPrintInput(input));
        QCOMPARE(input.documentType, PrintDocumentType::Horoscope);
        QVERIFY(!input.kpTitle && !input.kpInfoLines);

        const KpChartResult result = kpResult(KpChartKind::Horary, 2);
        vm.setInfo(result);
        // The tables are filled separately from setInfo(), which supplies the information lines
        // only. The graha rows are left out on purpose.
        vm.bhavaRows()->replace(*result.bhavaRows);
        vm.significators()->replace(*result.significators);
        vm.setHasData(true);
        QVERIFY(vm.fillPrintInput(input));
        QCOMPARE(input.documentType, PrintDocumentType::Kp);
        QCOMPARE(input.kpTitle, std::optional<QString>(QStringLiteral("KP Horary (Prashna)")));
        QCOMPARE(input.kpBhavaRows, result.bhavaRows);
        // An unfilled table reaches the printer as an empty list and not as an absent one.
        QCOMPARE(input.kpGrahaRows, std::optional<QList<KpGrahaRowDto>>(QList<KpGrahaRowDto>()));
        QCOMPARE(input.kpInfoLines->size(), vm.infoRows()->size());
        // An empty string serves as the separator before the ruling planets, so none may appear
        // while that list is empty. The two planets in the result do not count here: the lines are
        // taken from rulingPlanets(), which is still empty.
        QVERIFY(!input.kpInfoLines->contains(QString()));
        QCOMPARE(input.kpInfoLines->first(), QStringLiteral("KP number: 7"));

        vm.rulingPlanets()->replace(kpRulingPlanets(2));
        QVERIFY(vm.fillPrintInput(input));
        // Skips the information lines, leaving what the ruling planets add: the separator, a
        // heading and one line per planet.
        const QList<QString> tail = input.kpInfoLines->mid(vm.infoRows()->size());
        QCOMPARE(tail,
                 (QList<QString>{QString(), QStringLiteral("Ruling Planets"), QStringLiteral("Day Lord: Th"),
                                 QStringLiteral("Moon Sign Lord: Ju")}));
    }

    // Black and the default ink of another theme count as "nothing chosen" and follow the active
    // theme, so settings saved under the light theme stay readable on the dark one. Any other
    // valid colour is kept.
    void chartColours_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("black takes the theme's ink") << "#000000"
                                                     << "#f4f1ea";
        QTest::newRow("another theme's default follows the theme") << "#1B1B1F"
                                                                   << "#f4f1ea";
        QTest::newRow("a chosen colour stays") << "#336699"
                                               << "#336699";
        QTest::newRow("unparsable text gives the default ink")
            << "not a colour" << UiThemeManager::defaultChartInkBrush().color().name();
    }
    void chartColours() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        KpSectionDashboardViewModel vm(0);
        auto settings = std::make_shared<HoroscopeSettings>();
        settings->displayCharts.colorsAndFonts.textColor = stored;
        settings->displayCharts.colorsAndFonts.lineColor = stored;
        HoroscopeSettingsChangedMessage message;
        // The message shares ownership of the settings, and the lord colour in them stays at its
        // default.
        message.settings = settings;
        QSignalSpy brushes(&vm, &KpSectionDashboardViewModel::brushesChanged);
        // The section is never connected by hand: it must have registered with the messenger
        // itself when it was built.
        Messenger::instance().send(message);
        // One message resolves several brushes but must announce them once, which spares the views
        // repeated redraws.
        QCOMPARE(brushes.size(), 1);
        QCOMPARE(vm.chartForeground().color().name(), expected);
        QCOMPARE(vm.chartLineBrush().color().name(), expected);
        // The lord colour was not set, so it takes the dark theme's own value whatever the text
        // colour is.
        QCOMPARE(vm.chartLordBrush().color().name(), QStringLiteral("#8cc8ff"));
    }

    // Brushes are worked out from the settings last received and the theme of the moment. A theme
    // switch alone must redo this, with no new settings message sent.
    void themeSwitchResolvesAgain() {
        KpSectionDashboardViewModel vm(2);
        auto settings = std::make_shared<HoroscopeSettings>();
        HoroscopeSettingsChangedMessage message;
        message.settings = settings;
        Messenger::instance().send(message);
        QCOMPARE(vm.chartForeground().color().name(), QStringLiteral("#f4f1ea"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        QCOMPARE(vm.chartForeground().color().name(), QStringLiteral("#1b1b1f"));
        QCOMPARE(vm.chartLordBrush().color().name(), QStringLiteral("#0b4f8a"));
        // Going back shows that the light ink was only a result and was not kept as a choice. It
        // also restores the theme that the class set up at its start.
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"));
        QCOMPARE(vm.chartForeground().color().name(), QStringLiteral("#f4f1ea"));
    }
};

NV_TEST_CLASS(KpSectionDashboardViewModelTest)
#include "KpSectionDashboardViewModelTest.moc"
