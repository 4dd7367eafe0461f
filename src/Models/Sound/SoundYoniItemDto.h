#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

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
    QString toString() const;
};

void describeJson(JsonTable<SoundYoniItemDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
