/*
 * Checks the three-ring chakra on two levels: the layout its painter computes, and the control as
 * it appears on screen. The layout tests build a small ChartDto, pass it through layoutOf and
 * compare radii, label texts, sectors and angles without drawing. The control tests set a chart or
 * a foreground, then read drawing(), count paints or log the texts placed while the control is
 * grabbed. The interface language is shared state that decides the label texts, so init puts it
 * back to English before each test.
 */
#include "NvTest.h"
#include "PaintCounter.h"

#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Localization/LocalizationService.h"

#include <QImage>
#include <QPainter>

#include <QScopeGuard>

#include <numbers>

using namespace nv;
using namespace nv::ui;
using Ring = SudarshanaChakraLayout::Ring;

namespace {

// Sets just the name and the sign, the two inputs that these tests vary; other fields keep their
// defaults.
PlanetPositionDto chakraBody(const char* name, int sign) {
    PlanetPositionDto p;
    p.name = QString::fromLatin1(name);
    p.signNumber = sign;
    return p;
}

ChartDto chart(int ascendant, QList<PlanetPositionDto> planets) {
    ChartDto c;
    c.ascendantSign = ascendant;
    c.planets = std::move(planets);
    return c;
}

// Passing nullopt asks for a wheel without a chart. The painter returns no layout for a rectangle
// that is too small, and the throw stops the test there instead of reading an empty optional.
SudarshanaChakraLayout layoutOf(std::optional<ChartDto> c, QSizeF size = {400, 400}) {
    SudarshanaChakraDrawing d;
    d.chart = std::move(c);
    const auto l = SudarshanaChakraPainter::layout(QRectF(QPointF(0, 0), size), d);
    if (!l)
        throw std::runtime_error("no layout");
    return *l;
}

QStringList texts(const QList<SudarshanaChakraLayout::Label>& labels) {
    QStringList out;
    for (const auto& l : labels)
        out << l.text;
    return out;
}

// A segment that ends inside the box may cross no side at all, so the ends are checked first. One
// that runs right through has both ends outside and is caught by the sides.
bool crosses(const QLineF& line, const QRectF& r) {
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    // BoundedIntersection means the crossing lies within both segments; a meeting point of their
    // extensions does not count.
    for (const QLineF& side : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                               QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The sum works on 0 to 11 and adds 1 at the end, so 12 is followed by 1. Starting from 10, the
// fourth entry is (9 + 3) % 12 + 1 = 1.
QStringList numbersFrom(int first) {
    QStringList out;
    for (int k = 0; k < 12; ++k)
        out << QString::number((first - 1 + k) % 12 + 1);
    return out;
}

} // namespace

class SudarshanaChakraControlTest : public QObject {
    Q_OBJECT
private slots:
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    // init does not run after the last test, so the language is restored once more here.
    void cleanupTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    // A side of 400 gives a radius of 200 - 4 = 196. The sign numbers are 0.04 of it (7.84) and
    // the bodies 0.045 (8.82). The house numbers come to 0.65 of the width of the outer band,
    // 185.11 - 169.87 = 15.24, which makes 9.91.
    void measures() {
        const SudarshanaChakraLayout l = layoutOf(std::nullopt);
        QCOMPARE(l.radius, 196.0);
        QCOMPARE(l.centre, QPointF(200, 200));
        QCOMPARE(l.discRadii[0], 185.11111111111111);
        QCOMPARE(l.discRadii[1], 169.86666666666667);
        QCOMPARE(l.discRadii[2], 139.3777777777778);
        QCOMPARE(l.discRadii[3], 100.17777777777778);
        QCOMPARE(l.discRadii[4], 56.62222222222222);
        QCOMPARE(l.houseNumberSize, 9.908888888888882);
        QCOMPARE(l.signNumberSize, 7.84);
        QCOMPARE(l.bodySize, 8.82);
    }

    // The smaller side decides: 87 gives 43.5 - 4 = 39.5, just under the limit, while 88 gives
    // exactly 40, which still has a layout.
    void belowRadius40NothingIsDrawn() {
        SudarshanaChakraDrawing d;
        d.chart = chart(1, {chakraBody("Su", 1)});
        QVERIFY(SudarshanaChakraPainter::layout(QRectF(0, 0, 87, 400), d) == std::nullopt);
        QVERIFY(SudarshanaChakraPainter::layout(QRectF(0, 0, 88, 400), d).has_value());
        QImage image(87, 87, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // QImage copies share their pixels until one is written to, so painting on image detaches
        // it and leaves blank as it was.
        QImage blank = image;
        {
            QPainter painter(&image);
            SudarshanaChakraPainter::paint(painter, QRectF(image.rect()), d);
        }
        QCOMPARE(image, blank);
    }

    void emptyWheelShowsHouseNumbersOnly() {
        const SudarshanaChakraLayout l = layoutOf(std::nullopt);
        QCOMPARE(texts(l.labels), numbersFrom(1));
        QVERIFY(!l.startSigns);
        // House 1 straight above the centre, house 4 at its left: counter-clockwise.
        QCOMPARE(l.labels[0].at.x(), 200.0);
        QVERIFY(l.labels[0].at.y() < 200);
        // Sine and cosine of a quarter turn can leave a tiny rounding error, so the height is
        // compared with a tolerance.
        QVERIFY(qAbs(l.labels[3].at.y() - 200) < 1e-9);
        QVERIFY(l.labels[3].at.x() < 200);
    }

    // The test puts the ascendant in sign 10 for each row, which is where the Moon ring's fallback
    // of 10 comes from. When two bodies are called Su, list order decides, so sign 5 wins over
    // sign 7.
    void ringsCountFromTheirOwnSign_data() {
        QTest::addColumn<QList<PlanetPositionDto>>("planets");
        QTest::addColumn<int>("moonStart");
        QTest::addColumn<int>("sunStart");
        QTest::newRow("Moon in 3, Sun in 12")
            << QList<PlanetPositionDto>{chakraBody("Su", 12), chakraBody("Mo", 3)} << 3 << 12;
        QTest::newRow("no Moon counts from the ascendant")
            << QList<PlanetPositionDto>{chakraBody("Su", 12)} << 10 << 12;
        QTest::newRow("the first Sun counts")
            << QList<PlanetPositionDto>{chakraBody("Su", 5), chakraBody("Su", 7)} << 10 << 5;
    }
    void ringsCountFromTheirOwnSign() {
        QFETCH(QList<PlanetPositionDto>, planets);
        QFETCH(int, moonStart);
        QFETCH(int, sunStart);
        const SudarshanaChakraLayout l = layoutOf(chart(10, planets));
        // The second argument of labelsOf picks the kind of label: false gives a ring's numbers,
        // true its bodies.
        QCOMPARE(texts(l.labelsOf(Ring::Lagna, false)), numbersFrom(10));
        QCOMPARE(texts(l.labelsOf(Ring::Moon, false)), numbersFrom(moonStart));
        QCOMPARE(texts(l.labelsOf(Ring::Sun, false)), numbersFrom(sunStart));
        QCOMPARE(texts(l.labelsOf(Ring::Houses, false)), numbersFrom(1));
    }

    void bodiesGroupAroundTheirSectorsCentre() {
        // Ascendant 1: Lagna ring sector k is sign k. Mars alone in 5; Jupiter and Venus share 7; the Lagna
        // itself in 1 with the Sun.
        const SudarshanaChakraLayout l = layoutOf(
            chart(1, {chakraBody("Su", 1), chakraBody("Ma", 5), chakraBody("Ju", 7), chakraBody("Ve", 7)}));
        const auto lagna = l.labelsOf(Ring::Lagna, true);
        // Labels come in sector order, not in the order of the chart, and the Lagna follows the
        // Sun with which it shares sector 1.
        QCOMPARE(texts(lagna), (QStringList{"Su", "La", "Ma", "Ju", "Ve"}));
        const double pi = std::numbers::pi;
        const auto find = [&](const QString& t) {
            for (const auto& b : lagna)
                if (b.text == t)
                    return b;
            throw std::runtime_error("missing body");
        };
        QCOMPARE(find("Ma").sector, 5);
        QCOMPARE(find("Ma").angle, SudarshanaChakraPainter::sectorAngle(5));
        // Bodies that share a sector stand (pi / 6) / (n + 1) apart. For two that is pi / 18, so
        // each lies pi / 36 from the middle, the first one at the larger angle.
        QCOMPARE(find("Ju").angle, SudarshanaChakraPainter::sectorAngle(7) + pi / 36);
        QCOMPARE(find("Ve").angle, SudarshanaChakraPainter::sectorAngle(7) - pi / 36);
        QCOMPARE(find("La").sector, 1);
        // Six in one sector share it in sevenths, centred on its middle.
        const SudarshanaChakraLayout crowded =
            layoutOf(chart(1, {chakraBody("Su", 2), chakraBody("Mo", 2), chakraBody("Ma", 2),
                               chakraBody("Me", 2), chakraBody("Ju", 2), chakraBody("Ve", 2)}));
        // The Lagna is in sector 1, so the filter on sector 2 leaves just the six planets.
        QList<SudarshanaChakraLayout::Label> inTwo;
        for (const auto& b : crowded.labelsOf(Ring::Lagna, true))
            if (b.sector == 2)
                inTwo.append(b);
        QCOMPARE(inTwo.size(), 6);
        QVERIFY(qAbs(inTwo[0].angle - inTwo[1].angle - (pi / 6) / 7) < 1e-12);
        // With an even count no body stands on the middle itself; the third and fourth lie on
        // either side of it, and their mean must be the sector's angle.
        QVERIFY(qAbs((inTwo[2].angle + inTwo[3].angle) / 2 - SudarshanaChakraPainter::sectorAngle(2)) <
                1e-12);
        // The Moon ring starts at the Moon's sign 2: the Lagna (sign 1) stands in its twelfth sector.
        const auto moonLagna = crowded.labelsOf(Ring::Moon, true).last();
        QCOMPARE(moonLagna.text, QStringLiteral("La"));
        // Taking the last label relies on sector order: the six planets share sector 1 of this
        // ring and the Lagna comes after them.
        QCOMPARE(moonLagna.sector, 12);
    }

    void bodyLabelsFollowTheLanguage() {
        // The language has to be set before the layout is made, because the labels already hold
        // translated texts. Ur keeps its Latin letters in Sinhala.
        LocalizationService::apply(QStringLiteral("si-LK"));
        const SudarshanaChakraLayout l = layoutOf(chart(1, {chakraBody("Mo", 2), chakraBody("Ur", 3)}));
        QCOMPARE(texts(l.labelsOf(Ring::Lagna, true)),
                 (QStringList{QStringLiteral("ලග්"), QStringLiteral("ච"), QStringLiteral("Ur")}));
    }

    void aLanguageSwitchRedraws() {
        SudarshanaChakraControl control;
        // The chart is set before counting starts, so that the language switch is what the one
        // expected paint answers to.
        control.setChartData(chart(1, {chakraBody("Mo", 2)}));
        test::PaintCounter counter;
        QVERIFY(counter.watch(control));
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The repaint arrives through the event loop, so the check retries until it comes or time
        // runs out.
        QTRY_COMPARE(counter.paints, 1);
    }

    void onScreenEveryLabelReadsWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void onScreenEveryLabelReadsWhole() {
        // Drawn at the side it asks for, a chakra with five bodies and the Lagna in one sign keeps every text
        // at the smallest size or above, clear of the others, of the spokes and of the control's edges.
        QFETCH(QString, language);
        LocalizationService::apply(language);
        // A failed QVERIFY returns from the function at once; the guard restores English on that
        // path too.
        const auto english = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        SudarshanaChakraControl control;
        control.setChartData(chart(3, {body("Su", 3), body("Mo", 3), body("Ma", 3), body("Me", 3), body("Ju", 3),
                                       body("Ve", 4), body("Sa", 4), body("Ra", 6), body("Ke", 12)}));
        const double least = control.drawing().minTextSize;
        QVERIFY(least >= 16);
        const QSize side = control.minimumSizeHint();
        // The lower bound also gives the loop at the end at least one size to try, since that
        // starts at 200.
        QVERIFY2(side.width() > 200 && side.width() < 1400, qPrintable(QString::number(side.width())));
        control.resize(side);
        // The log has to exist before grab, which renders the control at its new size and so
        // produces the texts and lines to be recorded.
        PlacedTextLog log;
        control.grab();
        const QList<PlacedTextLog::Text> texts = log.texts();
        // Twelve house numbers, and in each of the three rings twelve sign numbers and ten bodies.
        QCOMPARE(texts.size(), 12 + 3 * (12 + 10));
        const QRectF bounds(QPointF(0, 0), QSizeF(side));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const PlacedTextLog::Text& a = texts[i];
            // Each box gives up 1 px on each side, and an overlap counts once it exceeds 0.5 px in
            // both directions. Two partly overlapping boxes may thus share up to 2.5 px in one
            // direction before the test fails.
            const QRectF box = a.box().adjusted(1, 1, -1, -1);
            QVERIFY2(a.pixelSize >= least - 0.01, qPrintable(QStringLiteral("%1 at %2 px").arg(a.text).arg(a.pixelSize)));
            // The control's edges are held against the full box, without that allowance.
            QVERIFY2(bounds.contains(a.box()), qPrintable(a.text + QStringLiteral(" leaves the control")));
            // Starting at i + 1 compares each pair once and never a text with itself.
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const QRectF both = box.intersected(texts[j].box().adjusted(1, 1, -1, -1));
                QVERIFY2(both.width() <= 0.5 || both.height() <= 0.5,
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(a.text, texts[j].text)));
            }
            for (const QLineF& spoke : log.lines())
                QVERIFY2(!crosses(spoke, box), qPrintable(a.text + QStringLiteral(" lies on a spoke")));
        }
        // A smaller wheel than it asks for cannot hold them all: no step of the search below its side, each
        // laid out with its labels measured afresh where the search measured them once for all its steps.
        const auto crowded = SudarshanaChakraPainter::layout(QRectF(0, 0, side.width() - 40, side.width() - 40),
                                                             control.drawing());
        // A side 40 px short still yields a layout; it is the readsWhole flag that says the texts
        // do not fit.
        QVERIFY(crowded && !crowded->readsWhole);
        // A size without any layout counts as not reading whole. If one of these sizes did read
        // whole, the control would be asking for more room than it needs.
        for (int smaller = 200; smaller < side.width(); smaller += 8) {
            const auto l = SudarshanaChakraPainter::layout(QRectF(0, 0, smaller, smaller), control.drawing());
            QVERIFY2(!l || !l->readsWhole, qPrintable(QStringLiteral("%1 already reads whole").arg(smaller)));
        }
    }

