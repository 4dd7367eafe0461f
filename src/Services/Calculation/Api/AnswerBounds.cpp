#include "Services/Calculation/Api/AnswerBounds.h"

#include "Models/Transit/MagicWheelBodies.h"

namespace nv {

namespace {

constexpr qint64 megabyte = qint64(1) << 20;
// A name or a line of verse has tens of words, a dasa list tens of periods: a thousand is headroom.
constexpr qsizetype wordsOfAText = 1000;
constexpr qsizetype periodsOfADasaList = 1000;

} // namespace

std::optional<AnswerBounds> AnswerBounds::of(const QString& path) {
    if (path == QLatin1StringView("/api/v1/vastu"))
        return AnswerBounds{megabyte, 11};
    if (path == QLatin1StringView("/api/v1/sound-yoni"))
        return AnswerBounds{megabyte, wordsOfAText};
    if (path == QLatin1StringView("/api/v1/dasa") || path == QLatin1StringView("/api/v1/dasa/children"))
        return AnswerBounds{megabyte, periodsOfADasaList};
    if (path == QLatin1StringView("/api/v1/magic-wheel/positions"))
        return AnswerBounds{megabyte, MagicWheelBodies::codes().size()};
    if (path == QLatin1StringView("/api/v1/solar-return"))
        return AnswerBounds{megabyte, 0};
    return std::nullopt;
}

} // namespace nv
