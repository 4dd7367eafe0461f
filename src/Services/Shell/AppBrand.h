#pragma once

#include "Services/Shell/BuildMetadata.h"

namespace nv {

/// The product's name and version as the program shows them.
class AppBrand {
public:
    /// The program's logo: the icon of every window and the About window's picture.
    static inline const QString logoPath = QStringLiteral(":/Assets/nerivale.png");

    /// The informational version up to its first "+"; else the three-field assembly version; else "".
    [[nodiscard]] static QString version(const BuildMetadata& metadata = BuildMetadata::program());
};

} // namespace nv
