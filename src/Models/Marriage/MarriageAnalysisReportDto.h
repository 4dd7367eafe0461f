/*
 * Holds a list of house readings per partner for marriage and for children, beside two narrative
 * texts, as plain data for the JSON table.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/MarriageBhavaSectionDto.h"

namespace nv {

/// The bhava analysis of marriage and of children for both partners.
struct MarriageAnalysisReportDto {
    // Absence has two levels in these lists: the list itself may be missing, and a list that is
    // present may hold missing sections.
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> girlMarriageSections;
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> boyMarriageSections;
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> girlChildrenSections;
    std::optional<QList<std::optional<MarriageBhavaSectionDto>>> boyChildrenSections;
    std::optional<QString> fullMarriageNarrative;
    std::optional<QString> fullChildrenNarrative;
    bool operator==(const MarriageAnalysisReportDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MarriageAnalysisReportDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
