#pragma once

#include <QString>

namespace nv {

/// One cell of the compact ruling-planet strip: the fixed short role of its position with the planet
/// and role the server sent in that position.
struct KpRulingCell {
    QString shortRole;
    QString planet;
    QString role;

    bool operator==(const KpRulingCell&) const = default;
    [[nodiscard]] QString toString() const {
        return QStringLiteral("KpRulingCell { ShortRole = %1, Planet = %2, Role = %3 }")
            .arg(shortRole, planet, role);
    }
};

} // namespace nv
