#pragma once

#include <QString>

namespace nv {

/// One cell of the 9 × 9 Sarvatobhadra grid as the page prints it.
struct SarvatobhadraCellDto {
    QString caption;
    QString planets;
    /// "#RRGGBB" or "#AARRGGBB".
    QString background = QStringLiteral("#FFFFFF");
    /// The caption's size on the screen grid; the page scales it.
    double fontSize = 14.0;
    int row = 0;
    int column = 0;

    bool operator==(const SarvatobhadraCellDto&) const = default;
};

} // namespace nv
