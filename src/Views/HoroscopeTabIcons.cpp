/*
 * Turns a tab index into an icon: pixmap() wraps the stored shapes in an SVG document with the
 * wanted stroke colour, and render() draws that document into a pixmap. Finished pixmaps go into
 * the application-wide QPixmapCache, so repeated paints with the same input skip the SVG parsing
 * while the entry stays cached.
 */
#include "Views/HoroscopeTabIcons.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStringList>
#include <QSvgRenderer>

namespace nv::ui {

namespace {

// The shapes of each icon as SVG elements; the stroke attributes are added when drawn.
const QStringList& shapes() {
    // The position in the list is the tab index. Adjacent literals without a comma between them
    // join into one icon, so a comma added or lost there shifts all the icons after it.
    static const QStringList s{
        // dashboard
        R"(<rect x="3" y="3" width="7" height="9" rx="1"/><rect x="14" y="3" width="7" height="5" rx="1"/>)"
        R"(<rect x="14" y="12" width="7" height="9" rx="1"/><rect x="3" y="16" width="7" height="5" rx="1"/>)",
        // clock
        R"(<circle cx="12" cy="12" r="10"/><polyline points="12,6 12,12 16,14"/>)",
        // house
        R"(<path d="M15 21v-8a1 1 0 0 0-1-1h-4a1 1 0 0 0-1 1v8"/>)"
        R"(<path d="M3 10a2 2 0 0 1 .709-1.528l7-5.999a2 2 0 0 1 2.582 0l7 5.999A2 2 0 0 1 21 10v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/>)",
        // pulse
        R"(<path d="M22 12h-2.48a2 2 0 0 0-1.93 1.46l-2.35 8.36a.25.25 0 0 1-.48 0L9.24 2.18a.25.25 0 0 0-.48 0l-2.35 8.36A2 2 0 0 1 4.49 12H2"/>)",
        // pie
        R"(<path d="M21 12c.552 0 1.005-.449.95-.998a10 10 0 0 0-8.953-8.951c-.55-.055-.998.398-.998.95v8a1 1 0 0 0 1 1z"/>)"
        R"(<path d="M21.21 15.89A10 10 0 1 1 8 2.83"/>)",
        // bars
        R"(<line x1="18" y1="20" x2="18" y2="10"/><line x1="12" y1="20" x2="12" y2="4"/><line x1="6" y1="20" x2="6" y2="14"/>)",
        // star
        R"(<path d="M11.525 2.295a.53.53 0 0 1 .95 0l2.31 4.679a2.123 2.123 0 0 0 1.595 1.16l5.166.756a.53.53 0 0 1 .294.904l-3.736 3.638a2.123 2.123 0 0 0-.611 1.878l.882 5.14a.53.53 0 0 1-.771.56l-4.618-2.428a2.122 2.122 0 0 0-1.973 0L6.396 21.01a.53.53 0 0 1-.77-.56l.881-5.139a2.122 2.122 0 0 0-.611-1.879L2.16 9.795a.53.53 0 0 1 .294-.906l5.165-.755a2.122 2.122 0 0 0 1.597-1.16z"/>)",
        // sparkles
        R"(<path d="M9.937 15.5A2 2 0 0 0 8.5 14.063l-6.135-1.582a.5.5 0 0 1 0-.962L8.5 9.936A2 2 0 0 0 9.937 8.5l1.582-6.135a.5.5 0 0 1 .963 0L14.063 8.5A2 2 0 0 0 15.5 9.937l6.135 1.581a.5.5 0 0 1 0 .964L15.5 14.063a2 2 0 0 0-1.437 1.437l-1.582 6.135a.5.5 0 0 1-.963 0z"/>)"
        R"(<path d="M20 3v4"/><path d="M22 5h-4"/><path d="M4 17v2"/><path d="M5 18H3"/>)",
        // layers
        R"(<path d="M12 2L2 7l10 5 10-5-10-5zM2 17l10 5 10-5M2 12l10 5 10-5"/>)",
        // triangle
        R"(<path d="M12 2L2 22h20L12 2zm0 6l5.5 11h-11L12 8z"/>)",
        // crosshair
        R"(<circle cx="12" cy="12" r="9"/><path d="M12 3v4M12 17v4M3 12h4M17 12h4"/>)",
    };
    return s;
}

} // namespace

QPixmap HoroscopeTabIcons::pixmap(int index, const QColor& stroke, int size, qreal devicePixelRatio) {
    if (index < 0 || index >= shapes().size())
        return {};
    // Both values go in through one arg() call, so a percent sign in the shapes is not taken for a
    // placeholder. The colour name is #rrggbb, so the stroke's alpha is not used.
    const QString svg =
        QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" )"
                       R"(stroke="%1" stroke-width="2" stroke-linecap="round" )"
                       R"(stroke-linejoin="round">%2</svg>)")
            .arg(stroke.name(), shapes().at(index));
    return render(svg, size, devicePixelRatio);
}

QPixmap HoroscopeTabIcons::render(const QString& svg, int size, qreal devicePixelRatio) {
    // The tab strips draw their icons on every paint; the drawing only changes with colour, size and ratio.
    const QString cacheKey = QStringLiteral("nv-tab-icon:%1:%2:%3").arg(size).arg(devicePixelRatio).arg(svg);
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;
    QSvgRenderer renderer(svg.toUtf8());
    // The image is sized in device pixels: size 16 at ratio 1.5 gives 24 by 24.
    QPixmap image(QSize(size, size) * devicePixelRatio);
    // Set before painting, so the painter works in logical units and a 16 by 16 target fills all
    // 24 device pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Painting must be finished before the pixmap is shared with the cache and the caller.
    painter.end();
    QPixmapCache::insert(cacheKey, image);
    return image;
}

} // namespace nv::ui
