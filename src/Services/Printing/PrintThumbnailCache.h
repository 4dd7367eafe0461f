#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace nv {

/// The print selection's card pictures, ":/Assets/PrintThumbs/<layout kind>.png", each kind looked up once
/// per process: a missing picture is remembered as missing. Safe from any thread.
class PrintThumbnailCache {
public:
    /// The picture of `layoutKind`, or none when the program carries none; every later call returns the same.
    [[nodiscard]] static std::optional<QImage> thumbnail(const QString& layoutKind);
    /// How many asset look-ups the cache made in this process.
    [[nodiscard]] static int assetLookups();
};

} // namespace nv
