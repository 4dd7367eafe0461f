#pragma once

#include "Controls/Horoscope/ChartRenderer.h"

#include <QPicture>
#include <QString>

namespace nv::ui {

/// Turns a chart model into an SVG document or a recorded picture of a square of `size` units.
class ChartImageGenerator {
public:
    /// The whole SVG document as text. Throws std::invalid_argument on a colour that is not a colour.
    [[nodiscard]] QString generateSvg(const ChartRenderingModel& model, int size) const;
    /// The chart recorded for playback onto print pages.
    [[nodiscard]] QPicture generatePicture(const ChartRenderingModel& model, int size) const;

private:
    ChartRenderer m_renderer;
};

} // namespace nv::ui
