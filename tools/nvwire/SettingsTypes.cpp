/*
 * Registers the horoscope settings, their parts and the chart division types with nvwire, so that
 * each can be run through the codecs alone. The records are held as optionals, while the two lists
 * and the division kind are plain values.
 */
#include "WireTypeRegistry.h"

#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Settings/HoroscopeSettings.h"

// The text is the key that WireTypeRegistry::find compares exactly, so it must match the name
// asked for on the command line or in the catalogue.
NVWIRE_TYPE("HoroscopeSettings", std::optional<nv::HoroscopeSettings>)
NVWIRE_TYPE("CalculationSettings", std::optional<nv::CalculationSettings>)
NVWIRE_TYPE("AyanamsaSettings", std::optional<nv::AyanamsaSettings>)
NVWIRE_TYPE("DisplayChartSettings", std::optional<nv::DisplayChartSettings>)
NVWIRE_TYPE("ColorFontSettings", std::optional<nv::ColorFontSettings>)
NVWIRE_TYPE("LocationTimeSettings", std::optional<nv::LocationTimeSettings>)
NVWIRE_TYPE("PrintExportSettings", std::optional<nv::PrintExportSettings>)
NVWIRE_TYPE("PlanetPrintNameSettings", std::optional<nv::PlanetPrintNameSettings>)
NVWIRE_TYPE("DivisionalPrintSlotSettings", std::optional<nv::DivisionalPrintSlotSettings>)
NVWIRE_TYPE("ProfileTextSettings", std::optional<nv::ProfileTextSettings>)
NVWIRE_TYPE("PlanetPrintNameSettingsList", QList<nv::PlanetPrintNameSettings>)
NVWIRE_TYPE("DivisionalPrintSlotSettingsList", QList<nv::DivisionalPrintSlotSettings>)
NVWIRE_TYPE("NatalChartDivisionOption", std::optional<nv::NatalChartDivisionOption>)
NVWIRE_TYPE("NatalChartDivisionKind", nv::NatalChartDivisionKind)
