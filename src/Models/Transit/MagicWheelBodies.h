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
    /// Step units in days: day, hour, minute, second.
    static constexpr std::array<double, 4> stepLengths{1.0, 1.0 / 24, 1.0 / 1440, 1.0 / 86400};
};

} // namespace nv
