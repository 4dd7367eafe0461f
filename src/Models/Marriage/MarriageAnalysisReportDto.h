#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Models/Marriage/MarriageBhavaSectionDto.h"

namespace nv {

/// The bhava analysis of marriage and of children for both partners.
struct MarriageAnalysisReportDto {
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> girlMarriageSections;
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> boyMarriageSections;
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> girlChildrenSections;
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> boyChildrenSections;
    std::optional<QString> fullMarriageNarrative;
    std::optional<QString> fullChildrenNarrative;
    bool operator==(const MarriageAnalysisReportDto&) const = default;
};

inline void describeJson(JsonTable<MarriageAnalysisReportDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("GirlMarriageSections", &MarriageAnalysisReportDto::girlMarriageSections);
    t.member("BoyMarriageSections", &MarriageAnalysisReportDto::boyMarriageSections);
    t.member("GirlChildrenSections", &MarriageAnalysisReportDto::girlChildrenSections);
    t.member("BoyChildrenSections", &MarriageAnalysisReportDto::boyChildrenSections);
    t.member("FullMarriageNarrative", &MarriageAnalysisReportDto::fullMarriageNarrative);
    t.member("FullChildrenNarrative", &MarriageAnalysisReportDto::fullChildrenNarrative);
}

} // namespace nv
