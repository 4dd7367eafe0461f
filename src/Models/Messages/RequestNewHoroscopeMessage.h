#pragma once

namespace nv {

/// Asks the main window to start a new horoscope (the birth-data dialog).
struct RequestNewHoroscopeMessage {

    bool operator==(const RequestNewHoroscopeMessage&) const = default;
};

} // namespace nv
