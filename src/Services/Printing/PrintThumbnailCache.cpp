/*
 * Keeps one result per layout kind behind a single mutex, which stays locked while a picture
 * loads, so threads asking for the same new kind cause one load.
 */
#include "Services/Printing/PrintThumbnailCache.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace nv {

namespace {

struct Cache {
    QMutex mutex;
    QHash<QString, std::optional<QImage>> entries;
    int lookups = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

} // namespace

std::optional<QImage> PrintThumbnailCache::thumbnail(const QString& layoutKind) {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    const auto found = c.entries.constFind(layoutKind);
    if (found != c.entries.cend())
        return *found;
    ++c.lookups;
    std::optional<QImage> picture;
    const QString path = QStringLiteral(":/Assets/PrintThumbs/") + layoutKind + QStringLiteral(".png");
    if (QFile::exists(path)) {
        QImage image(path);
        // A file that exists but does not decode leaves the result empty, and it is remembered
        // just like a missing one.
        if (!image.isNull())
            picture = image;
    }
    c.entries.insert(layoutKind, picture);
    return picture;
}

int PrintThumbnailCache::assetLookups() {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    return c.lookups;
}

} // namespace nv
