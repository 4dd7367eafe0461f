#pragma once

#include "DasaCalculator.h"

#include "Models/Chart/VargaPositions.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaRequest.h"

namespace nv::devserver {

/// The calculations that start from a chart the program already has: dasa periods and divisions.
class ChartFollowUps {
public:
    /// Throws std::invalid_argument for a request the engine cannot serve.
    [[nodiscard]] static QList<DasaPeriodDto> dasa(const DasaRequest& request);
    [[nodiscard]] static QList<DasaPeriodDto> dasaChildren(const DasaChildrenRequest& request);
    /// The engine's periods as the program's records.
    [[nodiscard]] static QList<DasaPeriodDto> dasaRecords(const std::vector<DasaPeriod>& periods);
    [[nodiscard]] static VargaPositions varga(const VargaRequest& request);
    [[nodiscard]] static VargaTables vargaTables(const VargaTablesRequest& request);
};

} // namespace nv::devserver
