#pragma once

#include "Services/Shell/BuildMetadata.h"

namespace nv {

/// The product's name and version as the program shows them.
class AppBrand {
public:
    /// The informational version up to its first "+"; else the three-field assembly version; else "".
    [[nodiscard]] static QString version(const BuildMetadata& metadata = BuildMetadata::program());
};

} // namespace nv
