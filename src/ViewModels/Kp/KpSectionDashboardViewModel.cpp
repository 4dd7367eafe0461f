/*
 * Backs one section of the KP dashboard, where the section number selects the layout file and
 * whether the dasa widget is offered. Setters store chart data and texts and announce changes;
 * setInfo() turns a chart result into the info rows and the ruling strip, and fillPrintInput()
 * later copies the lists for printing. Layout presets are built here but handed out by signal.
 * When a dashboard is restored, createWidgetControl() first applies the stored lord levels and
 * then names the model for the view, while captureWidgetSettings() writes those levels back. Chart
 * brushes are recomputed on settings messages and on theme changes.
 */
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"

#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Printing/PrintDocumentInput.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Localization/LocationText.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

WidgetPlacement placed(DashboardWidgetType type, int row, int col, int rowSpan, int colSpan,
                       bool isProtected) {
    WidgetPlacement placement;
    placement.type = type;
    placement.row = row;
    placement.col = col;
    placement.rowSpan = rowSpan;
    placement.colSpan = colSpan;
    placement.isProtected = isProtected;
    return placement;
}

// Clears widgets and widget settings explicitly, so a preset starts from nothing whatever a
// default-constructed layout holds.
DashboardLayoutSettings emptyLayout() {
    DashboardLayoutSettings layout;
    layout.widgets.clear();
    layout.widgetSettings = {};
    return layout;
}

// Text that Qt cannot read as a colour gives the theme's ink brush instead of an invalid colour.
QBrush parseBrush(const QString& colorText) {
    const QColor color(colorText);
    return color.isValid() ? QBrush(color) : UiThemeManager::defaultChartInkBrush();
}

/// `moment` moved by `hours`, kept inside the range of dates.
DateTime shifted(const DateTime& moment, double hours) {
    // Working in double lets fractional hours through: -5.5 hours becomes -19800 seconds before it
    // is scaled to ticks.
    const double ticks = double(moment.ticks()) + hours * 3600.0 * double(DateTime::TicksPerSecond);
    // The bounds apply before the conversion back to an integer, so a shift to before tick 0 ends
    // at tick 0.
    const double bounded = std::clamp(ticks, 0.0, double(DateTime::MaxTicks));
    return DateTime(static_cast<std::int64_t>(std::llround(bounded)), moment.kind());
}

// Matched by position with the ruling planets in setInfo(), so the order here must follow the
// order in which the chart result lists them.
const char* const shortRoleKeys[] = {"NvString.Kp.Ruling.Short.Day", "NvString.Kp.Ruling.Short.MoonSign",
                                     "NvString.Kp.Ruling.Short.MoonStar", "NvString.Kp.Ruling.Short.AscSign",
                                     "NvString.Kp.Ruling.Short.AscStar"};

} // namespace

// The line, planet and lord brushes are copied from m_chartForeground, so the class must declare
// that member before them: members are initialized in declaration order. These values are
// placeholders until applyChartColors() runs in the body.
KpSectionDashboardViewModel::KpSectionDashboardViewModel(int section, QObject* parent)
    : DashboardViewModelBase(parent)
    , m_section(section)
    , m_chartForeground(UiThemeManager::defaultChartInkBrush())
    , m_chartLineBrush(m_chartForeground)
    , m_chartPlanetBrush(m_chartForeground)
    , m_chartLordBrush(m_chartForeground) {
    m_dasa = DasaInstanceViewModel::createFixedVimsottari(QStringLiteral("NvString.Kp.Dasa.ShortName"), this);
    applyChartColors(std::nullopt);
    // Edit mode counts among the inputs of ShowEmptyHint, next to the data flag and the hint text,
    // so its change announces the hint again.
    connect(this, &DashboardViewModelBase::editModeChanged, this, [this] { notifyShowEmptyHint(); });
    Messenger::instance().subscribe<HoroscopeSettingsChangedMessage>(
        this, [this](const HoroscopeSettingsChangedMessage& message) {
            // A message without settings leaves the present colours alone.
            if (!message.settings)
                return;
            // Remembered because a later theme change has to resolve the same user colours against
            // the new theme's defaults.
            m_displaySettings = message.settings->displayCharts;
            applyChartColors(m_displaySettings);
        });
    // Before any settings have arrived m_displaySettings is empty, and the theme's own defaults
    // are used.
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this,
            [this] { applyChartColors(m_displaySettings); });
}

