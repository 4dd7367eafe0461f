#include "Services/Fonts/AppFonts.h"

#include <QDir>
#include <QFontDatabase>

#include <mutex>

namespace nv {

QStringList AppFonts::registerBundled()
{
    static QStringList families;
    static std::once_flag once;
    std::call_once(once, [] {
        const QDir dir(QStringLiteral(":/fonts"));
        for (const QString& name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
            const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
            if (id < 0)
                continue;
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!families.contains(family))
                    families.append(family);
        }
    });
    return families;
}

} // namespace nv
