#include "Models/Ui/ThemeText.h"

#include <QHash>
#include <QLocale>

namespace nv {

QString ThemeText::colour(const QColor& colour) {
    // The named colours that the built-in palettes can produce; other named colours print as hex too,
    // which keeps the text unambiguous.
    static const QHash<QRgb, QString> names{
        {qRgba(0, 0, 0, 255), QStringLiteral("Black")},
        {qRgba(255, 255, 255, 255), QStringLiteral("White")},
        {qRgba(255, 255, 255, 0), QStringLiteral("Transparent")},
    };
    const QRgb rgba = colour.rgba();
    if (auto it = names.constFind(rgba); it != names.constEnd())
        return *it;
    return colour.name(QColor::HexArgb);
}

QString ThemeText::number(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace nv