KpSectionDashboardViewModel::~KpSectionDashboardViewModel() = default;

void KpSectionDashboardViewModel::setTitle(const QString& title) {
    setField(m_title, title, "Title", &KpSectionDashboardViewModel::titleChanged);
}

void KpSectionDashboardViewModel::setKpChart(std::optional<KpChartDto> chart) {
    setField(m_kpChart, std::move(chart), "KpChart", &KpSectionDashboardViewModel::chartChanged);
}

// Shares chartChanged with setKpChart(), so a view listening to that signal updates for either
// one.
void KpSectionDashboardViewModel::setAscendantName(const QString& name) {
    setField(m_ascendantName, name, "AscendantName", &KpSectionDashboardViewModel::chartChanged);
}

void KpSectionDashboardViewModel::setHasData(bool hasData) {
    // The hint is announced again only when setField reports that the flag really changed.
    if (setField(m_hasData, hasData, "HasData", &KpSectionDashboardViewModel::hasDataChanged))
        notifyShowEmptyHint();
}

void KpSectionDashboardViewModel::setEmptyHint(const QString& hint) {
    if (setField(m_emptyHint, hint, "EmptyHint", &KpSectionDashboardViewModel::emptyHintChanged))
        notifyShowEmptyHint();
}

void KpSectionDashboardViewModel::notifyShowEmptyHint() {
    notifyChanged("ShowEmptyHint");
    emit showEmptyHintChanged();
}

// Stores a level count that is either 6 or 3: 6 stays, and anything else, such as 4 or 0, becomes
// 3. The two derived properties are named by the caller because the Bhava and Graha tables share
// this code.
void KpSectionDashboardViewModel::setLevels(int& field, int levels, const char* name, const char* six,
                                            const char* three,
                                            void (KpSectionDashboardViewModel::*notify)()) {
    // No signal is passed to setField, so the Qt signal can go out last, after both derived
    // properties have been announced.
    if (!setField(field, levels == 6 ? 6 : 3, name))
        return;
    notifyChanged(six);
    notifyChanged(three);
    (this->*notify)();
}

void KpSectionDashboardViewModel::setBhavaLordLevels(int levels) {
    setLevels(m_bhavaLordLevels, levels, "BhavaLordLevels", "BhavaShowsSixLevels", "BhavaShowsThreeLevels",
              &KpSectionDashboardViewModel::bhavaLordLevelsChanged);
}

void KpSectionDashboardViewModel::setGrahaLordLevels(int levels) {
    setLevels(m_grahaLordLevels, levels, "GrahaLordLevels", "GrahaShowsSixLevels", "GrahaShowsThreeLevels",
              &KpSectionDashboardViewModel::grahaLordLevelsChanged);
}

void KpSectionDashboardViewModel::setStepUnitIndex(int index) {
    setField(m_stepUnitIndex, index, "StepUnitIndex", &KpSectionDashboardViewModel::stepUnitIndexChanged);
}

void KpSectionDashboardViewModel::setDateTimeText(const QString& text) {
    setField(m_dateTimeText, text, "DateTimeText", &KpSectionDashboardViewModel::dateTimeTextChanged);
}

// DateTimeText is not derived from this moment; whoever changes one must set the other too.
void KpSectionDashboardViewModel::setSectionDateTime(const DateTime& moment) {
    setField(m_sectionDateTime, moment, "SectionDateTime",
             &KpSectionDashboardViewModel::sectionDateTimeChanged);
}

