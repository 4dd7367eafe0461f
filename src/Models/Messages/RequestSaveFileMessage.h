#pragma once

namespace nv {

/// Asks the main window to save the current horoscope as a file.
struct RequestSaveFileMessage {

    bool operator==(const RequestSaveFileMessage&) const = default;
};

} // namespace nv
