#pragma once

namespace nv::devserver {

/// The part of the horoscope settings that changes positions: ayanamsa, nodes, position mode, houses.
/// Numbers are the settings' own codes; values the library lacks fall back as `Ephemeris` documents.
struct CalcOptions {
    int ayanamsaMethod = 1;           // catalogue row: 1 Lahiri, 6 tropical, 7 Lahiri with an offset
    int ayanamsaOffsetSign = 0;       // 0 adds the offset, anything else subtracts it
    double ayanamsaOffsetDegrees = 0; // degrees + minutes/60 + seconds/3600
    bool trueNodes = false;
    bool apparentPositions = true;
    bool useNutation = true;
    int bhavaSystemId = 2; // Porphyry
    bool startHousesFromMidpoint = true;
    int sunriseFlags = 0; // 0, 256 (disc centre), 512 (no refraction) or 768

    bool operator==(const CalcOptions&) const = default;
};

} // namespace nv::devserver