    // A missing foreground and a default QBrush, whose style is NoBrush, both fall back to grey
    // text and a light grey tint. A gradient serves as the text brush but has no single colour to
    // tint with, so there the tint alone falls back.
    void tint_data() {
        QTest::addColumn<std::optional<QBrush>>("foreground");
        QTest::addColumn<QBrush>("text");
        QTest::addColumn<QColor>("tint");
        const QBrush grey(QColor(0x80, 0x80, 0x80));
        const QColor lightGrey(0xD3, 0xD3, 0xD3);
        QTest::newRow("unset") << std::optional<QBrush>() << grey << lightGrey;
        QTest::newRow("none") << std::optional<QBrush>(QBrush()) << grey << lightGrey;
        const QBrush ink(QColor("#1A2234"));
        QTest::newRow("a solid colour") << std::optional<QBrush>(ink) << ink << QColor("#1A2234");
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setColorAt(0, Qt::red);
        QTest::newRow("a gradient") << std::optional<QBrush>(QBrush(gradient)) << QBrush(gradient)
                                    << lightGrey;
    }
    void tint() {
        QFETCH(std::optional<QBrush>, foreground);
        QFETCH(QBrush, text);
        QFETCH(QColor, tint);
        SudarshanaChakraControl control;
        control.setForeground(foreground);
        const SudarshanaChakraDrawing d = control.drawing();
        QCOMPARE(d.tint, tint);
        QCOMPARE(d.text, text);
        // Lines use the same brush as the text in all four rows, gradient included.
        QCOMPARE(d.line, d.text);
    }
};

NV_TEST_CLASS(SudarshanaChakraControlTest)
#include "SudarshanaChakraControlTest.moc"
