#pragma once

#include <QString>

#include <optional>

namespace nv {

/// One row of the yoga list, built on the desktop from a yoga of the divisional tables.
struct YogaSummaryRow {
    std::optional<QString> name;
    std::optional<QString> detail;

    bool operator==(const YogaSummaryRow&) const = default;
    QString toString() const {
        return QStringLiteral("YogaSummaryRow { Name = %1, Detail = %2 }")
            .arg(name.value_or(QString()), detail.value_or(QString()));
    }
};

} // namespace nv
