#pragma once

#include <QString>

namespace nv {

/// The twenty thathwa (srudhi) kinds, numbered 1 to 20, by which muhurtha days and thithis are graded.
class LithaThathwa {
public:
    static constexpr int FirstCode = 1;
    static constexpr int LastCode = 20;

    /// The thathwa's name in the current language; "-" for a code outside 1 to 20.
    static QString getName(int code);
};

} // namespace nv
