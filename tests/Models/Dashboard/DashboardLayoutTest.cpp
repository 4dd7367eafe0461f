/*
 * Checks how a dashboard layout is built by default, cloned, read from JSON and written back, and
 * how font scale numbers fall into steps. The slots pass inline text or data files through
 * NvJsonContext and compare the resulting members, or the exact bytes written. verifyDefaults
 * holds the expected starting arrangement for both a constructed layout and one read from an empty
 * object. Placement ids differ from one constructed layout to the next, so the tests compare them
 * as sets or overwrite them with fixedId values. The test class has no fields, so no slot depends
 * on another having run.
 */
#include "NvTest.h"

#include "Core/Serialization/JsonError.h"
#include "Models/Dashboard/DashboardLayoutSettings.h"
#include "Models/Dashboard/LayoutFontScale.h"

#include <QFile>
#include <QSet>

using nv::DashboardLayoutSettings;
using nv::DashboardWidgetType;
using nv::LayoutFontScale;
using nv::NvJsonContext;
using nv::WidgetPlacement;
using nv::WidgetSettings;

namespace {

// A file that cannot be opened gives empty bytes, just like an empty file, so a missing data file
// shows up only in the caller's decode or comparison. The bytes are not trimmed, so a trailing
// newline counts in exact comparisons.
QByteArray readData(const QString& name) {
    QFile file(nv::test::dataPath(QStringLiteral("dashboard/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DashboardLayoutSettings decode(const QByteArray& text) {
    return NvJsonContext::decode<DashboardLayoutSettings>(text);
}

// Pads n with zeros to twelve decimal digits to fill the last UUID group: fixedId(9) ends in
// 000000000009. A valid UUID needs n to be non-negative and at most twelve digits long.
QUuid fixedId(int n) {
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

/// The constructor's layout, ids aside.
void verifyDefaults(const DashboardLayoutSettings& layout) {
    // By default a failing QCOMPARE returns from this helper only. The test is recorded as failed,
    // but the calling slot carries on with its next statement.
    QCOMPARE(layout.fontScale, 1.0);
    QCOMPARE(layout.columnWidthStars, QList<double>({0.78, 1.4, 0.9, 0.82}));
    QCOMPARE(layout.rowHeightStars, QList<double>({1.25, 0.8}));
    QVERIFY(layout.widgetSettings.isEmpty());

    struct Expected {
        DashboardWidgetType type;
        int row, col, rowSpan, colSpan, stackOrder;
        double stackHeightStar;
        bool isProtected;
    };
    // The order of the rows matters, because widgets are matched to them by index. Widgets in the
    // same cell differ by stackOrder: Dasa (0) and SubGrid (1) share row 0, column 2. LeftRail
    // spans both rows of column 0, and PlanetGrid fills columns 1 to 3 of row 1, which together
    // cover the grid of four columns and two rows.
    const Expected expected[] = {
        {DashboardWidgetType::LeftRail, 0, 0, 2, 1, 0, 1.0, true},
        {DashboardWidgetType::Chart, 0, 1, 1, 1, 0, 1.0, true},
        {DashboardWidgetType::Dasa, 0, 2, 1, 1, 0, 1.25, false},
        {DashboardWidgetType::SubGrid, 0, 2, 1, 1, 1, 0.9, false},
        {DashboardWidgetType::Aspect, 0, 3, 1, 1, 0, 1.05, false},
        {DashboardWidgetType::Yoga, 0, 3, 1, 1, 1, 0.95, false},
        {DashboardWidgetType::PlanetGrid, 1, 1, 1, 3, 0, 1.0, false},
    };
    // Must come before the loop: a size mismatch returns here, so expected[i] is never read past
    // its end.
    QCOMPARE(layout.widgets.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < layout.widgets.size(); ++i) {
        const WidgetPlacement& w = layout.widgets[i];
        const Expected& e = expected[i];
        QCOMPARE(w.type, e.type);
        // Comparing the five integers as one list lets a failure report the index of the first one
        // that differs.
        QCOMPARE(QList<int>({w.row, w.col, w.rowSpan, w.colSpan, w.stackOrder}),
                 QList<int>({e.row, e.col, e.rowSpan, e.colSpan, e.stackOrder}));
        QCOMPARE(w.stackHeightStar, e.stackHeightStar);
        QCOMPARE(w.isProtected, e.isProtected);
        // The id is new for each constructed layout, so the table cannot hold it and only its
        // presence is checked.
        QVERIFY(!w.id.isNull());
        QCOMPARE(w.linkedChartId, std::nullopt);
        // Only the chart placement carries a chart id and label. For the other types both must be
        // unset, which is not the same as an empty string.
        if (e.type == DashboardWidgetType::Chart) {
            QCOMPARE(w.chartId, QStringLiteral("primary"));
            QCOMPARE(w.chartLabel, QStringLiteral("D-1"));
        } else {
            QCOMPARE(w.chartId, std::nullopt);
            QCOMPARE(w.chartLabel, std::nullopt);
        }
    }
}

// Collecting into a set drops the order and merges duplicates, so a set as large as the widget
// list proves that the ids are distinct.
QSet<QUuid> idsOf(const DashboardLayoutSettings& layout) {
    QSet<QUuid> ids;
    for (const WidgetPlacement& w : layout.widgets)
        ids.insert(w.id);
    return ids;
}

} // namespace

class DashboardLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void newRecordHoldsTheDefaultArrangement() {
        const DashboardLayoutSettings first;
        const DashboardLayoutSettings second;
        verifyDefaults(first);
        // Seven widgets giving seven set entries means that no two placements in one layout share
        // an id.
        QCOMPARE(idsOf(first).size(), 7);
        // Ids must also differ between two constructed layouts, so they cannot be constants of the
        // default arrangement.
        QVERIFY(!idsOf(first).intersects(idsOf(second)));
    }

    void emptyObjectReadsAsTheConstructorsLayout() { verifyDefaults(decode("{}")); }

    // Changes the clone in several places and looks at the source after each kind of change. Lists
    // and the settings map must be independent, while the WidgetSettings objects the map points to
    // are shared by both layouts.
    void cloneCopiesPlacementsAndSharesSettings() {
        DashboardLayoutSettings source;
        // Index 2 is the Dasa widget in the default order that verifyDefaults pins down.
        const QString dasaKey = DashboardLayoutSettings::settingsKey(source.widgets[2].id);
        source.widgetSettings.insertOrAssign(dasaKey, std::make_shared<WidgetSettings>());

        DashboardLayoutSettings copy = source.clone();
        QCOMPARE(idsOf(copy), idsOf(source));
        copy.widgets[2].row = 1;
        copy.columnWidthStars.append(0.5);
        copy.widgetSettings.insertOrAssign(QStringLiteral("other"), std::make_shared<WidgetSettings>());
        // The copy now has row 1, five columns and two settings entries. The source must still
        // have row 0, four columns and one entry.
        QCOMPARE(source.widgets[2].row, 0);
        QCOMPARE(source.columnWidthStars.size(), 4);
        QCOMPARE(source.widgetSettings.size(), 1);

        (*copy.widgetSettings.find(dasaKey))->dasaMode = 2;
        // The value was written through the copy's map, yet the source sees it: clone copies the
        // shared pointers, not the settings behind them. Code that edits settings on a clone
        // therefore edits the source as well.
        QCOMPARE((*source.widgetSettings.find(dasaKey))->dasaMode, 2);
    }

    void readsAnEditedFile() {
        const DashboardLayoutSettings layout = decode(readData(QStringLiteral("layout-edited.json")));
        QCOMPARE(layout.fontScale, 1.15);
        // A list in the file replaces the default one as a whole. Three columns remain here, not
        // the default four with the first three overwritten.
        QCOMPARE(layout.columnWidthStars, QList<double>({310.5, 420, 300}));
        QCOMPARE(layout.rowHeightStars, QList<double>({512.25}));
        QCOMPARE(layout.widgets.size(), 2);

        const WidgetPlacement& chart = layout.widgets[0];
        QCOMPARE(chart.id, QUuid(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff")));
        QCOMPARE(chart.type, DashboardWidgetType::Chart);
        QCOMPARE(chart.col, 1);
        QCOMPARE(chart.rowSpan, 1);
        QCOMPARE(chart.chartId, QStringLiteral("chart-2"));
        QCOMPARE(chart.chartLabel, QStringLiteral("D-9"));
        QCOMPARE(chart.linkedChartId, std::nullopt);

        const WidgetPlacement& unknown = layout.widgets[1];
        // A type number without a named enumerator is kept as it is and does not fail the read, so
        // the placement survives with the rest of its members.
        QCOMPARE(static_cast<int>(unknown.type), 42);
        QCOMPARE(unknown.stackHeightStar, 0.5);
        QCOMPARE(unknown.chartId, std::nullopt);
        QCOMPARE(unknown.linkedChartId, QStringLiteral("chart-2"));

        // The widget's key is its id in lower case; the upper-case entry belongs to no widget.
        QCOMPARE(layout.widgetSettings.size(), 3);
        const auto* own = layout.widgetSettings.find(DashboardLayoutSettings::settingsKey(chart.id));
        // Two things are checked before the double dereference below: that the map has an entry
        // under this key, and that the entry's pointer is not null.
        QVERIFY(own && *own);
        WidgetSettings expected;
        expected.chartDivision = 9;
        expected.chartDivisionVariant = 1;
        expected.chartDivisionKind = 1;
        expected.chartStyle = 2;
        QCOMPARE(**own, expected);
        // A settings key need not be a widget id. The entry under "dasa" is read and kept like the
        // others.
        QCOMPARE((*layout.widgetSettings.find(QStringLiteral("dasa")))->tableColumnWidths->value("main"),
                 QList<std::optional<QString>>(
                     {QStringLiteral("Auto"), QStringLiteral("120"), QStringLiteral("2*")}));
    }

    // Reads the same bytes twice and expects different ids, so the id is made during the read and
    // is not derived from the text. Whoever needs a stable id has to write the layout back after
    // reading it.
    void placementWithoutIdDrawsANewOneAtEveryRead() {
        const QByteArray text = "{\"Widgets\": [{\"Type\": 2}]}";
        const QUuid first = decode(text).widgets.value(0).id;
        const QUuid second = decode(text).widgets.value(0).id;
        QVERIFY(!first.isNull());
        QVERIFY(first != second);
    }

    // Each row names the one list that its text empties. The test uses that name to work out what
    // the other two lists must hold.
    void emptyOrNullListsReadAsEmpty_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("member");
        QTest::newRow("no widgets, not the default ones") << QByteArray("{\"Widgets\": []}") << "Widgets";
        QTest::newRow("null widgets") << QByteArray("{\"Widgets\": null}") << "Widgets";
        QTest::newRow("null columns") << QByteArray("{\"ColumnWidthStars\": null}") << "ColumnWidthStars";
        QTest::newRow("null rows") << QByteArray("{\"RowHeightStars\": null}") << "RowHeightStars";
    }
    void emptyOrNullListsReadAsEmpty() {
        QFETCH(QByteArray, text);
        QFETCH(QString, member);
        const DashboardLayoutSettings layout = decode(text);
        // Comparing two booleans checks both directions. For "null rows" the member is
        // RowHeightStars, so widgets and columns must be non-empty, which means they kept their
        // defaults, and only the row list is empty.
        QCOMPARE(layout.widgets.isEmpty(), member == QLatin1String("Widgets"));
        QCOMPARE(layout.columnWidthStars.isEmpty(), member == QLatin1String("ColumnWidthStars"));
        QCOMPARE(layout.rowHeightStars.isEmpty(), member == QLatin1String("RowHeightStars"));
    }

    void nullSettingsMapReadsAsEmpty() {
        // The map is empty by default too, so what this shows is that an explicit null is accepted
        // and does not fail the read.
        QVERIFY(decode("{\"WidgetSettings\": null}").widgetSettings.isEmpty());
    }

    void malformedValuesFailTheRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("stack height in quotes")
            << QByteArray("{\"Widgets\": [{\"StackHeightStar\": \"1.5\"}]}");
        // 2.0 is a whole number in value, but an integer member rejects it because of how it is
        // written.
        QTest::newRow("row with a fraction") << QByteArray("{\"Widgets\": [{\"Row\": 2.0}]}");
        QTest::newRow("type as text") << QByteArray("{\"Widgets\": [{\"Type\": \"Chart\"}]}");
        QTest::newRow("null placement") << QByteArray("{\"Widgets\": [null]}");
        QTest::newRow("null protection flag") << QByteArray("{\"Widgets\": [{\"IsProtected\": null}]}");
        QTest::newRow("settings member in quotes")
            << QByteArray("{\"WidgetSettings\": {\"a\": {\"DasaMode\": \"1\"}}}");
    }
    void malformedValuesFailTheRead() {
        QFETCH(QByteArray, text);
        // Passes only if decoding throws JsonError or a type derived from it; a normal return or
        // another exception fails the row.
        QVERIFY_THROWS_EXCEPTION(nv::JsonError, decode(text));
    }

    // Unset chart members are left out of the text altogether and not written as null. The exact
    // bytes also pin the member order, the two-space indent, the type as a number and 1.0 written
    // as 1. Reading the text back must give an equal placement.
    void placementWithoutChartIsWrittenWithoutChartMembers() {
        WidgetPlacement placement;
        placement.id = fixedId(9);
        placement.type = DashboardWidgetType::Yoga;
        const QByteArray text = NvJsonContext::encode(placement);
        QCOMPARE(text,
                 QByteArray("{\n  \"Id\": \"00000000-0000-4000-8000-000000000009\",\n  \"Type\": 5,\n"
                            "  \"IsProtected\": false,\n  \"Row\": 0,\n  \"Col\": 0,\n  \"RowSpan\": 1,\n"
                            "  \"ColSpan\": 1,\n  \"StackOrder\": 0,\n  \"StackHeightStar\": 1\n}"));
        QCOMPARE(NvJsonContext::decode<WidgetPlacement>(text), placement);
    }

    void settingsAreWrittenWithTheirValuesOnly() {
        WidgetSettings dasa;
        dasa.dasaMode = 1;
        // Whether a setting is written depends on its being set. One set member gives one line,
        // and none gives a bare pair of braces.
        QCOMPARE(NvJsonContext::encode(dasa), QByteArray("{\n  \"DasaMode\": 1\n}"));
        QCOMPARE(NvJsonContext::encode(WidgetSettings{}), QByteArray("{}"));
        // A Parivritti chart's kind follows its variant.
        WidgetSettings chart;
        chart.chartDivision = 9;
        chart.chartDivisionVariant = 1;
        chart.chartDivisionKind = 1;
        // Zero is still a set value, so ChartStyle appears as 0 below, while members that were
        // never assigned are absent.
        chart.chartStyle = 0;
        QCOMPARE(NvJsonContext::encode(chart),
                 QByteArray("{\n  \"ChartDivision\": 9,\n  \"ChartDivisionVariant\": 1,\n  \"ChartDivisionKind\": 1,\n"
                            "  \"ChartStyle\": 0\n}"));
    }

    void defaultLayoutWithFixedIdsMatchesTheGoldenFile() {
        DashboardLayoutSettings layout;
        // Replaces the generated ids with 1 to 7 in list order; otherwise the text would differ on
        // every run and could not match a stored file.
        for (int i = 0; i < layout.widgets.size(); ++i)
            layout.widgets[i].id = fixedId(i + 1);
        const QByteArray golden = readData(QStringLiteral("default-layout-fixed-ids.json"));
        QCOMPARE(NvJsonContext::encode(layout), golden);
        // The second encoding of the same object must give the same bytes, so writing leaves
        // nothing behind that changes later output.
        QCOMPARE(NvJsonContext::encode(layout), golden);
        // Reading the file and writing it again must lose nothing, down to the formatting.
        QCOMPARE(NvJsonContext::encode(decode(golden)), golden);
    }

    // The upper bound of a step belongs to that step: 1.07 is still Small and 1.08 is already
    // Medium. The default scale of 1.0 lies between 0.96 and 1.07, so it counts as Small.
    void scaleValuesMapToSteps_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<LayoutFontScale>("step");
        QTest::newRow("0.95 is the top of ExtraSmall") << 0.95 << LayoutFontScale::ExtraSmall;
        QTest::newRow("0.96") << 0.96 << LayoutFontScale::Small;
        QTest::newRow("1.07 is the top of Small") << 1.07 << LayoutFontScale::Small;
        QTest::newRow("1.08") << 1.08 << LayoutFontScale::Medium;
        QTest::newRow("1.22 is the top of Medium") << 1.22 << LayoutFontScale::Medium;
        QTest::newRow("1.4 is the top of Large") << 1.4 << LayoutFontScale::Large;
        QTest::newRow("1.41") << 1.41 << LayoutFontScale::ExtraLarge;
    }
    void scaleValuesMapToSteps() {
        QFETCH(double, value);
        QFETCH(LayoutFontScale, step);
        QCOMPARE(nv::fontScaleFromValue(value), step);
    }

    // fontScaleValue must give a number inside its own step's range, or a chosen step would come
    // back as a different one after being stored as a number.
    void everyStepValueMapsBackToItsStep() {
        for (LayoutFontScale step :
             {LayoutFontScale::ExtraSmall, LayoutFontScale::Small, LayoutFontScale::Medium,
              LayoutFontScale::Large, LayoutFontScale::ExtraLarge})
            QCOMPARE(nv::fontScaleFromValue(nv::fontScaleValue(step)), step);
        QCOMPARE(nv::fontScaleValue(LayoutFontScale::Medium), 1.15);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its generated moc source has to be included
// after the class definition.
NV_TEST_CLASS(DashboardLayoutTest)
#include "DashboardLayoutTest.moc"
