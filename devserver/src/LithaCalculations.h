#pragma once

#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/MuhurthaWireRequest.h"
#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaResultRowDto.h"

namespace nv::devserver {

/// The almanac module: the muhurtha search and the almanac tables, from the Sun's and the Moon's real
/// positions over the range; the grading of days and thithis (srudhi) is filled deterministically.
/// Throw std::invalid_argument for a range or place they cannot serve.
class LithaCalculations {
public:
    [[nodiscard]] static QList<MuhurthaResultRowDto> muhurtha(const MuhurthaWireRequest& request);
    [[nodiscard]] static QList<LithaAlmanacRowDto> almanac(const LithaAlmanacRequest& request);
};

} // namespace nv::devserver
