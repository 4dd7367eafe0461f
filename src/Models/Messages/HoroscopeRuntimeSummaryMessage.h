#pragma once

#include <QString>

namespace nv {

/// The active horoscope settings changed; the status bar rebuilds its summary from the stored settings.
struct HoroscopeRuntimeSummaryMessage {
    QString value;
    bool operator==(const HoroscopeRuntimeSummaryMessage&) const = default;
};

} // namespace nv