void KpSectionDashboardViewModel::setLocationText(const QString& text) {
    setField(m_locationText, text, "LocationText", &KpSectionDashboardViewModel::locationTextChanged);
}

void KpSectionDashboardViewModel::setHoraryNumber(int number) {
    setField(m_horaryNumber, number, "HoraryNumber", &KpSectionDashboardViewModel::horaryNumberChanged);
}

// Without a callback the command does nothing.
void KpSectionDashboardViewModel::now() {
    if (nowCallback)
        nowCallback();
}

// The layout is only requested here; whoever listens to the signal has to put it in place.
void KpSectionDashboardViewModel::applyViewPreset(KpViewPreset preset) {
    emit presetLayoutRequested(presetLayout(preset));
}

void KpSectionDashboardViewModel::applyChartColors(const std::optional<DisplayChartSettings>& display) {
    // Read again on each call, so the defaults belong to the theme that is current now.
    const ChartColorDefaults defaults = UiThemeManager::getChartDefaults(UiThemeManager::current().id);
    // These stay empty when there are no display settings, which leaves resolveChartColor with the
    // theme default alone.
    std::optional<QString> textColor;
    std::optional<QString> lineColor;
    std::optional<QString> planetColor;
    std::optional<QString> lordColor;
    if (display) {
        const ColorFontSettings& colors = display->colorsAndFonts;
        textColor = colors.textColor;
        lineColor = colors.lineColor;
        planetColor = colors.planetColor;
        lordColor = colors.planetLordColor;
    }
    m_chartForeground = parseBrush(UiThemeManager::resolveChartColor(textColor, defaults.textColor));
    // Lines take the theme's text colour as their default, while planets and lords have defaults
    // of their own.
    m_chartLineBrush = parseBrush(UiThemeManager::resolveChartColor(lineColor, defaults.textColor));
    m_chartPlanetBrush = parseBrush(UiThemeManager::resolveChartColor(planetColor, defaults.planetColor));
    m_chartLordBrush = parseBrush(UiThemeManager::resolveChartColor(lordColor, defaults.planetLordColor));
    // All four brushes are assigned before the first announcement, so a listener never reads a mix
    // of old and new colours.
    notifyChanged("ChartForeground");
    notifyChanged("ChartLineBrush");
    notifyChanged("ChartPlanetBrush");
    notifyChanged("ChartLordBrush");
    emit brushesChanged();
}

QString KpSectionDashboardViewModel::formatLocation(double latitude, double longitude) {
    return LocationText::formatLocation(latitude, longitude, LocationText::MinuteRounding::MinutesHalfToEven);
}

// Signs count from 1 in steps of 30 degrees: 95.5 / 30 is 3.18, floored to 3, so the sign is 4.
// The longitude must be from 0 to below 360, since 360 would give 13. The whole longitude, not the
// part within the sign, goes to formatDms.
QString KpSectionDashboardViewModel::formatSignDegree(double longitude) {
    const int sign = static_cast<int>(std::floor(longitude / 30.0)) + 1;
    return ChartMapper::getDefaultSignName(sign) + QLatin1Char(' ') +
           CalculationBoundary::formatDms(longitude);
}

