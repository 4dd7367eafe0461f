#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// One analysed word, or bracketed phrase, of a Sound yoni reading.
struct SoundYoniItemDto {
    std::optional<QString> word;
    std::optional<QString> decomposedLetters;
    int totalWeight{};
    int yoniCode{};
    std::optional<QString> yoniName;
    std::optional<QString> yoniSymbol;
    bool isBracketedPhrase{};
    bool operator==(const SoundYoniItemDto&) const = default;
};

inline void describeJson(JsonTable<SoundYoniItemDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Word", &SoundYoniItemDto::word);
    t.member("DecomposedLetters", &SoundYoniItemDto::decomposedLetters);
    t.member("TotalWeight", &SoundYoniItemDto::totalWeight);
    t.member("YoniCode", &SoundYoniItemDto::yoniCode);
    t.member("YoniName", &SoundYoniItemDto::yoniName);
    t.member("YoniSymbol", &SoundYoniItemDto::yoniSymbol);
    t.member("IsBracketedPhrase", &SoundYoniItemDto::isBracketedPhrase);
}

} // namespace nv
