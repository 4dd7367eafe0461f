/*
 * Draws KP charts into images and widgets and checks the layout that comes back: text, boxes, line
 * height, font size and pixels. Small builders make entries from a longitude and gather them into
 * a chart. The chart is then either painted directly through the painter, or given to a control
 * that is resized and grabbed before its last layout is read. Checks on geometry derive their
 * expected values from the returned box, while checks on ink use fixed pixel areas of a 500 by 400
 * image. The application language is shared state, so a test that changes it has to put English
 * back for the label texts expected elsewhere.
 */
#include "LanguageAndTextSize.h"
#include "NvTest.h"

#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/KpChartControl.h"
#include "Controls/Horoscope/KpChartPainter.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QImage>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {

using Size = std::optional<double>;

// Gives every entry the same lords, so a test that doesn't set its own can expect "Ra-Me" as the
// lords text.
KpChartEntry planet(const QString& code, double longitude, bool retrograde = false) {
    KpChartEntry e;
    e.kind = KpChartEntryKind::Planet;
    e.code = code;
    e.longitude = longitude;
    e.isRetrograde = retrograde;
    e.starLord = QStringLiteral("Ra");
    e.subLord = QStringLiteral("Me");
    return e;
}

KpChartEntry cusp(int number, double longitude) {
    // Starts from a planet entry to pick up the lords, then clears the code, because a cusp is
    // identified by its number. Its label therefore begins with that number, as in "10 05°09".
    KpChartEntry e = planet({}, longitude);
    e.kind = KpChartEntryKind::Cusp;
    e.code.reset();
    e.cuspNumber = number;
    return e;
}

KpChartDto chartOf(const QList<KpChartEntry>& entries, double ascendant = 0) {
    KpChartDto chart;
    chart.entries = entries;
    chart.ascendantLongitude = ascendant;
    return chart;
}

// n entries in the sign starting at `start` degrees.
QList<KpChartEntry> crowd(int n, double start) {
    // Entries lie one degree apart, so start + n - 1 must stay below the next multiple of 30 to
    // keep them in one sign. For example, crowd(6, 95) covers 95 to 100, all in sign 4.
    QList<KpChartEntry> list;
    for (int i = 0; i < n; ++i)
        list << planet(QStringLiteral("Su"), start + i);
    return list;
}

