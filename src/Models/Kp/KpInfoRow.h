#pragma once

#include <QString>

namespace nv {

/// One information line of a KP chart: a localized label and its value.
struct KpInfoRow {
    QString label;
    QString value;

    bool operator==(const KpInfoRow&) const = default;
    [[nodiscard]] QString toString() const {
        return QStringLiteral("KpInfoRow { Label = %1, Value = %2 }").arg(label, value);
    }
};

} // namespace nv
