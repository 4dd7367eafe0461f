#pragma once

#include <QString>

namespace nv {

/// Asks the main window to refresh its settings summary. `value` is the new summary line, or empty when
/// the sender only asks for the refresh.
struct HoroscopeRuntimeSummaryMessage {
    QString value;

    bool operator==(const HoroscopeRuntimeSummaryMessage&) const = default;
    QString toString() const {
        return QStringLiteral("HoroscopeRuntimeSummaryMessage { Value = %1 }").arg(value);
    }
};

} // namespace nv
