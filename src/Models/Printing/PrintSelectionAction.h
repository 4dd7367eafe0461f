#pragma once

#include <cstdint>

namespace nv {

/// What the print selection was closed for: to preview the chosen document or to export it as a PDF.
enum class PrintSelectionAction : std::int32_t {
    Preview = 0,
    ExportPdf = 1,
};

} // namespace nv
