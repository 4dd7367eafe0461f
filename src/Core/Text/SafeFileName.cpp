#include "Core/Text/SafeFileName.h"

namespace nv {

QString SafeFileName::clean(const QString& name) {
    // The characters no common file system takes in a name, so a file saved here opens anywhere.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString result = name;
    for (QChar& c : result)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = u'_';
    return result;
}

} // namespace nv