// Builds both lists locally and swaps them in at the end. An empty result therefore clears the
// info rows and the strip, and a result without context still fills the strip if it has ruling
// planets.
void KpSectionDashboardViewModel::setInfo(const std::optional<KpChartResult>& result) {
    QList<KpInfoRow> rows;
    if (result && result->context) {
        const KpChartContext& context = *result->context;
        const auto add = [&rows](const char* key, const QString& value) { rows.append({text(key), value}); };
        // The same ascendant longitude is labelled by chart kind: the value of the KP number for a
        // horary chart, the natal lagna for a gochara chart. Other kinds skip both and start with
        // the local time.
        if (result->kind == KpChartKind::Horary) {
            add("NvString.Kp.Info.KpNumber", QString::number(result->kpNumber));
            add("NvString.Kp.Info.KpValue", formatSignDegree(result->ascendantLongitude));
        } else if (result->kind == KpChartKind::Gochara) {
            add("NvString.Kp.Info.NatalLagna", formatSignDegree(result->ascendantLongitude));
            // The transit lagna is optional, and its row is left out when the chart has none.
            if (context.transitLagna)
                add("NvString.Kp.Info.TransitLagna", formatSignDegree(*context.transitLagna));
        }
        // Local time less the zone gives GMT, and 15 degrees of longitude make one hour of local
        // mean time. At 12:00 with zone +5.5 and longitude 75, GMT is 06:30 and LMT is 06:30 plus
        // 5 hours, 11:30. East must be positive in both values.
        const DateTime gmt = shifted(context.localTime, -double(context.timeZoneHours));
        const DateTime lmt = shifted(gmt, double(context.longitude) / 15.0);
        add("NvString.Kp.Info.LocalTime", LocalizedDateFormatter::formatDateTime(context.localTime));
        add("NvString.Kp.Info.Gmt", LocalizedDateFormatter::formatDateTime(gmt));
        add("NvString.Kp.Info.Lmt", LocalizedDateFormatter::formatDateTime(lmt));
        add("NvString.Kp.Info.Location", formatLocation(context.latitude, context.longitude));
        add("NvString.Kp.Info.Ayanamsa",
            HoroscopeSettingsOptions::getStandardAyanamsaName(context.ayanamsaMethod));
        // The server casts every KP chart with Placidus cusps, whatever the settings choose.
        add("NvString.Kp.Info.Houses",
            HoroscopeSettingsOptions::getLabel(HoroscopeSettingsOptions::bhavaSystem(), 0, 0));
    }
    QList<KpRulingCell> cells;
    if (result && result->rulingPlanets) {
        const QList<KpRulingPlanetDto>& planets = *result->rulingPlanets;
        // Stops at the shorter of the two lists: three planets give three cells, and planets
        // beyond the fifth are not shown. A missing name or role becomes an empty string, so the
        // cell keeps its place.
        for (qsizetype i = 0; i < qsizetype(std::size(shortRoleKeys)) && i < planets.size(); ++i)
            cells.append({text(shortRoleKeys[i]), planets.at(i).planet.value_or(QString()),
                          planets.at(i).role.value_or(QString())});
    }
    // Both models are replaced before the announcements, so a listener that reads them back finds
    // rows and strip from the same result.
    m_infoRows.replace(std::move(rows));
    m_rulingStrip.replace(std::move(cells));
    notifyChanged("ShowRulingStrip");
    emit infoChanged();
}

// Returns false and leaves `input` untouched when there is no data; otherwise it overwrites the KP
// fields and the document type.
bool KpSectionDashboardViewModel::fillPrintInput(PrintDocumentInput& input) const {
    if (!m_hasData)
        return false;
    input.documentType = PrintDocumentType::Kp;
    input.kpTitle = m_title;
    input.kpBhavaRows = m_bhavaRows.items();
    input.kpGrahaRows = m_grahaRows.items();
    input.kpSignificators = m_significators.items();
    QList<QString> lines;
    for (const KpInfoRow& row : m_infoRows.items())
        lines.append(row.label + QStringLiteral(": ") + row.value);
    // The blank line and the heading appear only when planets follow. They come from
    // m_rulingPlanets with their own role texts, not from the short-labelled strip that setInfo()
    // fills.
    if (!m_rulingPlanets.isEmpty()) {
        lines.append(QString());
        lines.append(text("NvString.Kp.RulingPlanets"));
        for (const KpRulingPlanetDto& planet : m_rulingPlanets.items())
            lines.append(planet.role.value_or(QString()) + QStringLiteral(": ") +
                         planet.planet.value_or(QString()));
    }
    input.kpInfoLines = std::move(lines);
    return true;
}

