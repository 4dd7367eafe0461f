#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One row of the KP cusp table, as display texts.
struct KpBhavaRowDto {
    std::optional<QString> house;
    std::optional<QString> startLong;
    std::optional<QString> nakshatra;
    std::optional<QString> pada;
    std::optional<QString> starLord;
    std::optional<QString> subLord;
    std::optional<QString> subSubLord;
    std::optional<QString> sookshmaLord = QString();
    std::optional<QString> pranaLord = QString();
    std::optional<QString> dehaLord = QString();
    std::optional<QString> signLord = QString();
    std::optional<QString> sign = QString();

    bool operator==(const KpBhavaRowDto&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<KpBhavaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("House", &KpBhavaRowDto::house);
    t.member("StartLong", &KpBhavaRowDto::startLong);
    t.member("Nakshatra", &KpBhavaRowDto::nakshatra);
    t.member("Pada", &KpBhavaRowDto::pada);
    t.member("StarLord", &KpBhavaRowDto::starLord);
    t.member("SubLord", &KpBhavaRowDto::subLord);
    t.member("SubSubLord", &KpBhavaRowDto::subSubLord);
    t.member("SookshmaLord", &KpBhavaRowDto::sookshmaLord);
    t.member("PranaLord", &KpBhavaRowDto::pranaLord);
    t.member("DehaLord", &KpBhavaRowDto::dehaLord);
    t.member("SignLord", &KpBhavaRowDto::signLord);
    t.member("Sign", &KpBhavaRowDto::sign);
}

inline QString KpBhavaRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpBhavaRowDto"));
}

} // namespace nv
