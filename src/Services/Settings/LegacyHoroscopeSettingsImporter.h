#pragma once

#include <QString>

#include <map>
#include <optional>

namespace nv {

struct HoroscopeSettings;

/// Takes over the settings the legacy desktop program kept as texts in named sections. It works on
/// plain maps, whatever they were read from.
class LegacyHoroscopeSettingsImporter {
public:
    /// The legacy names were matched without regard to letter case.
    struct CaseInsensitiveLess {
        bool operator()(const QString& a, const QString& b) const {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    /// Value name to text; none for a value without data.
    using ValueMap = std::map<QString, std::optional<QString>, CaseInsensitiveLess>;
    using SectionMap = std::map<QString, ValueMap, CaseInsensitiveLess>;

    /// Default settings with every usable legacy value applied. True when anything was applied.
    static bool tryCreateFromSections(const SectionMap& sections, HoroscopeSettings& settings);

    // Each reader gives none for a value that is absent or unreadable, which leaves its target as it is.
    static std::optional<QString> tryGetString(const ValueMap& values, const QString& name);
    /// Invariant culture: sign, "," group separators before the ".", exponent, white space around.
    static std::optional<double> tryGetDouble(const ValueMap& values, const QString& name);
    /// "True"/"False" in any case, else an integer (non-zero is true).
    static std::optional<bool> tryGetBool(const ValueMap& values, const QString& name);
    static std::optional<int> tryGetInt(const ValueMap& values, const QString& name);
    /// The legacy colour 0x00BBGGRR as "#RRGGBB".
    static std::optional<QString> tryGetOleColor(const ValueMap& values, const QString& name);
    /// "ADDRESS" 1, "PICTURE" 2, any other text 0.
    static std::optional<int> tryGetFooterMode(const ValueMap& values, const QString& name);
};

} // namespace nv
