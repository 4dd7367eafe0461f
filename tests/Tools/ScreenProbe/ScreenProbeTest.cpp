/*
 * Checks the reader of X window dumps and the judgement whether an area of the screen was drawn,
 * with no X server needed. A test paints a small screen, encodes it as a dump in memory, reads it
 * back and compares the pixels or inspects a rectangle of the result. The dump builder and the
 * reader must agree on the layout, so a change to either needs the other checked.
 */
#include "NvTest.h"

#include "ScreenProbe.h"

#include <QPainter>
#include <QtEndian>

using nv::tools::inspect;
using nv::tools::readWindowDump;

namespace {

// A dump as Xvfb and xwd write one: a header of 25 big-endian words and the window name, no colour
// entries, rows padded to `bytesPerLine`.
QByteArray dumpOf(const QImage& image, int bitsPerPixel, bool leastFirst, int rowPadding = 0) {
    const QByteArray name("screen0");
    const int bytesPerPixel = bitsPerPixel / 8;
    const int bytesPerLine = image.width() * bytesPerPixel + rowPadding;
    // The first word is the offset of what follows the name: 25 words of 4 bytes, 7 letters and
    // the closing zero make 108.
    const quint32 header[25] = {quint32(100 + name.size() + 1),
                                7,
                                2,
                                24,
                                quint32(image.width()),
                                quint32(image.height()),
                                0,
                                leastFirst ? 0u : 1u,
                                32,
                                0,
                                32,
                                quint32(bitsPerPixel),
                                quint32(bytesPerLine),
                                4,
                                0xff0000,
                                0xff00,
                                0xff,
                                8,
                                256,
                                0,
                                quint32(image.width()),
                                quint32(image.height()),
                                0,
                                0,
                                0};
    QByteArray bytes;
    for (quint32 w : header) {
        char be[4];
        // Header words are big-endian whatever the order of the pixel bytes, which the header
        // states separately.
        qToBigEndian(w, be);
        bytes.append(be, 4);
    }
    bytes.append(name).append('\0');
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row(bytesPerLine, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const quint32 v = image.pixel(x, y) & 0xffffff;
            for (int i = 0; i < bytesPerPixel; ++i) {
                // For the colour 0x0b0d10 in 32 bits, least first writes 10 0d 0b 00 and most
                // first writes 00 0b 0d 10. In 24 bits the zero byte is missing.
                const int shift = leastFirst ? 8 * i : 8 * (bytesPerPixel - 1 - i);
                row[x * bytesPerPixel + i] = char((v >> shift) & 0xff);
            }
        }
        bytes.append(row);
    }
    return bytes;
}

// A dark window with a "menu" at (20,10): either painted (a panel with text) or mapped but never drawn.
QImage screen(bool menuDrawn) {
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(QColor("#0b0d10"));
    QPainter painter(&image);
    // Black differs from the window's #0b0d10, so an undrawn menu is still an area of its own, but
    // with a single colour.
    painter.fillRect(QRect(20, 10, 120, 90), menuDrawn ? QColor("#1b2330") : QColor(Qt::black));
    if (menuDrawn) {
        painter.setPen(QColor("#e6edf3"));
        painter.drawText(QRect(30, 15, 100, 20), Qt::AlignLeft, QStringLiteral("File"));
        painter.drawText(QRect(30, 40, 100, 20), Qt::AlignLeft, QStringLiteral("Modules"));
    }
    return image;
}

} // namespace

class ScreenProbeTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheDumpLayouts_data() {
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<bool>("leastFirst");
        QTest::addColumn<int>("rowPadding");
        QTest::newRow("Xvfb screen, 32 bits") << 32 << true << 0;
        // A row takes 200 * 3 + 200 = 800 bytes, as much as an unpadded 32-bit row, so the reader
        // must take the pixel size from the header and not from the row length.
        QTest::newRow("xwd, 24 bits in padded rows") << 24 << true << 200;
        QTest::newRow("most significant byte first") << 32 << false << 0;
    }
    void readsTheDumpLayouts() {
        QFETCH(int, bitsPerPixel);
        QFETCH(bool, leastFirst);
        QFETCH(int, rowPadding);
        const QImage original = screen(true);
        QString error;
        const auto read = readWindowDump(dumpOf(original, bitsPerPixel, leastFirst, rowPadding), &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->size(), original.size());
        // This point lies in the menu panel, left of and above the text, so a mix-up of the byte
        // order shows as two plain colours before the whole images are compared.
        QCOMPARE(read->pixel(25, 12), original.pixel(25, 12));
        QCOMPARE(*read, original.convertToFormat(QImage::Format_RGB32));
    }

    void refusesWhatItCannotRead() {
        const QByteArray whole = dumpOf(screen(true), 32, true);
        QString error;
        // The header is whole here and the last row is 10 bytes short. The 40 zero bytes further
        // down do not even fill the 100-byte header.
        QVERIFY(!readWindowDump(whole.left(whole.size() - 10), &error));
        QVERIFY(error.startsWith(QStringLiteral("cut off")));
        QVERIFY(!readWindowDump(QByteArray(40, '\0'), &error));
    }

    // The check of the X11 menu test: a menu mapped but never drawn is flat; a drawn one is not, and
    // the flat dark window around it does not count as drawn either.
    void tellsADrawnMenuFromAnEmptyOne() {
        // Must match the rectangle that screen() fills. If it were larger, the window colour would
        // come in and the empty menu would no longer count one colour.
        const QRect menu(20, 10, 120, 90);
        QVERIFY(inspect(*readWindowDump(dumpOf(screen(true), 32, true)), menu).looksDrawn());
        const auto empty = inspect(*readWindowDump(dumpOf(screen(false), 32, true)), menu);
        QVERIFY(!empty.looksDrawn());
        QCOMPARE(empty.colours, 1);
        // This strip starts at x = 150, to the right of the menu, which ends at x = 139, so it
        // holds nothing but window background.
        QVERIFY(!inspect(screen(false), QRect(150, 0, 50, 120)).looksDrawn());
    }
};

NV_TEST_CLASS(ScreenProbeTest)
#include "ScreenProbeTest.moc"