KpChartLayout draw(const KpChartDto& chart, QImage* out = nullptr, const QString& ascendant = {}) {
    // The size has the 5:4 shape of the chart, so a cell is about 125 by 100 pixels. The pixel
    // areas tested for ink depend on these numbers.
    QImage image(500, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    KpChartDrawing d;
    d.chart = chart;
    d.ascendantName = ascendant;
    d.fontFamily = AppFonts::uiFamily;
    QPainter painter(&image);
    const KpChartLayout layout = KpChartPainter::paint(painter, QRectF(0, 0, 500, 400), d);
    // Painting ends before the image is copied out, so the caller receives the finished picture
    // and no painter is still active on it.
    painter.end();
    if (out)
        *out = image;
    return layout;
}

/// Six entries in one sign, of the widest abbreviations and lords in either language, retrograde or a
/// two-digit cusp, and one or two in the others.
KpChartDto crowdedChart() {
    const char* const bodies[] = {"Pl", "Ne", "Ur", "Ju"};
    const char* const lords[] = {"Pl", "Ke", "Ju", "Ra"};
    QList<KpChartEntry> entries;
    // The step of 6.9 puts the four bodies at 240, 246.9, 253.8 and 260.7, all inside the ninth
    // sign (240 to 270). The lords are read forwards for the star and backwards for the sub,
    // giving Pl-Ra, Ke-Ju, Ju-Ke and Ra-Pl. The two cusps below bring the sign to six entries.
    for (int i = 0; i < 4; ++i) {
        KpChartEntry e = planet(QString::fromLatin1(bodies[i]), 240 + 6.9 * i, true);
        e.starLord = QString::fromLatin1(lords[i]);
        e.subLord = QString::fromLatin1(lords[3 - i]);
        entries << e;
    }
    entries << cusp(11, 268.8) << cusp(12, 269.9);
    // Cusps 1 to 10 in the signs from Capricorn on, none in Sagittarius.
    for (int k = 1; k <= 10; ++k)
        entries << cusp(k, 30.0 * ((k + 8) % 12) + 28.88);
    // These share a sign with a cusp: 98.8 with cusp 7 at 118.88, and 188.8 with cusp 10 at
    // 208.88. The chart now holds 18 entries, a number the count of placed texts relies on.
    entries << planet(QStringLiteral("Mo"), 98.8) << planet(QStringLiteral("Ke"), 188.8, true);
    return chartOf(entries, 258.88);
}

// Tolerates slight contact: each box is first shrunk by 1 pixel on every side, so two partly
// overlapping boxes count only when they share more than 2.5 pixels in both width and height.
bool kpBoxesOverlap(const QRectF& a, const QRectF& b) {
    const QRectF both = a.adjusted(1, 1, -1, -1).intersected(b.adjusted(1, 1, -1, -1));
    return both.width() > 0.5 && both.height() > 0.5;
}

// Tests the line's bounding rectangle, which is exact only for horizontal and vertical lines. Such
// a rectangle has no thickness, and QRectF never reports an empty rectangle as intersecting, hence
// the half pixel added around it. Normalizing handles lines drawn right to left or upwards. The
// text box is shrunk by half a pixel so that merely touching the line is accepted.
bool kpUnderLine(const QLineF& line, const QRectF& box) {
    return QRectF(line.p1(), line.p2())
        .normalized()
        .adjusted(-0.5, -0.5, 0.5, 0.5)
        .intersects(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Looks for one pixel darker than mid grey, so pale antialiasing on the white background doesn't
// count. The area must lie inside the image; QRect's right and bottom are its last included
// pixels, which is why the loops use <=.
bool inked(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test it is named after.
class KpChartControlTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. Text widths need the bundled fonts, and the
    // expected labels need English.
    void initTestCase() {
        AppFonts::registerBundled();
        LocalizationService::apply(QStringLiteral("en"));
    }

    // The expected sizes keep a 5:4 shape: a height of 400 limits the width to 500 even when 800
    // is offered, and a width of 600 with no height limit gives 480. An empty Size stands for an
    // unbounded side.
    void measure_data() {
        QTest::addColumn<Size>("width");
        QTest::addColumn<Size>("height");
        QTest::addColumn<QSizeF>("desired");
        QTest::newRow("800 by 400 keeps the height") << Size(800) << Size(400) << QSizeF(500, 400);
        QTest::newRow("100 by 100 is raised to 200 wide") << Size(100) << Size(100) << QSizeF(200, 160);
        QTest::newRow("unbounded") << Size() << Size() << QSizeF(500, 400);
        QTest::newRow("unbounded height takes the width") << Size(600) << Size() << QSizeF(600, 480);
        QTest::newRow("unbounded width follows the height") << Size() << Size(320) << QSizeF(400, 320);
    }
    void measure() {
        QFETCH(Size, width);
        QFETCH(Size, height);
        QFETCH(QSizeF, desired);
        QCOMPARE(KpChartPainter::measure(width, height), desired);
    }

    void lineHeightFollowsTheFullestSign_data() {
        QTest::addColumn<int>("fullest");
        QTest::addColumn<double>("lines");
        QTest::newRow("3 and 4 entries take quarters") << 4 << 4.0;
        QTest::newRow("6 entries take sixths in every cell") << 6 << 6.0;
    }
    void lineHeightFollowsTheFullestSign() {
        QFETCH(int, fullest);
        QFETCH(double, lines);
        const KpChartLayout layout = draw(chartOf(crowd(3, 0) + crowd(fullest, 95)));
        // Repeats the painter's arithmetic: a quarter of the box height, less 4% padding at top
        // and bottom. For a box 400 high that leaves 92, so four lines are 23 high and six are
        // about 15.3.
        const double innerHeight = layout.box.height() / 4 * (1 - 2 * 0.04);
        QCOMPARE(layout.lineHeight, innerHeight / lines);
        // The short cell's lines sit on the same pitch, leaving room below its last line.
        QList<double> ariesTops;
        for (const KpChartLine& line : layout.lines)
            if (line.sign == 1)
                ariesTops << line.labelBox.center().y();
        // Checked before the indexing below, since a QCOMPARE that fails returns from the test.
        QCOMPARE(ariesTops.size(), 3);
        QVERIFY(qAbs(ariesTops[1] - ariesTops[0] - layout.lineHeight) < 1e-9);
        for (const KpChartLine& line : layout.lines) {
            QVERIFY2(line.labelBox.height() <= layout.lineHeight + 1e-9, qPrintable(line.label));
            QVERIFY2(line.labelBox.right() < line.lordsBox.left(), qPrintable(line.label));
        }
    }

    void entryTexts() {
        const KpChartLayout layout =
            draw(chartOf({planet(QStringLiteral("Sa"), 95.5, true), cusp(10, 5.15)}, 29.99), nullptr,
                 QStringLiteral("Aries"));
        QCOMPARE(layout.lines.size(), 2);
        const KpChartLine& saturn = layout.lines.at(1);
        QCOMPARE(saturn.sign, 4);
        // 95.5 is 5.5 degrees into the sign that starts at 90, which reads 05°30, and the
        // parentheses mark the retrograde entry. In the same way the cusp's 5.15 gives 9 minutes,
        // from 0.15 × 60.
        QCOMPARE(saturn.label, QStringLiteral("(Sa) 05°30"));
        QCOMPARE(saturn.lords, QStringLiteral("Ra-Me"));
        // Cancer is the right column's second cell; its lords end at the inner right edge of that cell.
        const double cw = layout.box.width() / 4;
        QVERIFY(qAbs(saturn.lordsBox.right() - (layout.box.left() + 4 * cw - cw * 0.03)) < 1e-6);
        QVERIFY(qAbs(saturn.labelBox.left() - (layout.box.left() + 3 * cw + cw * 0.03)) < 1e-6);
        QCOMPARE(layout.lines.at(0).label, QStringLiteral("10 05°09"));
        QCOMPARE(layout.ascendantText, QStringLiteral("Aries"));
        QCOMPARE(layout.degreeText, QStringLiteral("29°59′"));
    }

    void sinhalaIsShapedWhereLatinIsNot() {
        // The chart sets its Latin labels without shaping for speed; a Sinhala conjunct must still be
        // formed, so it measures as shaped text does, not as its letters one by one.
        const auto cleanup = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        // The guard is already in place here, so English returns even when a check below ends the
        // test early.
        LocalizationService::apply(QStringLiteral("si-LK"));
        QImage image;
        const KpChartLayout layout = draw(chartOf({planet(QStringLiteral("Me"), 95.5)}), &image);
        QCOMPARE(layout.lines.size(), 1);
        const QFont shaped =
            ChartText::sized(AppFonts::font(AppFonts::uiFamily), layout.fontSize, 400, &image);
        QCOMPARE(layout.lines.front().lordsBox.width(),
                 ChartText::measure(shaped, layout.lines.front().lords, &image).width);

        QFont unshaped = shaped;
        // Asking the font for no shaping must not change the width, because Qt still shapes
        // scripts that require it. The check that the whole differs from its separate letters by
        // over a pixel proves the sample is really affected by shaping.
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        const QString conjunct = QStringLiteral("\u0DC1\u0DCA\u200D\u0DBB\u0DD3 \u0DBD\u0D82\u0D9A\u0DCF");
        const double whole = ChartText::measure(shaped, conjunct, &image).width;
        double oneByOne = 0;
        for (const QChar c : conjunct)
            oneByOne += ChartText::measure(shaped, QString(c), &image).width;
        QVERIFY(std::abs(whole - oneByOne) > 1);
        QCOMPARE(ChartText::measure(unshaped, conjunct, &image).width, whole);
    }

    void signOutsideTheTwelveShrinksButIsNotDrawn() {
        const QList<KpChartEntry> entries = crowd(2, 10);
        const KpChartLayout plain = draw(chartOf(entries));
        // Longitudes from 360 to 365 are not wrapped back to sign 1 but fall in a thirteenth sign.
        // Its six entries still count as the fullest cell and so shrink the type, yet only the two
        // entries at 10 and 11 degrees yield lines.
        const KpChartLayout withSign13 = draw(chartOf(entries + crowd(6, 360)));
        QCOMPARE(withSign13.lines.size(), 2);
        QVERIFY(withSign13.lineHeight < plain.lineHeight);
        QVERIFY(withSign13.fontSize < plain.fontSize);
    }

    void emptyChartDrawsGridAndCentreOnly() {
        QImage image;
        const KpChartLayout layout = draw(chartOf({}, 12.5), &image, QStringLiteral("Aries"));
        QVERIFY(layout.lines.isEmpty());
        QCOMPARE(layout.degreeText, QStringLiteral("12°30′"));
        // Grid line between the top row's first two cells, and ink in the middle rectangle.
        QVERIFY(inked(image, QRect(124, 10, 3, 80)));
        // This area lies within the middle rectangle, which spans about 125 to 375 by 100 to 300,
        // so the ink found is text and not its border. The next area sits inside the second top
        // cell, clear of its borders, and must stay blank.
        QVERIFY(inked(image, QRect(140, 140, 220, 120)));
        QVERIFY(!inked(image, QRect(135, 5, 100, 85)));
    }

    void zeroSizeDrawsNothing() {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        KpChartDrawing d;
        d.chart = chartOf(crowd(3, 0));
        QVERIFY(KpChartPainter::paint(painter, QRectF(0, 0, 0, 10), d).lines.isEmpty());
    }

    void entriesReadWholeAtTheReadableWidth_data() { nv::test::addLanguageAndTextSizeRows(); }
    void entriesReadWholeAtTheReadableWidth() {
        // Drawn as wide as it asks to be, a crowded chart keeps every text at the theme's smallest size or
        // above, inside the chart, clear of the others and off the grid lines.
        QFETCH(QString, language);
        QFETCH(double, scale);
        const nv::test::LanguageAndTextSize reading(language, scale);
        KpChartControl control;
        control.setFontFamily(AppFonts::uiFamily);
        control.setChart(crowdedChart());
        control.setAscendantName(LocalizationService::getSignName(9));
        const double least = control.drawing().minTextSize;
        QVERIFY(least >= 16);
        const int width = control.readableWidth();
        QVERIFY2(width < 1000, qPrintable(QString::number(width)));
        // Keeps the 5:4 shape, so the height doesn't limit the chart further than the width it
        // asked for.
        control.resize(width, width * 4 / 5);
        PlacedTextLog log;
        control.grab();
        const QList<PlacedTextLog::Text> texts = log.texts();
        // Each of the 18 entries places a label and a lords text, and the centre adds the
        // ascendant's name and its degree.
        QCOMPARE(texts.size(), 2 * 18 + 2);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const PlacedTextLog::Text& a = texts[i];
            QVERIFY2(a.pixelSize >= least - 0.01,
                     qPrintable(QStringLiteral("%1 at %2 px").arg(a.text).arg(a.pixelSize)));
            QVERIFY2(QRectF(control.rect()).contains(a.box()),
                     qPrintable(a.text + QStringLiteral(" leaves the chart")));
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!kpBoxesOverlap(a.box(), texts[j].box()),
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(a.text, texts[j].text)));
            for (const QLineF& line : log.lines())
                QVERIFY2(!kpUnderLine(line, a.box()),
                         qPrintable(a.text + QStringLiteral(" lies under a line")));
        }
        // Narrower than that, the type stays at the smallest size and the lines apart.
        control.resize(width / 2, width * 2 / 5);
        log.clear();
        control.grab();
        const KpChartLayout squeezed = control.lastLayout();
        QCOMPARE(squeezed.fontSize, least);
        // Comparing neighbours is enough because lines of one sign follow each other. Half a pixel
        // of overlap is allowed.
        for (qsizetype i = 1; i < squeezed.lines.size(); ++i)
            if (squeezed.lines[i].sign == squeezed.lines[i - 1].sign)
                QVERIFY(squeezed.lines[i].labelBox.top() >= squeezed.lines[i - 1].labelBox.bottom() - 0.5);
    }

    void printedPictureFitsItsTypeToTheCells() {
        // Paper cannot grow: a picture drawn for print sets its type by its cells, below the screen's
        // smallest size when the cells are small.
        KpChartControl control;
        control.setFontFamily(AppFonts::uiFamily);
        control.setChart(crowdedChart());
        // Without the floor the control reports a minimum text size of 0 and a readable width of
        // 0, so it no longer asks to be wider.
        control.setSmallestTextFloor(false);
        QCOMPARE(control.drawing().minTextSize, 0.0);
        QCOMPARE(control.readableWidth(), 0);
        control.resize(500, 400);
        // Grabbing paints the widget, which is what fills the last layout read below.
        control.grab();
        const KpChartLayout& layout = control.lastLayout();
        QVERIFY(layout.fontSize < 16);
        const double cellHeight = layout.box.height() / 4;
        QVERIFY(layout.lineHeight * 6 <= cellHeight);
    }

    void controlFallsBackToTheThemeInk() {
        KpChartControl control;
        // A brush with no style counts as unset: ink falls back to the theme, and the grid lines
        // and planets follow the ink. The lord brush was set explicitly and stays red.
        control.setForeground(QBrush(Qt::NoBrush));
        control.setLordBrush(QBrush(Qt::red));
        const KpChartDrawing d = control.drawing();
        QCOMPARE(d.ink, UiThemeManager::defaultChartInkBrush());
        QCOMPARE(d.line, d.ink);
        QCOMPARE(d.planet, d.ink);
        QCOMPARE(d.lord, QBrush(Qt::red));
        QVERIFY(d.textGrowth >= 1.0 && d.textGrowth <= 1.3);
        // A width of 100 is first raised to the 200 minimum, whose 5:4 height is 160.
        QCOMPARE(control.heightForWidth(100), 160);
    }
};

NV_TEST_CLASS(KpChartControlTest)
#include "KpChartControlTest.moc"
