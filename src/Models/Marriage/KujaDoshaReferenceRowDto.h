#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/DoshaReference.h"
#include "Models/Marriage/DoshaStatus.h"
#include "Models/Marriage/KujaDoshaComparisonResultDto.h"

namespace nv {

/// One row of the pair's kuja dosha table: a reference (ascendant, Moon, Venus) with each partner's
/// state in words and marks.
struct KujaDoshaReferenceRowDto {
    DoshaReference reference = DoshaReference::Ascendant;
    QString referenceText;
    DoshaStatus girl = DoshaStatus::None;
    DoshaStatus boy = DoshaStatus::None;
    QString girlText;
    QString boyText;

    bool isAscendant() const { return reference == DoshaReference::Ascendant; }
    bool isMoon() const { return reference == DoshaReference::Moon; }
    bool isVenus() const { return reference == DoshaReference::Venus; }
    bool girlNone() const { return girl == DoshaStatus::None; }
    bool girlPresent() const { return girl == DoshaStatus::Present; }
    bool girlCancelled() const { return girl == DoshaStatus::Cancelled; }
    bool boyNone() const { return boy == DoshaStatus::None; }
    bool boyPresent() const { return boy == DoshaStatus::Present; }
    bool boyCancelled() const { return boy == DoshaStatus::Cancelled; }

    /// The three rows, ascendant, Moon and Venus, in the current language. A partner the comparison
    /// leaves out reads as without dosha. Defined with the marriage builders (Services/Marriage), which
    /// hold the texts.
    static QList<KujaDoshaReferenceRowDto> build(const KujaDoshaComparisonResultDto& comparison);

    bool operator==(const KujaDoshaReferenceRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KujaDoshaReferenceRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
