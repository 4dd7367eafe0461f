/*
 * Converts settings held as named sections of text values into a HoroscopeSettings object. The
 * entry point resets the target to the defaults, then hands the sections to one function per
 * settings group. Those work through an Applier, which asks a typed reader for a key and
 * overwrites the field when the reader gives a value, so a missing or unreadable entry leaves the
 * default. The readers build on tryGetString, and the Appliers' flags are merged into one result
 * that tells whether anything was taken over. Number codes are copied without checking that a
 * catalogue knows them.
 */
#include "Services/Settings/LegacyHoroscopeSettingsImporter.h"

#include "Models/Settings/HoroscopeSettings.h"

#include <QRegularExpression>

#include <cmath>

namespace nv {

namespace {

using ValueMap = LegacyHoroscopeSettingsImporter::ValueMap;
using Importer = LegacyHoroscopeSettingsImporter;

// A missing section yields a shared empty map, so callers need no special case. It is static
// because the result is a reference that an Applier keeps.
const ValueMap& section(const LegacyHoroscopeSettingsImporter::SectionMap& sections, const QString& name) {
    static const ValueMap empty;
    const auto found = sections.find(name);
    return found == sections.end() ? empty : found->second;
}

// Accepts an optional sign and digits with blanks around them: " +42 " gives 42, while "1,000",
// "4.0" and empty text give none. Digits that overflow 64 bits pass the pattern but fail in
// toLongLong.
std::optional<qint64> parseInteger(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?[0-9]+)\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Reads through 64 bits so that a value beyond int is rejected and not wrapped: "2147483648" gives
// none.
std::optional<int> parseInt32(const QString& text) {
    const auto value = parseInteger(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

// Applies what it finds and remembers whether anything was applied.
class Applier {
public:
    // Keeps a reference, not a copy, so the map must outlive the Applier.
    explicit Applier(const ValueMap& values)
        : m_values(values) {}

    // The target is touched only when the reader gives a value. A value equal to the default still
    // counts as applied.
    template <class T, class Reader> void set(Reader reader, const QString& name, T& target) {
        if (const auto value = reader(m_values, name)) {
            target = static_cast<T>(*value);
            m_applied = true;
        }
    }
    // For values that must be translated or passed to a setter. The entry counts as applied
    // whatever `apply` does with it.
    template <class Reader, class Apply> void with(Reader reader, const QString& name, Apply apply) {
        if (const auto value = reader(m_values, name)) {
            apply(*value);
            m_applied = true;
        }
    }
    void text(const QString& name, std::optional<QString>& target) {
        set(&Importer::tryGetString, name, target);
    }
    void number(const QString& name, double& target) { set(&Importer::tryGetDouble, name, target); }
    void integer(const QString& name, int& target) { set(&Importer::tryGetInt, name, target); }
    void flag(const QString& name, bool& target) { set(&Importer::tryGetBool, name, target); }
    void color(const QString& name, std::optional<QString>& target) {
        set(&Importer::tryGetOleColor, name, target);
    }

    bool applied() const { return m_applied; }
    void markApplied() { m_applied = true; }

private:
    const ValueMap& m_values;
    bool m_applied = false;
};

// A negative part of a legacy offset carried the sign; the settings keep it in the sign member.
bool normalizeAyanamsaSign(int& sign, double& degrees, double& minutes, double& seconds) {
    // One negative part is enough to set the sign and make all three positive: −23, 5, 9 becomes
    // sign 0 with 23, 5, 9. With no negative part the sign keeps the value it had.
    if (degrees >= 0 && minutes >= 0 && seconds >= 0)
        return false;
    sign = 0;
    degrees = std::fabs(degrees);
    minutes = std::fabs(minutes);
    seconds = std::fabs(seconds);
    return true;
}

// The integer codes go over unchanged; the flags passed to `with` have to be turned into mode
// numbers.
bool applyCalculation(const ValueMap& values, CalculationSettings& c) {
    Applier a(values);
    a.number(QStringLiteral("YLen"), c.dasaYearLength);
    a.integer(QStringLiteral("YGraha"), c.yoginiDasaGrahaIndex);
    a.flag(QStringLiteral("DasaRemainByCalender"), c.dasaBalanceByCalendarDate);
    a.integer(QStringLiteral("Dhivamana"), c.dhivamanaMethod);
    a.integer(QStringLiteral("SAwastha"), c.specialAvasthaMethod);
    a.integer(QStringLiteral("Drushti"), c.grahaDrushtiMethod);
    a.integer(QStringLiteral("GrahaYogaType"), c.grahaYogaMethod);
    a.with(&Importer::tryGetBool, QStringLiteral("orv_true_node"),
           [&](bool v) { c.rahuKetuMode = v ? 1 : 0; });
    // Reversed against the node flag above: true gives 0, the code that getPlanetPositionModeName
    // shows as the true position.
    a.with(&Importer::tryGetBool, QStringLiteral("orv_true_position"),
           [&](bool v) { c.planetPositionMode = v ? 0 : 1; });
    a.flag(QStringLiteral("UseNutation"), c.useNutation);
    a.flag(QStringLiteral("TimeZoneCorrection"), c.timeZoneCorrection);
    a.integer(QStringLiteral("BavaSystemID"), c.bhavaSystemId);
    a.flag(QStringLiteral("StartFromMid"), c.startHousesFromMidpoint);
    a.flag(QStringLiteral("UseMidKP"), c.useMidKP);
    a.with(&Importer::tryGetBool, QStringLiteral("ArudaCalcException"),
           [&](bool v) { c.arudhaCalculationExceptionMode = v ? 1 : 0; });
    a.integer(QStringLiteral("ArudaLordType"), c.arudhaLordType);
    return a.applied();
}

// The method codes and the offsets come from two different sections. Keys 1 to 3 are the parts of
// the standard offset, 4 to 6 those of the KP offset.
bool applyAyanamsa(const ValueMap& set, const ValueMap& offsets, AyanamsaSettings& s) {
    Applier methods(set);
    methods.integer(QStringLiteral("Ayanamsaya"), s.standardMethod);
    methods.integer(QStringLiteral("KPAyanamsaya"), s.kpMethod);
    Applier o(offsets);
    o.number(QStringLiteral("1"), s.standardDegrees);
    o.number(QStringLiteral("2"), s.standardMinutes);
    o.number(QStringLiteral("3"), s.standardSeconds);
    // Must follow the reading of the three parts, since a minus may stand in any of them. A part
    // missing from the section takes part with its default.
    if (normalizeAyanamsaSign(s.standardSign, s.standardDegrees, s.standardMinutes, s.standardSeconds))
        o.markApplied();
    o.number(QStringLiteral("4"), s.kpDegrees);
    o.number(QStringLiteral("5"), s.kpMinutes);
    o.number(QStringLiteral("6"), s.kpSeconds);
    if (normalizeAyanamsaSign(s.kpSign, s.kpDegrees, s.kpMinutes, s.kpSeconds))
        o.markApplied();
    return methods.applied() || o.applied();
}

bool applyDisplay(const ValueMap& values, DisplayChartSettings& d) {
    Applier a(values);
    // Legacy chart 0 covers two styles, told apart by ChartFirstLagna: true gives 0, false or
    // missing gives 1. The other codes move up by one to make room, so 2 becomes 3.
    // ChartFirstLagna without a readable DChart has no effect.
    a.with(&Importer::tryGetInt, QStringLiteral("DChart"), [&](int chart) {
        if (chart != 0)
            d.defaultChartStyle = chart + 1;
        else
            d.defaultChartStyle =
                Importer::tryGetBool(values, QStringLiteral("ChartFirstLagna")).value_or(false) ? 0 : 1;
    });
    a.flag(QStringLiteral("UseBlackAndWhitBg"), d.useBlackAndWhiteChartBackground);
    ColorFontSettings& cf = d.colorsAndFonts;
    a.text(QStringLiteral("SinhalaFont"), cf.fontName);
    a.text(QStringLiteral("EnglishFont"), cf.englishFontName);
    a.color(QStringLiteral("SinhalaColor"), cf.textColor);
    a.color(QStringLiteral("EnglishColor"), cf.subPlanetColor);
    a.color(QStringLiteral("SpecialColor"), cf.specialColor);
    a.color(QStringLiteral("KpLordColor"), cf.planetLordColor);
    a.color(QStringLiteral("KpPlanetColor"), cf.planetColor);
    a.flag(QStringLiteral("ShowAruda"), d.showArudhaPada);
    a.flag(QStringLiteral("ShowUpagara"), d.showUpagraha);
    a.flag(QStringLiteral("ShowLagna"), d.showLagnaHora);
    a.flag(QStringLiteral("ShowNepUrnPluto"), d.showOuterPlanets);
    a.flag(QStringLiteral("ShowBvDetailOnMainGrid"), d.showBhavaDetailsOnMainGrid);
    return a.applied();
}

bool applyLocation(const ValueMap& values, LocationTimeSettings& l) {
    Applier a(values);
    a.with(&Importer::tryGetDouble, QStringLiteral("TLAT"), [&](double v) { l.setTathKalaLatitude(v); });
    a.with(&Importer::tryGetDouble, QStringLiteral("TLON"), [&](double v) { l.setTathKalaLongitude(v); });
    // Reverses HoroscopeSettingsRuntime::getSunriseFlags, turning flags back into a catalogue row:
    // 768 gives 3. Other flags give row 0 and still count as applied.
    a.with(&Importer::tryGetInt, QStringLiteral("sunriseDef"), [&](int flags) {
        l.sunriseDefinitionIndex = flags == 512 ? 1 : flags == 256 ? 2 : flags == 768 ? 3 : 0;
    });
    return a.applied();
}

// Gathers from three sections, each with its own Applier, because the two Vargas sections use the
// same key names for different fields.
bool applyPrint(const LegacyHoroscopeSettingsImporter::SectionMap& sections, PrintExportSettings& p) {
    Applier a(section(sections, QStringLiteral("Print")));
    a.flag(QStringLiteral("UseBlackAndWhit"), p.useBlackAndWhitePrint);
    a.flag(QStringLiteral("outlinebox"), p.outlineBoxes);
    a.number(QStringLiteral("LineWidth"), p.lineWidth);
    a.flag(QStringLiteral("PrintAstakaA4"), p.printAshtakavargaA4);
    a.text(QStringLiteral("BgPicture"), p.backgroundPicturePath);
    a.text(QStringLiteral("HdPicture"), p.headerPicturePath);
    a.text(QStringLiteral("FtPicture"), p.footerPicturePath);
    // Unlike the other readers, this one gives a value for any text present, so an unknown word
    // sets mode 0 and does not keep the default.
    a.set(&Importer::tryGetFooterMode, QStringLiteral("PrintFooter"), p.footerMode);
    a.text(QStringLiteral("Title"), p.title);
    a.text(QStringLiteral("SubTitle"), p.subTitle);
    a.flag(QStringLiteral("Address"), p.includeAddress);
    a.integer(QStringLiteral("DasaPrintMethod"), p.dasaPrintMethod);
    a.flag(QStringLiteral("ShowVim"), p.showVimsottariDasa);
    a.flag(QStringLiteral("ShowYogini"), p.showYoginiDasa);
    a.integer(QStringLiteral("Vim"), p.vimsottariDurationYears);
    a.integer(QStringLiteral("Yogini"), p.yoginiDurationYears);
    a.flag(QStringLiteral("DasaStartDate"), p.includePreBirthDasaStartDate);
    // The default list sets how many names are read; further entries are ignored. Keys count from
    // 1, so element 0 takes PL1 and PS1.
    for (qsizetype i = 0; i < p.planetPrintNames.size(); ++i) {
        PlanetPrintNameSettings& names = p.planetPrintNames[i];
        a.text(QStringLiteral("PL%1").arg(i + 1), names.longName);
        a.text(QStringLiteral("PS%1").arg(i + 1), names.shortName);
    }
    Applier charts(section(sections, QStringLiteral("Vargas")));
    Applier parivritti(section(sections, QStringLiteral("Vargas_Pari")));
    // Slot keys count from 0, unlike the planet names. One slot takes its chart and its parivritti
    // index from the same key in two sections.
    for (qsizetype i = 0; i < p.divisionalPrintSlots.size(); ++i) {
        DivisionalPrintSlotSettings& slot = p.divisionalPrintSlots[i];
        charts.integer(QString::number(i), slot.chartSelectionValue);
        parivritti.integer(QString::number(i), slot.parivrittiIndex);
    }
    return a.applied() || charts.applied() || parivritti.applied();
}

// An entry present but empty replaces the default with empty text; an absent one leaves it.
bool applyProfile(const ValueMap& values, ProfileTextSettings& t) {
    Applier a(values);
    a.text(QStringLiteral("t1"), t.addressLine1);
    a.text(QStringLiteral("t2"), t.addressLine2);
    a.text(QStringLiteral("t3"), t.addressLine3);
    a.text(QStringLiteral("t4"), t.addressLine4);
    a.text(QStringLiteral("t5"), t.addressLine5);
    a.text(QStringLiteral("Head1"), t.headerLine1);
    a.text(QStringLiteral("Head2"), t.headerLine2);
    a.text(QStringLiteral("Foot"), t.footerText);
    return a.applied();
}

} // namespace

bool LegacyHoroscopeSettingsImporter::tryCreateFromSections(const SectionMap& sections,
                                                            HoroscopeSettings& settings) {
    // Whatever the caller had in `settings` is lost, even when the result is false; the object
    // then holds plain defaults.
    settings = HoroscopeSettings{};
    const ValueMap& setting = section(sections, QStringLiteral("Setting"));
    // The results are merged with |= because it evaluates its right side every time. With || the
    // groups after the first success would be skipped.
    bool applied = applyCalculation(setting, settings.calculation);
    applied |= applyAyanamsa(section(sections, QStringLiteral("set")),
                             section(sections, QStringLiteral("Ayanamsaya")), settings.ayanamsa);
    applied |= applyDisplay(section(sections, QStringLiteral("DSetting")), settings.displayCharts);
    applied |= applyLocation(setting, settings.locationTime);
    applied |= applyPrint(sections, settings.printExport);
    applied |= applyProfile(section(sections, QStringLiteral("General")), settings.profileText);
    return applied;
}

std::optional<QString> LegacyHoroscopeSettingsImporter::tryGetString(const ValueMap& values,
                                                                     const QString& name) {
    const auto found = values.find(name);
    // A key may be present without a value; that counts as missing.
    if (found == values.end() || !found->second)
        return std::nullopt;
    // A present empty value stays an empty text, never Qt's null string, which the settings file drops.
    return found->second->isNull() ? QStringLiteral("") : *found->second;
}

// "1,234.5" gives 1234.5 and ".5" gives 0.5. A comma is dropped and never read as a decimal point,
// so "12,5" gives 125.
std::optional<double> LegacyHoroscopeSettingsImporter::tryGetDouble(const ValueMap& values,
                                                                    const QString& name) {
    const auto text = tryGetString(values, name);
    if (!text)
        return std::nullopt;
    // Group separators may stand anywhere among the whole digits, never after the decimal point.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([+-]?)([0-9,]*)(\.[0-9]*)?([eE][+-]?[0-9]+)?\s*$)"));
    const auto match = pattern.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    whole.remove(QLatin1Char(','));
    const QString fraction = match.captured(3);
    // The pattern lets every part be absent, so text without a digit in its mantissa, such as "",
    // "," or ".", is turned away here.
    if (whole.isEmpty() && fraction.size() < 2)
        return std::nullopt;
    bool ok = false;
    const double value =
        (match.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + fraction + match.captured(4))
            .toDouble(&ok);
    // An exponent too large for a double, as in "1e999", ends here, so no infinity reaches the
    // settings.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Tries the words first, then a whole number, where any value but 0 is true: "-1" gives true.
// Other text, such as "yes" or "1.0", gives none and leaves the default.
std::optional<bool> LegacyHoroscopeSettingsImporter::tryGetBool(const ValueMap& values, const QString& name) {
    const auto text = tryGetString(values, name);
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = parseInt32(trimmed))
        return *number != 0;
    return std::nullopt;
}

std::optional<int> LegacyHoroscopeSettingsImporter::tryGetInt(const ValueMap& values, const QString& name) {
    const auto text = tryGetString(values, name);
    return text ? parseInt32(*text) : std::nullopt;
}

// The number holds red in its lowest byte, then green, then blue, so the bytes are written out
// from the low end: 255 gives "#FF0000" and 16711680 gives "#0000FF". The top byte is ignored.
std::optional<QString> LegacyHoroscopeSettingsImporter::tryGetOleColor(const ValueMap& values,
                                                                       const QString& name) {
    const auto value = tryGetInt(values, name);
    if (!value)
        return std::nullopt;
    // Unsigned, so that the shifts below bring in zeros for a negative number as well.
    const auto bits = static_cast<quint32>(*value);
    // Pads to two digits, so 5 becomes "05" and the text keeps its length of seven characters.
    const auto hex = [](quint32 part) {
        return QStringLiteral("%1").arg(part & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return QLatin1Char('#') + hex(bits) + hex(bits >> 8) + hex(bits >> 16);
}

// Case does not matter but blanks do: the text is not trimmed, so "Address" gives 1 and " Address"
// gives 0. Only a missing entry gives none.
std::optional<int> LegacyHoroscopeSettingsImporter::tryGetFooterMode(const ValueMap& values,
                                                                     const QString& name) {
    const auto text = tryGetString(values, name);
    if (!text)
        return std::nullopt;
    const QString mode = text->toUpper();
    if (mode == QLatin1String("ADDRESS"))
        return 1;
    if (mode == QLatin1String("PICTURE"))
        return 2;
    return 0;
}

} // namespace nv
