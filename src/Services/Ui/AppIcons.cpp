/*
 * Draws small stroked icons from a table of SVG paths. pixmap() answers from Qt's pixmap cache and
 * falls back to draw(), which wraps the path in an SVG and renders it into a transparent square.
 * bindChipIcon() puts such an icon on a label and redraws it on theme changes, while tick() paints
 * its mark directly, without SVG or cache.
 */
#include "Services/Ui/AppIcons.h"

#include "Services/Ui/UiThemeManager.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace nv::ui {

QString AppIcons::pathData(const QString& key) {
    static const QHash<QString, QString> paths{
        {QStringLiteral("NvIconMoon"), QStringLiteral("M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5Z")},
        {QStringLiteral("NvIconVenus"),
         QStringLiteral("M7 9a5 5 0 1 0 10 0a5 5 0 1 0 -10 0Z M12 14L12 21 M9 18L15 18")},
        {QStringLiteral("NvIconChevronDown"), QStringLiteral("M6 9L12 15L18 9")},
        {QStringLiteral("NvIconChevronUp"), QStringLiteral("M6 15L12 9L18 15")},
    };
    return paths.value(key);
}

QPixmap AppIcons::pixmap(const QString& key, const QColor& stroke, int size, qreal devicePixelRatio) {
    // Every chip and fold button of a long list asks for the same few icons: draw each look once.
    const QString cacheKey = QStringLiteral("nv-icon:%1:%2:%3:%4")
                                 .arg(key, stroke.name(QColor::HexArgb))
                                 .arg(size)
                                 .arg(devicePixelRatio);
    // The key holds everything that draw() takes, so a new theme colour simply misses and is drawn
    // afresh; the cache needs no clearing.
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;
    QPixmap drawn = draw(key, stroke, size, devicePixelRatio);
    QPixmapCache::insert(cacheKey, drawn);
    return drawn;
}

QPixmap AppIcons::draw(const QString& key, const QColor& stroke, int size, qreal devicePixelRatio) {
    // QSize times a factor rounds to whole device pixels: 18 at 1.5 makes 27. The ratio set next
    // lets the painting below keep counting in units of `size`.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    const QString data = pathData(key);
    // An unknown key yields a blank pixmap of the asked size, not a null one.
    if (data.isEmpty())
        return pixmap;
    const QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>"
                                       "<path id='icon' d='%1' fill='none' stroke='%2' stroke-width='2' "
                                       "stroke-linecap='round' stroke-linejoin='round'/></svg>")
                            .arg(data, stroke.name(QColor::HexRgb));
    QSvgRenderer renderer(svg.toUtf8());
    // Stretch the path itself (not the 24-unit canvas) into the square, leaving room for the stroke.
    const QRectF bounds = renderer.boundsOnElement(QStringLiteral("icon")).adjusted(-1, -1, 1, 1);
    renderer.setViewBox(bounds);
    // Without this a wide, low chevron would be stretched to the square's full height.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

void AppIcons::bindChipIcon(QLabel* label, const QString& key) {
    if (!label)
        return;
    auto draw = [label, key] {
        label->setPixmap(pixmap(key, UiThemeManager::color(QStringLiteral("NvTextSecondaryColor")), 18,
                                label->devicePixelRatioF()));
    };
    draw();
    label->setFixedSize(18, 18);
    // `label` as the context ends the connection when the label is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, label, draw);
}

QPixmap AppIcons::tick() {
    // The path spans 10 x 8; 2 units on each side for the pen make 14 x 12.
    QPixmap image(14, 12);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(UiThemeManager::brush(QStringLiteral("SystemControlForegroundBaseHighBrush")).color(), 2));
    painter.translate(2, 2);
    painter.drawPolyline(QPolygonF{{0, 5}, {3, 8}, {10, 0}});
    return image;
}

} // namespace nv::ui
