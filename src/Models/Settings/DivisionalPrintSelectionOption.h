#pragma once

#include <QString>

namespace nv {

/// One entry of the combined chart list of a divisional print slot: "legacy:N" or "pariv:N" with its
/// label, already localized.
struct DivisionalPrintSelectionOption {
    QString key;
    QString label;
    bool operator==(const DivisionalPrintSelectionOption&) const = default;
};

} // namespace nv
