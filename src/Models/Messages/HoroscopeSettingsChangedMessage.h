#pragma once

#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

#include <QString>

#include <memory>

namespace nv {

/// Tells every open view that new horoscope settings were applied and which chart the sender will
/// calculate again with them.
struct HoroscopeSettingsChangedMessage {
    /// The sender's own copy from the store; receivers share it read-only, so it compares by identity.
    std::shared_ptr<const HoroscopeSettings> settings;
    /// A NatalChartStyle value, the settings' DisplayCharts.defaultChartStyle.
    int defaultChartStyle = 0;
    TathKalaCalculationRequest refreshRequest;

    bool operator==(const HoroscopeSettingsChangedMessage&) const = default;
    QString toString() const {
        return QStringLiteral("HoroscopeSettingsChangedMessage { Settings = %1, DefaultChartStyle = %2, "
                              "RefreshRequest = %3 }")
            .arg(settings ? QStringLiteral("HoroscopeSettings") : QString(),
                 QString::number(defaultChartStyle), refreshRequest.toString());
    }
};

} // namespace nv
