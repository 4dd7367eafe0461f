/*
 * Lists the record, class and enumeration types that have a JSON form, next to the scalar codecs
 * that need no entry of their own, and checks that the two lists are closed: each codec reached
 * through a listed type's members must be listed. entries() and scalarCodecs() each build their
 * list once and hand out that same one afterwards, while closureFaults() works on the entries it
 * is given. Types are told apart by the address of their codec, and the faults come back as texts,
 * not as exceptions. A member of a new type calls for a new entry here.
 */
#include "Services/Calculation/Api/WireCatalogue.h"

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/Api/KpGocharaWireRequest.h"
#include "Services/Calculation/Api/KpHoraryWireRequest.h"
#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/MagicWheelPositionsWireRequest.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Calculation/Api/MuhurthaWireRequest.h"
#include "Services/Calculation/Api/SolarReturnWireRequest.h"
#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/TextWireResult.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Models/Account/AccountInfo.h"
#include "Models/Account/LoginRequest.h"
#include "Models/Account/RefreshRequest.h"
#include "Models/Account/TokenResponse.h"
#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Chart/AshtakaVargaDto.h"
#include "Models/Chart/AspectGridMode.h"
#include "Models/Chart/AspectGridRow.h"
#include "Models/Chart/AspectMatrixCell.h"
#include "Models/Chart/AspectMatrixRow.h"
#include "Models/Chart/AstronomyRowDto.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartInsights.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/MainInfoItem.h"
#include "Models/Chart/MainInfoSection.h"
#include "Models/Chart/PanchangaDto.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/PlanetPositionDto.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/ShadvargaColumnDto.h"
#include "Models/Chart/ShadvargaRowDto.h"
#include "Models/Chart/SpecialPoint.h"
#include "Models/Chart/SripatiBhavaRowDto.h"
#include "Models/Chart/SripatiGrahaRowDto.h"
#include "Models/Chart/SripatiResultDto.h"
#include "Models/Chart/SubGridMode.h"
#include "Models/Chart/SubGridRow.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TathKalaExtraDetailsDto.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Chart/VahanaInfo.h"
#include "Models/Chart/VargaPositions.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Chart/YogaResult.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaMode.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaPrintBlock.h"
#include "Models/Dasa/DasaPrintLine.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Horoscope/NatalChartDivisionKind.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Kp/KpBhavaRowDto.h"
#include "Models/Kp/KpBody.h"
#include "Models/Kp/KpChartContext.h"
#include "Models/Kp/KpChartDto.h"
#include "Models/Kp/KpChartEntry.h"
#include "Models/Kp/KpChartEntryKind.h"
#include "Models/Kp/KpChartKind.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Kp/KpGrahaRowDto.h"
#include "Models/Kp/KpRulingPlanetDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"
#include "Models/Litha/LithaAlmanacMode.h"
#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaInterval.h"
#include "Models/Litha/MuhurthaResultRowDto.h"
#include "Models/Litha/MuhurthaSearchOptions.h"
#include "Models/Litha/SpecialNakathType.h"
#include "Models/Marriage/KujaDoshaComparisonResultDto.h"
#include "Models/Marriage/KujaDoshaPersonResultDto.h"
#include "Models/Marriage/KutaMatchItemDto.h"
#include "Models/Marriage/KutaPersonInputDto.h"
#include "Models/Marriage/KutaReferenceKind.h"
#include "Models/Marriage/KutaResultLevel.h"
#include "Models/Marriage/KutaSummaryReportDto.h"
#include "Models/Marriage/KutaSummaryScoreDto.h"
#include "Models/Marriage/KutaTradition.h"
#include "Models/Marriage/MarriageAnalysisReportDto.h"
#include "Models/Marriage/MarriageBhavaSectionDto.h"
#include "Models/Marriage/MarriageKutaResultDto.h"
#include "Models/Marriage/VishaKanyaResultDto.h"
#include "Models/Settings/AyanamsaSettings.h"
#include "Models/Settings/CalculationSettings.h"
#include "Models/Settings/ColorFontSettings.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "Models/Settings/DivisionalPrintSlotSettings.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "Models/Settings/PlanetPrintNameSettings.h"
#include "Models/Settings/PrintExportSettings.h"
#include "Models/Settings/ProfileTextSettings.h"
#include "Models/Sound/SoundYoniItemDto.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/MagicWheelSample.h"
#include "Models/Transit/MagicWheelTrack.h"
#include "Models/Transit/TransitGraphBody.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Models/Transit/TransitGraphSample.h"
#include "Models/Transit/TransitGraphSeries.h"
#include "Models/Vastu/EkadasaVargaItemDto.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "Models/Vastu/FloorAreaUnitType.h"

