#pragma once

#include <QString>

namespace nv {

/// Names taken from a person, a partner or a chart go into suggested file names; a name holding "/"
/// or ".." would point the picker at another folder.
class SafeFileName {
public:
    /// `name` with every character a file name cannot hold, path separators included, as "_".
    [[nodiscard]] static QString clean(const QString& name);
};

} // namespace nv
