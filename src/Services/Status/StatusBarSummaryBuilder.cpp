/*
 * Builds the two texts of the status bar: a line naming the active module or tab with what it
 * shows, and a summary of the settings that apply there. Both are chosen from the
 * StatusBarContext: buildTabLine hands every module but the horoscope to moduleLine, while
 * buildSummary picks by module first and by tab second. The smaller methods turn an ayanamsa, a
 * place or a time zone into text for the summary. No state is kept between calls, and labels are
 * looked up anew each time.
 */
#include "Services/Status/StatusBarSummaryBuilder.h"

#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Localization/LocationText.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nv {

namespace {

const QString separator = QStringLiteral(": ");

QString L(const QString& key) {
    return LocalizationService::getString(key);
}

// None, empty and white space all count as blank, so a line never ends in a separator with nothing
// visible after it.
bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

QString moduleLine(const StatusBarContext& c) {
    const QString title = L(StatusBarSummaryBuilder::moduleKey(c.module));
    // Gives the title with the text, or with the localized subtitle when the text is blank.
    const auto orSubtitle = [&](const std::optional<QString>& text, const char* subtitleKey) {
        return title + separator + (isBlank(text) ? L(QString::fromLatin1(subtitleKey)) : *text);
    };
    switch (c.module) {
    case AppModule::Marriage: {
        // The subtitle stands in only when both names are blank. With one known, a dash marks the
        // other, as in "title: Anna & —".
        if (isBlank(c.girlName) && isBlank(c.boyName))
            return title + separator + L(QStringLiteral("NvString.Module.Marriage.Subtitle"));
        const QString dash = QStringLiteral("—");
        return title + separator + (isBlank(c.girlName) ? dash : *c.girlName) + QStringLiteral(" & ") +
               (isBlank(c.boyName) ? dash : *c.boyName);
    }
    case AppModule::Litha:
        return orSubtitle(c.lithaModeName, "NvString.Module.Litha.Subtitle");
    // The summary line of these two modules is their subtitle already: the line above does not repeat it.
    case AppModule::Vastu:
        return isBlank(c.vastuSummary) ? title : title + separator + *c.vastuSummary;
    case AppModule::SoundYoni:
        return isBlank(c.soundYoniSummary) ? title : title + separator + *c.soundYoniSummary;
    // buildTabLine handles this module itself; the case keeps the switch complete and gives the
    // bare title.
    case AppModule::Horoscope:
        break;
    }
    return title;
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a module added
// later. The last return serves values outside the enum.
QString StatusBarSummaryBuilder::moduleKey(AppModule module) {
    switch (module) {
    case AppModule::Horoscope:
        return QStringLiteral("NvString.Module.Horoscope");
    case AppModule::Marriage:
        return QStringLiteral("NvString.Module.Marriage");
    case AppModule::Litha:
        return QStringLiteral("NvString.Module.Litha");
    case AppModule::Vastu:
        return QStringLiteral("NvString.Module.Vastu");
    case AppModule::SoundYoni:
        return QStringLiteral("NvString.Module.SoundYoni");
    }
    return QStringLiteral("NvString.Module.Horoscope");
}

QString StatusBarSummaryBuilder::tabKey(AppTab tab) {
    // The enum's numeric value is the index, so this order must match AppTab: value 6 gives
    // "NvString.Tab.Kp". A new tab needs its key at the same position; a value outside the list
    // falls back to the first key.
    static const QStringList keys{
        QStringLiteral("NvString.Tab.Main"),      QStringLiteral("NvString.Tab.TathKala"),
        QStringLiteral("NvString.Tab.House"),     QStringLiteral("NvString.Tab.Ashtaka"),
        QStringLiteral("NvString.Tab.Charts"),    QStringLiteral("NvString.Tab.Graphs"),
        QStringLiteral("NvString.Tab.Kp"),        QStringLiteral("NvString.Tab.Predictions"),
        QStringLiteral("NvString.Tab.Sripati"),   QStringLiteral("NvString.Tab.Aspects"),
        QStringLiteral("NvString.Tab.Astronomy"),
    };
    const int index = static_cast<int>(tab);
    return index >= 0 && index < keys.size() ? keys.at(index) : keys.first();
}

QString StatusBarSummaryBuilder::buildTabLine(const StatusBarContext& c) {
    if (c.module != AppModule::Horoscope)
        return moduleLine(c);
    const QString title = L(tabKey(c.tab));
    // The KP sections come before the general cases because their own time replaces the chart's.
    // The optionals are tested before they are read; if the number or time is absent, control
    // falls through to the chart line below.
    if (c.tab == AppTab::Kp && c.kpSection == 1 && c.horaryNumber && c.sectionTime)
        return title + separator +
               LocalizationService::format(QStringLiteral("NvString.Runtime.HoraryLine"), *c.horaryNumber,
                                           LocalizedDateFormatter::formatDateTime(*c.sectionTime));
    if (c.tab == AppTab::Kp && c.kpSection == 2 && c.sectionTime)
        return title + separator +
               LocalizationService::format(QStringLiteral("NvString.Runtime.GocharaLine"),
                                           LocalizedDateFormatter::formatDateTime(*c.sectionTime));
    // Tested whatever the tab is and ahead of the chart time, so the context must set this flag
    // only while the wheel is what the user sees.
    if (c.isMagicWheel)
        return title + separator + L(QStringLiteral("NvString.Graphs.ViewMode.MagicWheel"));
    if (c.chartTime) {
        // A named chart reads "name · time"; a blank name leaves the time alone, without the dot.
        const QString name = isBlank(c.chartName) ? QString() : *c.chartName + QStringLiteral(" · ");
        return title + separator + name + LocalizedDateFormatter::formatDateTime(*c.chartTime);
    }
    return title + separator + L(QStringLiteral("NvString.Runtime.NoChart"));
}

// Each case lists the parts in display order, and they are joined at the end. Cases with a
// ready-made text return it directly.
QString StatusBarSummaryBuilder::buildSummary(const HoroscopeSettings& settings, const StatusBarContext& c) {
    const CalculationSettings& calculation = settings.calculation;
    const auto bhava = [](int id) {
        return HoroscopeSettingsOptions::getLabel(HoroscopeSettingsOptions::bhavaSystem(), id, 0);
    };
    const QString ayanamsa = standardAyanamsa(settings);
    const QString nodes = HoroscopeSettingsRuntime::getNodeModeName(calculation);
    QStringList parts;
    switch (c.module) {
    case AppModule::Marriage:
        parts = {ayanamsa, bhava(calculation.bhavaSystemId), nodes};
        break;
    case AppModule::Litha:
        parts = {ayanamsa, nodes, place(settings.locationTime)};
        break;
    case AppModule::Vastu:
        // This subtitle is the whole summary, which is why moduleLine leaves it out when it has
        // nothing to show.
        return L(QStringLiteral("NvString.Module.Vastu.Subtitle"));
    case AppModule::SoundYoni:
        return L(QStringLiteral("NvString.Module.SoundYoni.Subtitle"));
    case AppModule::Horoscope:
        switch (c.tab) {
        case AppTab::TathKala:
            parts = {ayanamsa, bhava(calculation.bhavaSystemId), nodes, place(settings.locationTime)};
            break;
        case AppTab::HouseChart:
            parts = {ayanamsa, bhava(calculation.bhavaSystemId),
                     L(calculation.startHousesFromMidpoint ? QStringLiteral("NvString.Runtime.CuspIsMidpoint")
                                                           : QStringLiteral("NvString.Runtime.CuspIsStart")),
                     nodes};
            break;
        case AppTab::Graphs:
            // The third part depends on the view: the wheel shows a time zone, its own if the
            // context has one and otherwise the location's, while the other graphs show the planet
            // position mode.
            parts = {ayanamsa, nodes,
                     c.isMagicWheel
                         ? timeZone(c.magicWheelTimeZone.value_or(
                               HoroscopeSettingsRuntime::getTimeZoneDifference(settings.locationTime)))
                         : HoroscopeSettingsRuntime::getPlanetPositionModeName(calculation)};
            break;
        case AppTab::Kp: {
            static const QStringList aspectRules{QStringLiteral("NvString.Runtime.KpAspect.Vb6"),
                                                 QStringLiteral("NvString.Runtime.KpAspect.SignToSign"),
                                                 QStringLiteral("NvString.Runtime.KpAspect.HouseToHouse")};
            const AyanamsaSettings& a = settings.ayanamsa;
            // KP has its own ayanamsa fields, so the standard one computed above is not used here.
            // The house system is fixed at id 0 and does not follow bhavaSystemId.
            parts = {LocalizationService::format(
                         QStringLiteral("NvString.Runtime.KpAyanamsa"),
                         ayanamsaName(a.kpMethod, a.kpSign, a.kpDegrees, a.kpMinutes, a.kpSeconds)),
                     bhava(0), nodes,
                     L(aspectRules.at(std::clamp(calculation.kpSignificatorAspectRule, 0, 2)))};
            if (c.kpSection == 1)
                parts << place(c.horaryLocation.value_or(settings.locationTime));
            else if (c.kpSection == 2)
                parts << place(settings.locationTime);
            break;
        }
        case AppTab::Sripati:
            // The house system is fixed at id 2 here, whatever bhavaSystemId the settings hold.
            parts = {ayanamsa, bhava(2), nodes};
            break;
        // Tabs without a case of their own share the general runtime summary.
        default:
            return HoroscopeSettingsRuntime::buildRuntimeSummary(settings);
        }
        break;
    }
    // A module value outside the enum matches no case, leaves the list empty and so gives an empty
    // text.
    return parts.join(QStringLiteral(" | "));
}

QString StatusBarSummaryBuilder::standardAyanamsa(const HoroscopeSettings& settings) {
    const AyanamsaSettings& a = settings.ayanamsa;
    return ayanamsaName(a.standardMethod, a.standardSign, a.standardDegrees, a.standardMinutes,
                        a.standardSeconds);
}

QString StatusBarSummaryBuilder::ayanamsaName(int method, int sign, double degrees, double minutes,
                                              double seconds) {
    return HoroscopeSettingsOptions::getAyanamsaName(method, sign, degrees, minutes, seconds);
}

// The coordinates are always shown; a name that is not blank goes in front of them, as "name
// (coordinates)". The localized pattern then combines this with the time zone.
QString StatusBarSummaryBuilder::place(const QString& placeName, double latitude, double longitude,
                                       double timeZoneHours) {
    QString coordinates = LocationText::formatLocation(latitude, longitude);
    if (!placeName.trimmed().isEmpty())
        coordinates = placeName + QStringLiteral(" (") + coordinates + QLatin1Char(')');
    return LocalizationService::format(QStringLiteral("NvString.Runtime.Place"), coordinates,
                                       timeZone(timeZoneHours));
}

// A missing place name becomes an empty text, which the overload above shows as coordinates alone.
// The coordinates are the location's tathKala ones.
QString StatusBarSummaryBuilder::place(const LocationTimeSettings& location) {
    return place(location.placeName.value_or(QString()), location.tathKalaLatitude(),
                 location.tathKalaLongitude(), HoroscopeSettingsRuntime::getTimeZoneDifference(location));
}

QString StatusBarSummaryBuilder::timeZone(double hours) {
    // Must come before the cast below, since converting a value that is not a number to an integer
    // is undefined.
    if (std::isnan(hours))
        throw std::invalid_argument("The time-zone difference is not a number.");
    // Through whole ticks of 100 ns, as a time span would hold it, so 5.5 is exactly 5:30.
    const auto ticks = static_cast<long long>(std::abs(hours) * 36'000'000'000.0);
    // Whole-number division drops any seconds. For 5.5 hours, 198,000,000,000 ticks give 330
    // minutes, shown as "GMT+5:30".
    const long long totalMinutes = ticks / 600'000'000LL;
    // The sign comes from `hours` because the ticks were taken from its absolute value; dividing a
    // negative count would put a minus on the minutes as well. So -3.5 gives 210 minutes and
    // "GMT−3:30". Minutes are padded to two digits and hours are not: 5 gives "GMT+5:00".
    return QStringLiteral("GMT%1%2:%3")
        .arg(hours < 0 ? QStringLiteral("−") : QStringLiteral("+"))
        .arg(totalMinutes / 60)
        .arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace nv
