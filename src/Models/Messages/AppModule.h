#pragma once

namespace nv {

/// The five modules of the main window, in the order of their keys Ctrl+1 to Ctrl+5.
enum class AppModule { Horoscope = 0, Marriage = 1, Litha = 2, Vastu = 3, SoundYoni = 4 };

} // namespace nv
