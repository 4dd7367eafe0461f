#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

/// One line of the ashtakavarga table: a contributor's name and its row of bindus, Aries first. A row
/// the server did not send is none; a short row leaves its last signs without a value.
struct AshtakaVargaTableRow {
    QString name;
    std::optional<QList<int>> points;

    /// The bindus of sign 1 (Aries) to 12 (Pisces); none where the row has no entry for it.
    [[nodiscard]] std::optional<int> r(int sign) const {
        if (!points || sign < 1 || sign > points->size())
            return std::nullopt;
        return points->at(sign - 1);
    }
    /// The sum of the row's entries; none without a row.
    [[nodiscard]] std::optional<int> total() const {
        if (!points)
            return std::nullopt;
        int sum = 0;
        for (int value : *points)
            sum += value;
        return sum;
    }

    bool operator==(const AshtakaVargaTableRow&) const = default;
};

} // namespace nv::ui
