#pragma once

#include "Services/Shell/BuildMetadata.h"

#include <QIcon>
#include <QImage>

namespace nv {

/// The product's name and version as the program shows them.
class AppBrand {
public:
    /// The program's logo: the icon of every window and the About window's picture.
    static inline const QString logoPath = QStringLiteral(":/Assets/nerivale.png");
    /// The same picture's pixels, as tools/logo writes them beside the PNG: premultiplied ARGB32 words,
    /// little-endian, logoSide pixels square.
    static inline const QString logoPixelsPath = QStringLiteral(":/Assets/nerivale.argb32");
    static constexpr int logoSide = 256;

    /// The logo, premultiplied, from its stored pixels where they fit this machine, else read as the PNG
    /// it is. Left to guess the format, the image reader loads and asks every image format plugin first (a
    /// score of libraries), which the program would pay at every start.
    [[nodiscard]] static QImage logoImage();
    /// The logo as a window icon, read as logoImage() is.
    [[nodiscard]] static QIcon logo();

    /// The informational version up to its first "+"; else the three-field assembly version; else "".
    [[nodiscard]] static QString version(const BuildMetadata& metadata = BuildMetadata::program());
};

} // namespace nv
