#pragma once

#include "Core/Text/Decimal.h"

namespace nv {

/// Whole numbers from exact decimals, with the two ways of breaking a tie the program uses: halves away
/// from zero (what a field formatted "F0" shows) and halves to the even number (what a prompt returns).
class DecimalRounding {
public:
    enum class Midpoint { AwayFromZero, ToEven };

    /// The whole number nearest `value`, as a decimal of scale 0.
    [[nodiscard]] static Decimal toWhole(const Decimal& value, Midpoint midpoint);
    /// `toWhole`, then brought within `minimum` and `maximum`.
    [[nodiscard]] static int toInt(const Decimal& value, Midpoint midpoint, int minimum, int maximum);
};

} // namespace nv