// Section 1 is horary and 2 is gochara; any other number falls back to the birth layout.
QString KpSectionDashboardViewModel::layoutFileName(int section) {
    switch (section) {
    case 1:
        return DashboardLayoutFiles::kpHorary();
    case 2:
        return DashboardLayoutFiles::kpGochara();
    default:
        return DashboardLayoutFiles::kpBirth();
    }
}

// Two columns by three rows, with the chart as the one protected widget. The flag decides the last
// row: with the dasa, info and dasa stand side by side at height 0.85; without it, info spans both
// columns at height 0.3, so no cell stays empty.
DashboardLayoutSettings KpSectionDashboardViewModel::mainPresetLayout(bool withDasa) {
    using Type = DashboardWidgetType;
    DashboardLayoutSettings layout = emptyLayout();
    layout.columnWidthStars = {1.0, 1.0};
    layout.rowHeightStars = {1.0, 1.0, withDasa ? 0.85 : 0.3};
    layout.widgets = {placed(Type::KpChart, 0, 0, 1, 1, true), placed(Type::KpBhavaGrid, 0, 1, 1, 1, false),
                      placed(Type::KpGrahaGrid, 1, 0, 1, 1, false),
                      placed(Type::KpSignificators, 1, 1, 1, 1, false),
                      placed(Type::KpInfo, 2, 0, 1, withDasa ? 1 : 2, false)};
    if (withDasa)
        layout.widgets.append(placed(Type::KpDasa, 2, 1, 1, 1, false));
    return layout;
}

// Each narrow preset returns its own grid, and the sizes listed must match the rows and columns
// its widgets use. Tables and Significators contain no chart and no protected widget.
DashboardLayoutSettings KpSectionDashboardViewModel::presetLayout(KpViewPreset preset) const {
    using Type = DashboardWidgetType;
    DashboardLayoutSettings layout = emptyLayout();
    switch (preset) {
    case KpViewPreset::Chart:
        layout.columnWidthStars = {3.0, 1.0};
        layout.rowHeightStars = {1.0};
        layout.widgets = {placed(Type::KpChart, 0, 0, 1, 1, true), placed(Type::KpInfo, 0, 1, 1, 1, false)};
        return layout;
    case KpViewPreset::Tables:
        layout.columnWidthStars = {1.0};
        layout.rowHeightStars = {1.0, 1.1};
        layout.widgets = {placed(Type::KpBhavaGrid, 0, 0, 1, 1, false),
                          placed(Type::KpGrahaGrid, 1, 0, 1, 1, false)};
        return layout;
    case KpViewPreset::Significators:
        layout.columnWidthStars = {1.0};
        layout.rowHeightStars = {1.0};
        layout.widgets = {placed(Type::KpSignificators, 0, 0, 1, 1, false)};
        return layout;
    case KpViewPreset::Main:
        break;
    }
    // Reached by Main and also by a number outside the enum, which the cast in
    // applyViewPresetCommand() lets through.
    return defaultLayout();
}

QList<DashboardWidgetType> KpSectionDashboardViewModel::supportedWidgetTypes() const {
    using Type = DashboardWidgetType;
    QList<DashboardWidgetType> types{Type::KpChart,     Type::KpInfo,      Type::KpRulingPlanets,
                                     Type::KpBhavaGrid, Type::KpGrahaGrid, Type::KpSignificators};
    // Section 2, the gochara section, offers no dasa widget.
    if (m_section != 2)
        types.append(Type::KpDasa);
    return types;
}

// Applies the stored level count of a Bhava or Graha table. Other widget types return at once, and
// a missing entry or an entry without levels leaves the present count as it is.
void KpSectionDashboardViewModel::restoreLordLevels(const WidgetPlacement& placement,
                                                    const WidgetSettingsMap& settings) {
    if (placement.type != DashboardWidgetType::KpBhavaGrid &&
        placement.type != DashboardWidgetType::KpGrahaGrid)
        return;
    const std::shared_ptr<WidgetSettings> stored =
        settings.value(DashboardLayoutSettings::settingsKey(placement.id));
    if (!stored || !stored->kpLordLevels)
        return;
    // Going through the setters limits a stored value to 6 or 3 and notifies the views. There is
    // one count per kind of table, so with two Bhava grids the one restored last decides for both.
    if (placement.type == DashboardWidgetType::KpBhavaGrid)
        setBhavaLordLevels(*stored->kpLordLevels);
    else
        setGrahaLordLevels(*stored->kpLordLevels);
}

