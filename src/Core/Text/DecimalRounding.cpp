#include "Core/Text/DecimalRounding.h"

namespace nv {

Decimal DecimalRounding::toWhole(const Decimal& value, Midpoint midpoint) {
    using U128 = Decimal::Coefficient;
    U128 unit = 1;
    for (int i = 0; i < value.scale(); ++i)
        unit *= 10;
    U128 whole = value.coefficient() / unit;
    const U128 twiceRest = 2 * (value.coefficient() % unit);
    if (twiceRest > unit || (twiceRest == unit && (midpoint == Midpoint::AwayFromZero || (whole & 1) != 0)))
        ++whole;
    // A scale of 0 never rounds up, and any other scale leaves room for the one added.
    return *Decimal::fromParts(whole, value.isNegative(), 0);
}

int DecimalRounding::toInt(const Decimal& value, Midpoint midpoint, int minimum, int maximum) {
    const Decimal whole = toWhole(value, midpoint);
    if (whole < Decimal(minimum))
        return minimum;
    if (whole > Decimal(maximum))
        return maximum;
    return static_cast<int>(whole.toDouble());
}

} // namespace nv
