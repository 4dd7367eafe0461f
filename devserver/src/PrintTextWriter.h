#pragma once

#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"

namespace nv::devserver {

/// The texts of the printed documents in the answer's language: the birth narrative and the footer filled
/// into the program's own templates, the birth and panchanga tables and the dasa tables, all from the
/// engine's chart of the request.
class PrintTextWriter {
public:
    /// Throws std::invalid_argument when the request carries no moment and place.
    [[nodiscard]] static PrintTexts write(const PrintTextRequest& request);
};

} // namespace nv::devserver
