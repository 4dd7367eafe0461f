#pragma once

#include <QStringList>

#include <array>

namespace nv {

/// The bodies and step units the magic wheel and the server index alike.
struct MagicWheelBodies {
    /// Body codes in index order; a request's body indexes point into this list.
    static QStringList codes() {
        return {QStringLiteral("Su"), QStringLiteral("Mo"), QStringLiteral("Ma"), QStringLiteral("Me"),
                QStringLiteral("Ju"), QStringLiteral("Ve"), QStringLiteral("Sa"), QStringLiteral("Ra"),
                QStringLiteral("Ke"), QStringLiteral("Ur"), QStringLiteral("Ne"), QStringLiteral("Pl")};
    }
    /// The track colour of each body, in the order of `codes()`; the transit graph draws its lines in them too.
    static QStringList trackColors() {
        return {QStringLiteral("#F97316"), QStringLiteral("#0EA5E9"), QStringLiteral("#DC2626"),
                QStringLiteral("#16A34A"), QStringLiteral("#CA8A04"), QStringLiteral("#DB2777"),
                QStringLiteral("#2563EB"), QStringLiteral("#7C3AED"), QStringLiteral("#A16207"),
                QStringLiteral("#14B8A6"), QStringLiteral("#6366F1"), QStringLiteral("#78716C")};
    }
    /// Step units in days: day, hour, minute, second.
    static constexpr std::array<double, 4> stepLengths{1.0, 1.0 / 24, 1.0 / 1440, 1.0 / 86400};
};

} // namespace nv
