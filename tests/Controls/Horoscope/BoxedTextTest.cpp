/*
 * Checks that BoxedText draws a text pixel for pixel as QPainter::drawText does in the same box.
 * The comparing tests paint two fresh white canvases with equally prepared painters, one through
 * QPainter and one through BoxedText, so a difference in the images can come from the text drawing
 * alone. The rows cover alignment, wrapping, clipping and scripts; further tests lay one text out
 * twice in different boxes and draw without a pen. Fonts have to be registered before the first
 * painter is prepared.
 */
#include "NvTest.h"

#include "Controls/Horoscope/BoxedText.h"
#include "Services/Fonts/AppFonts.h"

#include <QImage>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {

// Also stands for the untouched canvas: comparing with a new one tells whether a test drew
// something at all.
QImage boxedTextCanvas() {
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Both painters of a comparison must pass through here, since font, pen and antialiasing all
// change the pixels.
void boxedTextPainter(QPainter& p) {
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = AppFonts::font(AppFonts::uiFamily);
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0));
}

} // namespace

class BoxedTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppFonts::registerBundled(); }

    // Each row also says how the painter treats it, so a row that stops testing its case fails.
    void drawsAsThePainter_data() {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        // Lines the painter measures; it draws no more than the box holds.
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("overflows");
        const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
        const int wrapped = centred | Qt::TextWordWrap;
        // The fractional origin makes rounding count: an offset rounded differently would shift
        // the glyphs and the images would differ.
        QTest::newRow("one line centred") << QRectF(10.3, 20.6, 120, 30) << centred << "(Ju)" << 1 << false;
        QTest::newRow("left, at the top")
            << QRectF(5, 5, 120, 30) << int(Qt::AlignLeft | Qt::AlignTop) << "12" << 1 << false;
        QTest::newRow("right, at the bottom")
            << QRectF(5, 5, 120, 60) << int(Qt::AlignRight | Qt::AlignBottom) << "11 - 3" << 1 << false;
        QTest::newRow("two lines in the box")
            << QRectF(10, 10, 90, 80) << wrapped << "Navamsa chart type" << 2 << false;
        QTest::newRow("wider than the box, clipped")
            << QRectF(40, 40, 30, 30) << centred << "Uttarashadha" << 1 << true;
        // The painter still measures four lines, though a box 20 high cannot hold them at a 16
        // pixel font; hence the overflow.
        QTest::newRow("lines past the box are not laid out")
            << QRectF(10, 10, 60, 20) << wrapped << "Navamsa of the ninth part" << 4 << true;
        // Two lines are expected, so the line feed breaks the line and the carriage return does
        // not start a third one.
        QTest::newRow("line break and tab")
            << QRectF(10, 10, 140, 90) << wrapped << "Su\tMo\nMa\rMe" << 2 << false;
        QTest::newRow("Sinhala from its face")
            << QRectF(10, 10, 140, 40) << centred << QString::fromUtf8("කටක ලග්න") << 1 << false;
        QTest::newRow("right to left, left to the painter")
            << QRectF(10, 10, 140, 40) << int(Qt::AlignRight | Qt::AlignVCenter)
            << QString::fromUtf8("שמש ירח") << 1 << false;
        QTest::newRow("a single line, left to the painter")
            << QRectF(10, 10, 30, 40) << int(centred | Qt::TextSingleLine) << "Su\nMo" << 1 << true;
    }
    void drawsAsThePainter() {
        QFETCH(QRectF, box);
        QFETCH(int, flags);
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(bool, overflows);

        QImage expected = boxedTextCanvas();
        QRectF expectedInk;
        {
            // The inner scope ends the painter before its image is compared.
            QPainter p(&expected);
            boxedTextPainter(p);
            // Measured with the same painter that draws, so the rectangle belongs to the same font
            // and device as the pixels.
            expectedInk = p.boundingRect(box, flags, text);
            p.drawText(box, flags, text);
        }
        QImage drawn = boxedTextCanvas();
        QRectF ink;
        {
            QPainter p(&drawn);
            boxedTextPainter(p);
            const BoxedText boxed(p, box, flags, text);
            ink = boxed.ink();
            boxed.draw(p);
        }
        QCOMPARE(ink, expectedInk);
        QVERIFY(drawn == expected);
        // Two blank canvases would be equal too; this makes sure the row really draws.
        QVERIFY(expected != boxedTextCanvas());
        QCOMPARE(!box.contains(expectedInk), overflows);
        // Height divided by the height of one line and rounded gives the line count, so a small
        // difference in leading does not matter.
        QCOMPARE(qRound(expectedInk.height() / QFontMetricsF(drawnFont()).height()), lines);
    }

    // The second text finds the first one's lines laid out.
    void aTextLaidOutBeforeDrawsInItsNewBox_data() {
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("second");
        // The box keeps its size of 70 by 60, so the line breaks stay the same while the position
        // changes by a fraction of a pixel.
        QTest::newRow("moved by a fraction") << QRectF(10, 10, 70, 60) << QRectF(33.37, 41.81, 70, 60);
        QTest::newRow("a shorter box stops its lines") << QRectF(10, 10, 70, 60) << QRectF(10, 10, 70, 20);
        QTest::newRow("a narrower box wraps it again") << QRectF(10, 10, 140, 60) << QRectF(10, 10, 70, 60);
    }
    void aTextLaidOutBeforeDrawsInItsNewBox() {
        QFETCH(QRectF, first);
        QFETCH(QRectF, second);
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
        const QString text = QStringLiteral("Purva Bhadrapada");
        QImage expected = boxedTextCanvas();
        {
            QPainter p(&expected);
            boxedTextPainter(p);
            p.drawText(second, flags, text);
        }
        QImage drawn = boxedTextCanvas();
        {
            // The first text is constructed but not drawn, so the pixels compared come from the
            // second box alone.
            QPainter p(&drawn);
            boxedTextPainter(p);
            (void)BoxedText(p, first, flags, text);
            BoxedText(p, second, flags, text).draw(p);
        }
        QVERIFY(drawn == expected);
    }

    void aPenlessPainterDrawsNothing() {
        QImage drawn = boxedTextCanvas();
        {
            QPainter p(&drawn);
            boxedTextPainter(p);
            // Has to follow boxedTextPainter, which sets a black pen.
            p.setPen(Qt::NoPen);
            BoxedText(p, QRectF(10, 10, 100, 40), Qt::AlignCenter, QStringLiteral("Mo")).draw(p);
        }
        QVERIFY(drawn == boxedTextCanvas());
    }

private:
    // Reads the font back from a painter prepared as in the tests, so the line height is that of
    // the drawn text.
    static QFont drawnFont() {
        QImage image = boxedTextCanvas();
        QPainter p(&image);
        boxedTextPainter(p);
        return p.font();
    }
};

NV_TEST_CLASS(BoxedTextTest)
#include "BoxedTextTest.moc"
