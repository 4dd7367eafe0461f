#pragma once

#include <QStringList>

namespace nv {

/// One settings choice list: localization keys and the legacy English labels, row by row. A stored
/// setting is the row number (except the Yogini dasa graha, which has its own coding).
struct OptionCatalogue {
    QStringList keys;
    QStringList labels;
};

} // namespace nv
