#include "Services/Fonts/AppFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QResource>

#include <algorithm>
#include <mutex>

namespace nv {

QStringList AppFonts::registerBundled()
{
    static QStringList families;
    static std::once_flag once;
    std::call_once(once, [] {
        const QDir dir(QStringLiteral(":/fonts"));
        for (const QString& name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
            // Stored uncompressed, a font is read where the program holds it rather than copied to the heap.
            const QResource resource(dir.filePath(name));
            const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                        ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                                  resource.size())
                                        : resource.uncompressedData();
            const int id = QFontDatabase::addApplicationFontFromData(data);
            if (id < 0)
                continue;
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!families.contains(family))
                    families.append(family);
        }
    });
    return families;
}

QStringList AppFonts::families(const QStringList& latinFamilies)
{
    const QStringList sinhala{sinhalaInterfaceFamily, sinhalaFamily};
    QStringList out;
    for (const QString& family : latinFamilies) {
        const QString name = family.trimmed();
        if (!name.isEmpty() && !sinhala.contains(name, Qt::CaseInsensitive) && !out.contains(name))
            out << name;
    }
    if (out.isEmpty())
        out << uiFamily;
    return out + sinhala;
}

QFont AppFonts::font(const QString& latinFamily)
{
    QFont font;
    font.setFamilies(families({latinFamily}));
    return font;
}

bool AppFonts::hasSinhala(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
}

QFont AppFonts::forText(QFont font, QStringView text)
{
    if (font.letterSpacing() != 0 && hasSinhala(text))
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

} // namespace nv
