#pragma once

#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"

#include <optional>

namespace nv::ui {

/// What a list of shown dasa periods answered. The periods are named by keys in every language, so a
/// chart brought again with nothing of this changed (a language switch asks for it again) needs no new
/// answer; any change to the chart's request, the division or the dasa request does.
struct DasaAnswerKey {
    TathKalaCalculationRequest chart;
    std::optional<NatalChartDivisionOption> division; // its name cleared: the name follows the language
    DasaRequest dasa;

    DasaAnswerKey(TathKalaCalculationRequest chart, std::optional<NatalChartDivisionOption> division,
                  DasaRequest dasa)
        : chart(std::move(chart))
        , division(std::move(division))
        , dasa(std::move(dasa)) {
        if (this->division)
            this->division->name.reset();
    }

    bool operator==(const DasaAnswerKey&) const = default;
};

} // namespace nv::ui
