#pragma once

#include "Models/Chart/TathKalaGridRowDto.h"

#include <QString>

namespace nv {

/// The display names of the key words the server writes into planet rows: the ascendant's "La", the
/// dignity ("Friend", "Exalted", …) and the avastha ("Bala" … "Marana"). The words themselves stay what
/// colours a cell and what exports write; only what is shown on screen or paper goes through here.
class PlanetRowNames {
public:
    /// "La" as the ascendant's short label; any other name unchanged.
    [[nodiscard]] static QString planet(const QString& name);
    /// A dignity word by its display name; anything else unchanged.
    [[nodiscard]] static QString status(const QString& word);
    /// An avastha word by its display name; anything else unchanged.
    [[nodiscard]] static QString avastha(const QString& word);
    /// `row` with its planet, status and avastha as shown; an absent cell stays absent.
    [[nodiscard]] static TathKalaGridRowDto shown(TathKalaGridRowDto row);
};

} // namespace nv
