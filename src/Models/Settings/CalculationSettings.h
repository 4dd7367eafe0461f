#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

namespace nv {

/// The calculation methods the server applies ("Calculations" tab). Integer members are catalogue codes
/// (HoroscopeSettingsOptions); the model keeps any value as given.
struct CalculationSettings {
    double dasaYearLength = 365.2425;
    /// A legacy graha code, not a row of the choice list (HoroscopeSettingsOptions::yoginiDasaGrahaRow).
    int yoginiDasaGrahaIndex = 0;
    bool dasaBalanceByCalendarDate = true;
    int dhivamanaMethod = 1;
    int specialAvasthaMethod = 0;
    int grahaDrushtiMethod = 1;
    int grahaYogaMethod = 1;
    int rahuKetuMode = 0;
    int planetPositionMode = 1;
    bool useNutation = true;
    bool timeZoneCorrection = true;
    int bhavaSystemId = 2;
    bool startHousesFromMidpoint = true;
    bool useMidKP = false;
    int kpSignificatorAspectRule = 0;
    int mandiMethod = 0;
    int kalaUpagrahaTiming = 0;
    int arudhaCalculationExceptionMode = 1;
    int arudhaLordType = 0;
    int lithaDinaThithiMethod = 1;
};

void describeJson(JsonTable<CalculationSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(CalculationSettings)