#include <QSet>

namespace nv {

// Passes on the type's name exactly as it is spelled in the list, qualifier included, so the token
// store's state goes in as "AccountTokenStore::State". Kind is the bare enumerator, which the
// macro completes with WireTypeKind::. A type spelled with a comma outside parentheses, such as a
// template with two arguments, would be split into extra macro arguments and needs an alias first.
#define NV_WIRE_TYPE(Kind, Type) WireCatalogue::entry<Type>(#Type, WireTypeKind::Kind)

// The list is built at the first call; if several threads arrive together, one builds it and the
// others wait. The reference stays valid until static objects are destroyed at exit.
const std::vector<WireCatalogueEntry>& WireCatalogue::entries() {
    // The kind must agree with what the entry carries: Enumeration goes with no member table, and
    // Record, ValueRecord and Class go with one. closureFaults treats those last three alike. The
    // order decides only the order of the reported faults and which of two duplicates is named,
    // namely the later one, so a type may stand above the types its members use.
    static const std::vector<WireCatalogueEntry> list{
        NV_WIRE_TYPE(Record, ChartWireRequest),
        NV_WIRE_TYPE(Record, KpHoraryWireRequest),
        NV_WIRE_TYPE(Record, KpGocharaWireRequest),
        NV_WIRE_TYPE(Record, MagicWheelPositionsWireRequest),
        NV_WIRE_TYPE(Record, MuhurthaWireRequest),
        NV_WIRE_TYPE(Record, LithaAlmanacRequest),
        NV_WIRE_TYPE(Record, SolarReturnWireRequest),
        NV_WIRE_TYPE(Record, SoundYoniWireRequest),
        NV_WIRE_TYPE(Record, VastuRequest),
        NV_WIRE_TYPE(Record, MarriageCalculationRequest),
        NV_WIRE_TYPE(Record, MarriageCalculationResult),
        NV_WIRE_TYPE(Record, TextWireResult),
        NV_WIRE_TYPE(Record, LoginRequest),
        NV_WIRE_TYPE(Record, RefreshRequest),
        NV_WIRE_TYPE(Record, TokenResponse),
        NV_WIRE_TYPE(Record, AccountInfo),
        NV_WIRE_TYPE(Record, AccountTokenStore::State),
        NV_WIRE_TYPE(Record, TathKalaCalculationRequest),
        NV_WIRE_TYPE(Record, ChartDto),
        NV_WIRE_TYPE(Record, PlanetPositionDto),
        NV_WIRE_TYPE(Record, HouseCuspDto),
        NV_WIRE_TYPE(Record, SpecialPoint),
        NV_WIRE_TYPE(Record, VargaPositions),
        NV_WIRE_TYPE(Record, TathKalaCalculationResult),
        NV_WIRE_TYPE(Record, PanchangaDto),
        NV_WIRE_TYPE(Record, TathKalaExtraDetailsDto),
        NV_WIRE_TYPE(Record, ChartInsights),
        NV_WIRE_TYPE(Record, VahanaInfo),
        NV_WIRE_TYPE(Record, HoroscopeFileMetadata),
        NV_WIRE_TYPE(Record, NatalChartDivisionOption),
        NV_WIRE_TYPE(Enumeration, NatalChartDivisionKind),
        NV_WIRE_TYPE(Record, VargaRequest),
        NV_WIRE_TYPE(Record, VargaTablesRequest),
        NV_WIRE_TYPE(Record, VargaTables),
        NV_WIRE_TYPE(Record, ParivartanaPair),
        NV_WIRE_TYPE(Record, YogaResult),
        NV_WIRE_TYPE(Record, PrintTextRequest),
        NV_WIRE_TYPE(Record, PrintTexts),
        NV_WIRE_TYPE(Record, PrintDetailRow),
        NV_WIRE_TYPE(Record, TransitReportRequest),
        NV_WIRE_TYPE(Record, AnalysisRequest),
        NV_WIRE_TYPE(Record, AnalysisResultDto),
        NV_WIRE_TYPE(Class, HoroscopeSettings),
        NV_WIRE_TYPE(Class, CalculationSettings),
        NV_WIRE_TYPE(Class, AyanamsaSettings),
        NV_WIRE_TYPE(Class, DisplayChartSettings),
        NV_WIRE_TYPE(Class, ColorFontSettings),
        NV_WIRE_TYPE(Class, LocationTimeSettings),
        NV_WIRE_TYPE(Class, PrintExportSettings),
        NV_WIRE_TYPE(Class, DivisionalPrintSlotSettings),
        NV_WIRE_TYPE(Class, PlanetPrintNameSettings),
        NV_WIRE_TYPE(Class, ProfileTextSettings),
        NV_WIRE_TYPE(Record, DasaRequest),
        NV_WIRE_TYPE(Record, DasaChildrenRequest),
        NV_WIRE_TYPE(Record, DasaPeriodDto),
        NV_WIRE_TYPE(Record, DasaPrintBlock),
        NV_WIRE_TYPE(Record, DasaPrintLine),
        NV_WIRE_TYPE(Enumeration, DasaMode),
        NV_WIRE_TYPE(Record, MagicWheelRequest),
        NV_WIRE_TYPE(Record, MagicWheelResult),
        NV_WIRE_TYPE(Record, MagicWheelTrack),
        NV_WIRE_TYPE(Record, SripatiResultDto),
        NV_WIRE_TYPE(Record, SripatiBhavaRowDto),
        NV_WIRE_TYPE(Record, SripatiGrahaRowDto),
        NV_WIRE_TYPE(Record, TransitGraphRequest),
        NV_WIRE_TYPE(Record, TransitGraphResult),
        NV_WIRE_TYPE(Record, TransitGraphBody),
        NV_WIRE_TYPE(Record, TransitGraphSeries),
        NV_WIRE_TYPE(Record, TransitGraphSample),
        NV_WIRE_TYPE(ValueRecord, MagicWheelSample),
        NV_WIRE_TYPE(Record, EkadasaVargaResult),
        NV_WIRE_TYPE(Record, EkadasaVargaItemDto),
        NV_WIRE_TYPE(Record, SoundYoniItemDto),
        NV_WIRE_TYPE(Enumeration, FloorAreaUnitType),
        NV_WIRE_TYPE(Class, AshtakaVargaDto),
        NV_WIRE_TYPE(Record, TathKalaGridRowDto),
        NV_WIRE_TYPE(Record, SubGridRow),
        NV_WIRE_TYPE(Record, AspectGridRow),
        NV_WIRE_TYPE(Record, AspectMatrixRow),
        NV_WIRE_TYPE(Record, AspectMatrixCell),
        NV_WIRE_TYPE(Record, AstronomyRowDto),
        NV_WIRE_TYPE(Record, ShadvargaRowDto),
        NV_WIRE_TYPE(Record, ShadvargaColumnDto),
        NV_WIRE_TYPE(Record, MainInfoSection),
        NV_WIRE_TYPE(Record, MainInfoItem),
        NV_WIRE_TYPE(Enumeration, MainGridMode),
        NV_WIRE_TYPE(Enumeration, SubGridMode),
        NV_WIRE_TYPE(Enumeration, AspectGridMode),
        NV_WIRE_TYPE(Record, KpChartResult),
        NV_WIRE_TYPE(Record, KpChartDto),
        NV_WIRE_TYPE(Record, KpChartEntry),
        NV_WIRE_TYPE(Record, KpChartContext),
        NV_WIRE_TYPE(Record, KpBody),
        NV_WIRE_TYPE(Record, KpBhavaRowDto),
        NV_WIRE_TYPE(Record, KpGrahaRowDto),
        NV_WIRE_TYPE(Record, KpRulingPlanetDto),
        NV_WIRE_TYPE(Record, KpSignificatorRowDto),
        NV_WIRE_TYPE(Enumeration, KpChartKind),
        NV_WIRE_TYPE(Enumeration, KpChartEntryKind),
        NV_WIRE_TYPE(Record, LithaAlmanacRowDto),
        NV_WIRE_TYPE(Record, MuhurthaSearchOptions),
        NV_WIRE_TYPE(Record, MuhurthaResultRowDto),
        NV_WIRE_TYPE(Record, MuhurthaInterval),
        NV_WIRE_TYPE(Enumeration, LithaAlmanacMode),
        NV_WIRE_TYPE(Enumeration, SpecialNakathType),
        NV_WIRE_TYPE(Record, KutaPersonInputDto),
        NV_WIRE_TYPE(Record, KutaMatchItemDto),
        NV_WIRE_TYPE(Record, KutaSummaryReportDto),
        NV_WIRE_TYPE(Record, KutaSummaryScoreDto),
        NV_WIRE_TYPE(Record, MarriageKutaResultDto),
        NV_WIRE_TYPE(Record, KujaDoshaPersonResultDto),
        NV_WIRE_TYPE(Record, KujaDoshaComparisonResultDto),
        NV_WIRE_TYPE(Record, VishaKanyaResultDto),
        NV_WIRE_TYPE(Record, MarriageAnalysisReportDto),
        NV_WIRE_TYPE(Record, MarriageBhavaSectionDto),
        NV_WIRE_TYPE(Enumeration, KutaReferenceKind),
        NV_WIRE_TYPE(Enumeration, KutaResultLevel),
        NV_WIRE_TYPE(Enumeration, KutaTradition),
    };
    return list;
}

#undef NV_WIRE_TYPE

// These codecs count as known before any entry is read, so a member of type int or QString needs
// no entry. codecOf<T> is a separate object for each distinct type, which is why int and qint64
// both stand here: listing one does not cover the other.
const std::vector<const json::Codec*>& WireCatalogue::scalarCodecs() {
    static const std::vector<const json::Codec*> list{
        &json::codecOf<bool>, &json::codecOf<int>,     &json::codecOf<qint64>,   &json::codecOf<double>,
        &json::codecOf<Real>, &json::codecOf<QString>, &json::codecOf<DateTime>, &json::codecOf<IntSet>,
    };
    return list;
}

// Gathers every fault instead of stopping at the first; an empty result means the list is closed.
// Two passes are needed because an entry may use a type that comes later:
// MarriageCalculationResult stands above TathKalaCalculationResult, the type of its girl member,
// and a single pass would report a type it had merely not reached yet. The texts take three forms:
// "Name: listed twice", "Name: kind", and "Name.member" for a member whose codec is not listed.
QStringList WireCatalogue::closureFaults(const std::vector<WireCatalogueEntry>& entries) {
    QStringList faults;
    QSet<QString> names;
    // Starts with the scalars, so an entry that repeats a scalar's codec is reported as listed
    // twice although it appears once among the entries. The two calls may supply begin and end of
    // one range because scalarCodecs() returns the same static list each time.
    QSet<const json::Codec*> known(scalarCodecs().begin(), scalarCodecs().end());
    for (const WireCatalogueEntry& e : entries) {
        // Names and codecs are tested apart, since one type can be listed under two names and one
        // name can be given to two types. An entry that repeats both still gives one fault. The
        // test has to precede the inserts below, or each entry would find itself.
        if (names.contains(e.name) || known.contains(e.codec))
            faults << e.name + QStringLiteral(": listed twice");
        names.insert(e.name);
        known.insert(e.codec);
        // Compares two yes-or-no answers, so it catches both mismatches: an Enumeration with a
        // table and any other kind without one. A Record with no table gives true against false
        // and is reported; an Enumeration with no table gives true on both sides and passes.
        if ((e.table == nullptr) != (e.kind == WireTypeKind::Enumeration))
            faults << e.name + QStringLiteral(": kind");
    }
    std::vector<const json::Codec*> leaves;
    for (const WireCatalogueEntry& e : entries) {
        // Tests the table and not the kind, so an entry already reported for its kind cannot lead
        // to a null table being read below.
        if (!e.table)
            continue;
        for (const json::detail::MemberEntry& member : e.table->members) {
            // The buffer is shared by all members and emptied for each, so a leaf is blamed only
            // on the member it was collected for.
            leaves.clear();
            member.collectLeafCodecs(leaves);
            // One member may bring several leaves, and each unknown one adds a line, so the same
            // "Name.member" can appear more than once. The loop does not follow a leaf into its
            // own members: a known leaf is either a scalar or a listed type, whose members are
            // checked at its own entry.
            for (const json::Codec* leaf : leaves)
                if (!known.contains(leaf))
                    faults << e.name + u'.' + member.declaredName;
        }
    }
    // Duplicate and kind faults come first, then the member faults, each group in list order.
    return faults;
}

} // namespace nv
