#pragma once

#include <QString>

namespace nv {

/// One country of the places database, shown by name in the country box.
struct CountryItem {
    QString iso;
    QString name;

    bool operator==(const CountryItem&) const = default;
    QString toString() const { return name; }
};

} // namespace nv
