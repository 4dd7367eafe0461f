#pragma once

#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"

namespace nv::devserver {

/// The texts of the printed documents: a short narrative of the chart, the birth and panchanga tables,
/// the footer and the dasa tables, all from the engine's chart of the request.
class PrintTextWriter {
public:
    /// Throws std::invalid_argument when the request carries no moment and place.
    [[nodiscard]] static PrintTexts write(const PrintTextRequest& request);
};

} // namespace nv::devserver
