/*
 * Checks the value converters, mostly through one table. Each row names a converter and gives its
 * value, its parameter and the expected result as text; run() picks the converter by that name and
 * turns its result into text to compare. The theme is applied first, before a converter is asked
 * for a brush. Gradients and the conversion from a bool back to an enum value do not fit the table
 * and have tests of their own.
 */
#include "NvTest.h"

#include "Converters/ValueConverters.h"
#include "Services/Ui/UiThemeManager.h"

#include <QLinearGradient>

#include <stdexcept>

using namespace nv::ui;

namespace {
/// The output of a converter as comparable text: booleans as true/false, brushes as #aarrggbb,
/// grid lengths as "1*" or "0px".
QString run(const QString& converter, const QVariant& value, const QVariant& parameter) {
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    auto brush = [](const QBrush& v) { return v.color().name(QColor::HexArgb); };
    if (converter == "GreaterThan")
        return b(ValueConverters::greaterThan(value, parameter));
    if (converter == "LessThan")
        return b(ValueConverters::lessThan(value, parameter));
    if (converter == "WidthToGridLength") {
        const GridLength g = ValueConverters::widthToGridLength(value, parameter);
        // A unit other than Star is printed as pixels, so an Auto length would also appear with px
        // here.
        return g.unit == GridLength::Unit::Star ? QString::number(g.value) + "*"
                                                : QString::number(g.value) + "px";
    }
    if (converter == "BoundaryRow")
        return b(ValueConverters::boundaryRowVisibility(value.toList(), parameter));
    if (converter == "StringNotEmpty")
        return b(ValueConverters::stringNotEmpty(value));
    if (converter == "EnumToBool")
        return b(ValueConverters::enumToBool(value, parameter));
    if (converter == "HexToBrush")
        return brush(ValueConverters::hexToBrush(value));
    if (converter == "PlanetStatus")
        return brush(ValueConverters::planetStatusToBrush(value, parameter));
    if (converter == "BoolToAccent")
        return brush(ValueConverters::boolToAccentBackground(value));
    if (converter == "LocalizedDate")
        return ValueConverters::localizedDate(value, parameter).toString();
    if (converter == "DasaProgress")
        return brush(ValueConverters::dasaProgressForeground(value));
    // This text matches no expected value, so a row with a misspelt converter name fails.
    return QStringLiteral("unknown converter");
}
} // namespace

class ValueConvertersTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before the first test function, so the theme is in place for
    // every row.
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    void edgeCases_data() {
        QTest::addColumn<QString>("converter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("parameter");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        // The text includes the colour hidden behind zero alpha. Transparent white is expected;
        // Qt::transparent is black with zero alpha, would print as #00000000 and would fail the
        // comparison.
        const QString transparent = "#00ffffff";

        QTest::newRow("400.0 > 319") << "GreaterThan" << QVariant(400.0) << QVariant("319") << "true";
        // The comparison is strict, so a width equal to the threshold does not count as greater.
        QTest::newRow("319.0 is not > 319") << "GreaterThan" << QVariant(319.0) << QVariant("319") << "false";
        QTest::newRow("an integer 400 is no double")
            << "GreaterThan" << QVariant(400) << QVariant("319") << "false";
        QTest::newRow("no parameter") << "GreaterThan" << QVariant(400.0) << none << "false";
        // The comma must not make the parameter unreadable: taken as 1000, it lies below 1500.
        QTest::newRow("parameter with thousands separator")
            << "GreaterThan" << QVariant(1500.0) << QVariant("1,000") << "true";
        // Here the integer is the parameter, which is accepted; the integer refused above was the
        // value.
        QTest::newRow("300.0 < 319") << "LessThan" << QVariant(300.0) << QVariant(319) << "true";
        QTest::newRow("width 500 above 319 gives a star")
            << "WidthToGridLength" << QVariant(500.0) << QVariant("319") << "1*";
        // Same strict limit as GreaterThan: 319 is not above 319, so the column collapses to zero
        // width.
        QTest::newRow("width 319 gives 0 px")
            << "WidthToGridLength" << QVariant(319.0) << QVariant("319") << "0px";
        QTest::newRow("threshold that is no number")
            << "WidthToGridLength" << QVariant(500.0) << QVariant("wide") << "0px";
        // The list holds the name and then the width. The row is hidden when the name is empty and
        // the width is above the threshold. No parameter is given here, yet 500 hides the row and
        // 200 does not, so the converter has a default threshold between them.
        QTest::newRow("boundary: empty name, 500 wide")
            << "BoundaryRow" << QVariant(QVariantList{QString(""), 500.0}) << none << "false";
        QTest::newRow("boundary: empty name, 200 wide")
            << "BoundaryRow" << QVariant(QVariantList{QString(""), 200.0}) << none << "true";
        QTest::newRow("boundary: named row, 900 wide")
            << "BoundaryRow" << QVariant(QVariantList{QString("Rahu"), 900.0}) << none << "true";
        // Unlike StringNotEmpty, which treats blanks as empty, this converter does not trim the
        // name.
        QTest::newRow("boundary: blank name counts as a name")
            << "BoundaryRow" << QVariant(QVariantList{QString(" "), 900.0}) << none << "true";
        // Without a width the condition for hiding cannot be met, so the row stays visible.
        QTest::newRow("boundary: a single value")
            << "BoundaryRow" << QVariant(QVariantList{QString("")}) << none << "true";
        QTest::newRow("boundary: no text and an integer width")
            << "BoundaryRow" << QVariant(QVariantList{QVariant(), 900}) << none << "true";
        // 300 is not above the given 319, so the row stays visible although its name is empty.
        QTest::newRow("boundary: own threshold")
            << "BoundaryRow" << QVariant(QVariantList{QString(""), 300.0}) << QVariant("319") << "true";
        QTest::newRow("three blanks are empty") << "StringNotEmpty" << QVariant("   ") << none << "false";
        QTest::newRow("one letter is text") << "StringNotEmpty" << QVariant("a") << none << "true";
        QTest::newRow("no value is empty") << "StringNotEmpty" << none << none << "false";
        QTest::newRow("same enum name") << "EnumToBool" << QVariant("Guru") << QVariant("Guru") << "true";
        QTest::newRow("enum names compare with case")
            << "EnumToBool" << QVariant("Guru") << QVariant("guru") << "false";
        QTest::newRow("enum without parameter") << "EnumToBool" << QVariant("Guru") << none << "false";
        QTest::newRow("hex colour") << "HexToBrush" << QVariant("#8CC8FF") << none << "#ff8cc8ff";
        QTest::newRow("empty colour text") << "HexToBrush" << QVariant("") << none << transparent;
        QTest::newRow("colour that is no text") << "HexToBrush" << QVariant(42) << none << transparent;
        // The status word is matched without regard to case, but the parameter is not:
        // "foreground" further down gives the tint instead of the foreground colour.
        QTest::newRow("exalted in lower case, foreground")
            << "PlanetStatus" << QVariant("exalted") << QVariant("Foreground") << "#fff2c14e";
        QTest::newRow("exalted, tint") << "PlanetStatus" << QVariant("Exalted") << none << "#ff383832";
        QTest::newRow("bala, foreground")
            << "PlanetStatus" << QVariant("Bala") << QVariant("Foreground") << "#ff8cc8ff";
        // A blank before the word makes it an unknown status, which gives the transparent brush.
        QTest::newRow("leading blank is not trimmed")
            << "PlanetStatus" << QVariant(" Exalted") << none << transparent;
        QTest::newRow("unknown status word") << "PlanetStatus" << QVariant("Sleeping") << none << transparent;
        QTest::newRow("empty status") << "PlanetStatus" << QVariant("") << none << transparent;
        QTest::newRow("foreground written in lower case gives the tint")
            << "PlanetStatus" << QVariant("Exalted") << QVariant("foreground") << "#ff383832";
        QTest::newRow("active row") << "BoolToAccent" << QVariant(true) << none << "#ff314357";
        QTest::newRow("inactive row") << "BoolToAccent" << QVariant(false) << none << transparent;
        // QVariant("true").toBool() would be true, so the converter has to check that the value
        // really is a bool.
        QTest::newRow("a text is not true") << "BoolToAccent" << QVariant("true") << none << transparent;
        const QDateTime fifthMarch(QDate(2024, 3, 5), QTime(6, 30));
        QTest::newRow("a date in words") << "LocalizedDate" << QVariant(fifthMarch) << none << "2024 March 05";
        QTest::newRow("\"short\" gives the numeric form")
            << "LocalizedDate" << QVariant(fifthMarch) << QVariant("short") << "2024/03/05";
        // The parameter is compared with case, and a word other than "short" falls back to the
        // long form.
        QTest::newRow("\"Short\" is not \"short\"")
            << "LocalizedDate" << QVariant(fifthMarch) << QVariant("Short") << "2024 March 05";
        // Text is handed back as it came, even when the short form is asked for.
        QTest::newRow("a text date passes unchanged")
            << "LocalizedDate" << QVariant("2024-03-05") << QVariant("short") << "2024-03-05";
        // At zero or below the brush is a plain accent colour, which run() can print. For a
        // gradient brush color() says nothing about the stops, so positive progress is tested in
        // progressGradientHasAHardEdge.
        QTest::newRow("no progress gives the accent")
            << "DasaProgress" << QVariant(0.0) << none << "#ff8cc8ff";
        QTest::newRow("negative progress gives the accent")
            << "DasaProgress" << QVariant(-0.5) << none << "#ff8cc8ff";
    }
    void edgeCases() {
        QFETCH(QString, converter);
        QFETCH(QVariant, value);
        QFETCH(QVariant, parameter);
        QFETCH(QString, expected);
        QCOMPARE(run(converter, value, parameter), expected);
    }

    void progressGradientHasAHardEdge() {
        const QBrush brush = ValueConverters::dasaProgressForeground(0.25);
        QCOMPARE(brush.style(), Qt::LinearGradientPattern);
        // The cast relies on the style check above: gradient() returns a base class pointer, null
        // for a brush without a gradient, and a failed QCOMPARE leaves the test before this line.
        // The pointer belongs to the brush, which must outlive it.
        const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
        QCOMPARE(gradient->start(), QPointF(0, 0));
        QCOMPARE(gradient->finalStop(), QPointF(1, 0));
        const QGradientStops stops = gradient->stops();
        // Checked before the loop because at(i) must not go past the end of the list.
        QCOMPARE(stops.size(), 4);
        // Two stops share the offset 0.25, so the colour switches there at once instead of
        // blending: the first quarter has one colour, the rest the other.
        const double offsets[] = {0.0, 0.25, 0.25, 1.0};
        const char* colours[] = {"#C0C7D2", "#C0C7D2", "#8CC8FF", "#8CC8FF"};
        for (int i = 0; i < 4; ++i) {
            // qFuzzyCompare works with a relative error and is useless near 0.0, hence the added
            // 1.0. The two middle offsets may therefore differ from 0.25 by a tiny amount, around
            // 1e-12.
            QVERIFY(qFuzzyCompare(1.0 + stops.at(i).first, 1.0 + offsets[i]));
            QCOMPARE(stops.at(i).second, QColor(colours[i]));
        }
    }

    void enumConvertsBack() {
        const QMetaEnum days = QMetaEnum::fromType<Qt::DayOfWeek>();
        QCOMPARE(ValueConverters::enumToBoolBack(true, "Friday", days), std::optional<int>(Qt::Friday));
        // An unchecked state or a missing parameter names no enum value, so the result is empty
        // and not some default day.
        QCOMPARE(ValueConverters::enumToBoolBack(false, "Friday", days), std::nullopt);
        QCOMPARE(ValueConverters::enumToBoolBack(true, QVariant(), days), std::nullopt);
        // Enum keys are matched with case. An unknown name throws, which keeps it distinct from
        // the empty result of an unchecked state.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)ValueConverters::enumToBoolBack(true, "friday", days));
    }
};

NV_TEST_CLASS(ValueConvertersTest)
#include "ValueConvertersTest.moc"
