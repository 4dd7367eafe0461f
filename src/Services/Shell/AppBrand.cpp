#include "Services/Shell/AppBrand.h"

#include <QImageReader>
#include <QPixmap>
#include <QStringList>

namespace nv {

QString AppBrand::version(const BuildMetadata& metadata) {
    if (const auto informational = metadata.value(QStringLiteral("InformationalVersion")))
        return informational->section(QLatin1Char('+'), 0, 0);
    const auto assembly = metadata.value(QStringLiteral("AssemblyVersion"));
    if (!assembly)
        return {};
    // Only major, minor and build count; a fourth (revision) field is dropped, missing ones are 0.
    QStringList fields = assembly->split(QLatin1Char('.'));
    while (fields.size() < 3)
        fields << QStringLiteral("0");
    return fields.mid(0, 3).join(QLatin1Char('.'));
}

QImage AppBrand::logoImage() {
    QImageReader reader(logoPath, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon AppBrand::logo() {
    const QImage image = logoImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace nv
