#pragma once

#include "Ephemeris.h"

#include "Models/Chart/AshtakaVargaDto.h"
#include "Models/Chart/AspectMatrixRow.h"
#include "Models/Chart/AstronomyRowDto.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ShadvargaRowDto.h"
#include "Models/Chart/SripatiResultDto.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Chart/VargaTablesRequest.h"

namespace nv::devserver {

/// The ready-made tables of a chart, read off its positions: the planet grid, dignities and states,
/// aspects, yogas and exchanges, the shadvarga and astronomy tables and the Sripati bhavas. The
/// ashtakavarga points, sayanadi states and bhava strengths are filled deterministically.
class ChartTables {
public:
    [[nodiscard]] static QList<TathKalaGridRowDto> gridRows(const ChartPositions& positions);
    [[nodiscard]] static AshtakaVargaDto ashtakaVarga(const ChartPositions& positions);
    [[nodiscard]] static QList<ShadvargaRowDto> shadvargaRows(const ChartPositions& positions);
    [[nodiscard]] static QList<AstronomyRowDto> astronomyRows(const ChartPositions& positions);
    [[nodiscard]] static QList<AspectMatrixRow> aspectMatrix(const ChartPositions& positions);
    /// The grids, sub-grids, aspect lists, yogas and exchanges of one chart and its special points.
    [[nodiscard]] static VargaTables
    tables(const ChartPositions& positions,
           const OrderedMap<MainGridMode, QList<SpecialPoint>>& specialPoints,
           const QList<SpecialPoint>& arudhas);
    /// The same tables for a division of a chart the program sends back.
    [[nodiscard]] static VargaTables divisionTables(const VargaTablesRequest& request);
    /// The Sripati bhavas of positions whose houses are Sripati's (Porphyry cusps as bhava middles).
    [[nodiscard]] static SripatiResultDto sripati(const ChartPositions& positions,
                                                  const QList<PlanetPositionDto>& planets);
    /// The graha drishti houses of a body: the seventh for all, with the special aspects of Mars,
    /// Jupiter, Saturn and the nodes.
    [[nodiscard]] static std::vector<int> aspectHouses(const std::string& code);
    /// "Exalted", "Debilitated", "Own", "Friend", "Neutral" or "Enemy"; empty for the nodes and the
    /// outer planets.
    [[nodiscard]] static QString dignity(const std::string& code, int sign);
};

} // namespace nv::devserver
