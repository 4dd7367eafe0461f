#pragma once

#include <QString>

namespace nv {

/// A Parivritti chart of the printed divisional-chart page: index = division - 2 (D-2 to D-12).
struct DivisionalParivrittiOption {
    int index = 0;
    QString label;
    bool operator==(const DivisionalParivrittiOption&) const = default;
};

} // namespace nv
