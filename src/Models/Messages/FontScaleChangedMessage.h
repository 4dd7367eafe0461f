#pragma once

namespace nv {

/// The text scale changed; views that size their own texts rescale.
struct FontScaleChangedMessage {
    double scale = 1.0;
    bool operator==(const FontScaleChangedMessage&) const = default;
};

} // namespace nv
