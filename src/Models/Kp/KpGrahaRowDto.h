#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One row of the KP planet table, as display texts.
struct KpGrahaRowDto {
    std::optional<QString> planet;
    std::optional<QString> house;
    std::optional<QString> sign;
    std::optional<QString> longitude;
    std::optional<QString> nakshatra;
    std::optional<QString> pada;
    std::optional<QString> starLord;
    std::optional<QString> subLord;
    std::optional<QString> subSubLord;
    std::optional<QString> sookshmaLord = QString();
    std::optional<QString> pranaLord = QString();
    std::optional<QString> dehaLord = QString();
    bool isRetrograde = false;

    bool operator==(const KpGrahaRowDto&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<KpGrahaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &KpGrahaRowDto::planet);
    t.member("House", &KpGrahaRowDto::house);
    t.member("Sign", &KpGrahaRowDto::sign);
    t.member("Longitude", &KpGrahaRowDto::longitude);
    t.member("Nakshatra", &KpGrahaRowDto::nakshatra);
    t.member("Pada", &KpGrahaRowDto::pada);
    t.member("StarLord", &KpGrahaRowDto::starLord);
    t.member("SubLord", &KpGrahaRowDto::subLord);
    t.member("SubSubLord", &KpGrahaRowDto::subSubLord);
    t.member("SookshmaLord", &KpGrahaRowDto::sookshmaLord);
    t.member("PranaLord", &KpGrahaRowDto::pranaLord);
    t.member("DehaLord", &KpGrahaRowDto::dehaLord);
    t.member("IsRetrograde", &KpGrahaRowDto::isRetrograde);
}

inline QString KpGrahaRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpGrahaRowDto"));
}

} // namespace nv
