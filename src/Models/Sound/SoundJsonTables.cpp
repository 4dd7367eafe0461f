// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Sound/SoundYoniItemDto.h"

namespace nv {

void describeJson(JsonTable<SoundYoniItemDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Word", &SoundYoniItemDto::word);
    t.member("DecomposedLetters", &SoundYoniItemDto::decomposedLetters);
    t.member("TotalWeight", &SoundYoniItemDto::totalWeight);
    t.member("YoniCode", &SoundYoniItemDto::yoniCode);
    t.member("YoniName", &SoundYoniItemDto::yoniName);
    t.member("YoniSymbol", &SoundYoniItemDto::yoniSymbol);
    t.member("IsBracketedPhrase", &SoundYoniItemDto::isBracketedPhrase);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString SoundYoniItemDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("SoundYoniItemDto"));
}

} // namespace nv
