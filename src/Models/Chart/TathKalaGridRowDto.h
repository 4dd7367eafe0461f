#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body of the planet grid, as display texts the server formatted.
struct TathKalaGridRowDto {
    std::optional<QString> planet;
    std::optional<QString> sign;
    std::optional<QString> longitude;
    std::optional<QString> house;
    std::optional<QString> nakshatra;
    std::optional<QString> pada;
    std::optional<QString> lord;
    std::optional<QString> sub;
    std::optional<QString> subSub;
    std::optional<QString> avastha;
    std::optional<QString> sayanadi;
    std::optional<QString> status;
    Real rawLongitude = 0;
    std::optional<QString> planetCode = QString();
    std::optional<QString> bhavaBala = QString();

    bool operator==(const TathKalaGridRowDto&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<TathKalaGridRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &TathKalaGridRowDto::planet);
    t.member("Sign", &TathKalaGridRowDto::sign);
    t.member("Longitude", &TathKalaGridRowDto::longitude);
    t.member("House", &TathKalaGridRowDto::house);
    t.member("Nakshatra", &TathKalaGridRowDto::nakshatra);
    t.member("Pada", &TathKalaGridRowDto::pada);
    t.member("Lord", &TathKalaGridRowDto::lord);
    t.member("Sub", &TathKalaGridRowDto::sub);
    t.member("SubSub", &TathKalaGridRowDto::subSub);
    t.member("Avastha", &TathKalaGridRowDto::avastha);
    t.member("Sayanadi", &TathKalaGridRowDto::sayanadi);
    t.member("Status", &TathKalaGridRowDto::status);
    t.member("RawLongitude", &TathKalaGridRowDto::rawLongitude);
    t.member("PlanetCode", &TathKalaGridRowDto::planetCode);
    t.member("BhavaBala", &TathKalaGridRowDto::bhavaBala);
}

inline QString TathKalaGridRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaGridRowDto"));
}

} // namespace nv
