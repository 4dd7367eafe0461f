#pragma once

#include <QString>

namespace nv {

/// One row of the HTML report's planet table, texts as the server sent them.
struct ReportPlanetRow {
    QString name;
    QString sign;
    QString longitude;
    QString house;
    QString nakshatra;
    QString status;

    bool operator==(const ReportPlanetRow&) const = default;
};

} // namespace nv
