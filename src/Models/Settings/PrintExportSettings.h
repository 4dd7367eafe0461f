#pragma once

#include "Models/Settings/ColorFontSettings.h"
#include "Models/Settings/DivisionalPrintSlotSettings.h"
#include "Models/Settings/PlanetPrintNameSettings.h"

#include <QList>

namespace nv {

/// How printed documents look, the printed book's titles and dasa tables, the printed graha names and
/// the slots of the printed divisional-chart page.
struct PrintExportSettings {
    bool useBlackAndWhitePrint = false;
    bool outlineBoxes = true;
    double lineWidth = 1.0;
    ColorFontSettings colorsAndFonts;
    bool printAshtakavargaA4 = true;
    std::optional<QString> backgroundPicturePath = QStringLiteral("");
    std::optional<QString> headerPicturePath = QStringLiteral("");
    std::optional<QString> footerPicturePath = QStringLiteral("");
    int footerMode = 0;
    std::optional<QString> title = QStringLiteral("");
    std::optional<QString> subTitle = QStringLiteral("");
    bool includeAddress = true;
    std::optional<QString> kpTitle = QStringLiteral("");
    bool includeKpAddress = true;
    int dasaPrintMethod = 0;
    bool showVimsottariDasa = true;
    bool showYoginiDasa = true;
    int vimsottariDurationYears = 5;
    int yoginiDurationYears = 6;
    bool includePreBirthDasaStartDate = false;
    QList<PlanetPrintNameSettings> planetPrintNames = createDefaultPlanetPrintNames();
    QList<DivisionalPrintSlotSettings> divisionalPrintSlots = createDefaultDivisionalPrintSlots();

    /// Sun to Ketu from the print planet catalogue: label and long name the graha's name, short name
    /// its two letters.
    static QList<PlanetPrintNameSettings> createDefaultPlanetPrintNames();
    /// "Print slot 1" to "Print slot 12" with the catalogue's default charts.
    static QList<DivisionalPrintSlotSettings> createDefaultDivisionalPrintSlots();
};

} // namespace nv

// A null list in a settings file keeps the default list rather than leaving the section without one.
template <>
struct nv::json::CodecFor<QList<nv::PlanetPrintNameSettings>>
    : nv::json::SettingsListCodec<QList<nv::PlanetPrintNameSettings>> {};
template <>
struct nv::json::CodecFor<QList<nv::DivisionalPrintSlotSettings>>
    : nv::json::SettingsListCodec<QList<nv::DivisionalPrintSlotSettings>> {};

namespace nv {

void describeJson(JsonTable<PrintExportSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(PrintExportSettings)
