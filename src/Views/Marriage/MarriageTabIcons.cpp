/*
 * Builds a small SVG document for one tab icon and hands it to HoroscopeTabIcons::render, which
 * returns the pixmap. The shape table holds only the inner elements; pixmap() wraps the chosen one
 * in a root element that sets the stroke colour, and the shapes inherit it because none names a
 * colour of its own.
 */
#include "Views/Marriage/MarriageTabIcons.h"

#include "Views/HoroscopeTabIcons.h"

namespace nv::ui {

namespace {
// Each shape carries its own stroke width; the colour is filled in when drawn.
const char* const shapes[MarriageTabIcons::count] = {
    R"(<path stroke-width="2" stroke-linecap="round" stroke-linejoin="round" )"
    R"(d="M12 3v18M6 8l6-5 6 5M3 13l3-5 3 5a3 3 0 0 1-6 0zm12 0l3-5 3 5a3 3 0 0 1-6 0z"/>)",
    R"(<rect x="3" y="3" width="18" height="18" rx="2" ry="2" stroke-width="2"/>)"
    R"(<line x1="3" y1="9" x2="21" y2="9" stroke-width="1"/><line x1="3" y1="15" x2="21" y2="15" stroke-width="1"/>)",
    R"(<circle cx="12" cy="12" r="10" stroke-width="2"/><circle cx="12" cy="12" r="6" stroke-width="1.5"/>)"
    R"(<circle cx="12" cy="12" r="2" stroke-width="1"/>)",
    R"(<path stroke-width="2" stroke-linecap="round" stroke-linejoin="round" )"
    R"(d="M4 19.5A2.5 2.5 0 0 1 6.5 17H20M4 19.5A2.5 2.5 0 0 0 6.5 22H20V2H6.5A2.5 2.5 0 0 0 4 4.5v15z"/>)",
};
} // namespace

QPixmap MarriageTabIcons::pixmap(int index, const QColor& stroke, int size, qreal devicePixelRatio) {
    if (index < 0 || index >= count)
        return {};
    // QColor::name() writes #rrggbb, so any alpha in `stroke` is dropped. Both placeholders are
    // filled in one arg() call, so the inserted shape text is not searched for markers again.
    const QString svg = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" )"
                                       R"(fill="none" stroke="%1">%2</svg>)")
                            .arg(stroke.name(), QString::fromLatin1(shapes[index]));
    return HoroscopeTabIcons::render(svg, size, devicePixelRatio);
}

} // namespace nv::ui
