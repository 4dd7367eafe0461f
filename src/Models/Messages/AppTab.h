#pragma once

namespace nv {

/// The horoscope tabs; the values are the indexes of the main window's tab strip.
enum class AppTab {
    Main = 0,
    TathKala = 1,
    HouseChart = 2,
    AshtakaVarga = 3,
    Charts = 4,
    Graphs = 5,
    Kp = 6,
    Predictions = 7,
    Sripati = 8,
    Aspects = 9,
    Astronomy = 10,
};

inline constexpr int appTabCount = 11;

} // namespace nv
