// nerivale-logo FILE [PIXELS]: writes the program's logo as a 256 × 256 PNG: a night-blue tile with a ring
// of the twelve signs, a crescent and one star. Shapes are few and bold so that the 16-pixel title-bar icon
// still reads as a crescent on a ring. PIXELS, if given, gets the PNG's pixels as read back, premultiplied
// ARGB32 in little-endian words (assets/Branding/nerivale.argb32), which every start takes for the window
// icon in place of decoding the PNG.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSysInfo>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int side = 256;

QPainterPath star(QPointF centre, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nerivale-logo FILE [PIXELS]\n");
        return 2;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF tile(8, 8, side - 16, side - 16);
    QLinearGradient night(tile.topLeft(), tile.bottomRight());
    night.setColorAt(0, QColor("#1F2A5C"));
    night.setColorAt(1, QColor("#0B1030"));
    p.setPen(Qt::NoPen);
    p.setBrush(night);
    p.drawRoundedRect(tile, 52, 52);

    const QColor gold("#F2C14E");
    const QPointF centre(side / 2.0, side / 2.0);
    const double ring = 88;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 9));
    p.drawEllipse(centre, ring, ring);
    // The twelve signs as short marks outside the ring.
    p.setPen(QPen(gold, 7, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(centre + dir * (ring + 10), centre + dir * (ring + 20));
    }

    // The crescent: a disc with a disc of the tile's colour cut out of it.
    QPainterPath moon;
    moon.addEllipse(centre + QPointF(-14, 0), 58, 58);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(12, -14), 52, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(moon.subtracted(bite));

    p.setBrush(QColor("#FFF4D6"));
    p.drawPath(star(centre + QPointF(30, 22), 26, 10, 4));
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    if (argc < 3)
        return 0;
    // From the PNG as written, so the two files hold the same picture to the last bit.
    const QImage written =
        QImage(QString::fromLocal8Bit(argv[1]), "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile pixels(QString::fromLocal8Bit(argv[2]));
    if (written.isNull() || QSysInfo::ByteOrder != QSysInfo::LittleEndian ||
        !pixels.open(QIODevice::WriteOnly) ||
        pixels.write(reinterpret_cast<const char*>(written.constBits()), written.sizeInBytes()) !=
            written.sizeInBytes()) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