DashboardWidgetRequest KpSectionDashboardViewModel::createWidgetControl(const WidgetPlacement& placement,
                                                                        const WidgetSettingsMap& settings) {
    // Done before the request is returned, so a view built from it already finds the restored
    // levels.
    restoreLordLevels(placement, settings);
    DashboardWidgetRequest request;
    request.type = placement.type;
    switch (placement.type) {
    case DashboardWidgetType::KpChart:
    case DashboardWidgetType::KpBhavaGrid:
    case DashboardWidgetType::KpGrahaGrid:
    case DashboardWidgetType::KpRulingPlanets:
    case DashboardWidgetType::KpSignificators:
    case DashboardWidgetType::KpInfo:
        // These widgets share this object as their model, so a change made through one shows in
        // the others.
        request.model = this;
        break;
    case DashboardWidgetType::KpDasa:
        // The dasa widget works on its own view model, created once in the constructor, so placing
        // it again keeps the same instance.
        request.model = m_dasa;
        break;
    default:
        // A type this dashboard does not know gets its name as text, and no model is assigned.
        request.fallbackText = dashboardWidgetTypeName(placement.type);
        break;
    }
    return request;
}

// The counterpart of restoreLordLevels(): stores the present counts under the same key, made from
// the placement's id.
void KpSectionDashboardViewModel::captureWidgetSettings(const QList<WidgetPlacement>& placements,
                                                        WidgetSettingsMap& target) {
    for (const WidgetPlacement& placement : placements) {
        const bool bhava = placement.type == DashboardWidgetType::KpBhavaGrid;
        if (!bhava && placement.type != DashboardWidgetType::KpGrahaGrid)
            continue;
        const QString key = DashboardLayoutSettings::settingsKey(placement.id);
        std::shared_ptr<WidgetSettings> entry = target.value(key);
        // An existing entry is reused so its other settings survive. The map holds shared
        // pointers, so the assignment below reaches the stored entry without a second insert.
        if (!entry) {
            entry = std::make_shared<WidgetSettings>();
            target.insertOrAssign(key, entry);
        }
        entry->kpLordLevels = bhava ? m_bhavaLordLevels : m_grahaLordLevels;
    }
}

// Creates the command on the first call and keeps it in the caller's slot. Later calls return that
// same object and discard the function passed in. The command has this object as parent, which
// deletes it and keeps the captured `this` valid for its lifetime.
Command* KpSectionDashboardViewModel::command(Command*& slot, std::function<void(const QVariant&)> execute) {
    if (!slot)
        slot = new Command(std::move(execute), {}, this);
    return slot;
}

Command* KpSectionDashboardViewModel::setBhavaLordLevelsCommand() {
    // A parameter that is not a number converts to 0, which setLevels() turns into three levels.
    return command(m_setBhavaLordLevels,
                   [this](const QVariant& levels) { setBhavaLordLevels(levels.toInt()); });
}

Command* KpSectionDashboardViewModel::setGrahaLordLevelsCommand() {
    return command(m_setGrahaLordLevels,
                   [this](const QVariant& levels) { setGrahaLordLevels(levels.toInt()); });
}

Command* KpSectionDashboardViewModel::nowCommand() {
    return command(m_now, [this](const QVariant&) { now(); });
}

Command* KpSectionDashboardViewModel::applyViewPresetCommand() {
    return command(m_applyViewPreset, [this](const QVariant& preset) {
        applyViewPreset(static_cast<KpViewPreset>(preset.toInt()));
    });
}

} // namespace nv::ui
