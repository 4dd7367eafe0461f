/*
 * Turns each calculated chart into the cusp table and the selected body of the house chart tab,
 * and runs that tab's dashboard. Results arrive through a message or, at construction, from the
 * calculation boundary, and both paths end in updateFromResults. Clicks are looked up in the grid
 * rows kept from the last result. Dashboard commands are created on first use and either change
 * the edit mode or text size here or raise a request signal for the layout work.
 */
#include "ViewModels/Horoscope/HouseChartViewModel.h"

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>

#include <cmath>

namespace nv::ui {

namespace {

QString text(const std::optional<QString>& value) {
    return value.value_or(QString());
}

} // namespace

HouseChartViewModel::HouseChartViewModel(QObject* parent)
    : IDashboardViewModel(parent) {
    auto& messenger = Messenger::instance();
    // A message without a result is ignored, so the previous chart stays on show.
    messenger.subscribe<ChartCalculatedMessage>(this, [this](const ChartCalculatedMessage& message) {
        if (message.result)
            updateFromResults(*message.result);
    });
    messenger.subscribe<FontScaleChangedMessage>(
        this, [this](const FontScaleChangedMessage& message) { receive(message); });
    // Charts calculated before this object subscribed sent their message too early for it, so the
    // current result is fetched once here.
    if (const auto result = CalculationBoundary::currentResult())
        updateFromResults(*result);
}

QString HouseChartViewModel::formatLon(double longitude) {
    // fmod keeps the sign of its first operand, so 360 is added and the remainder taken again to
    // land in 0 up to but not including 360: -10 becomes 350, and 360 becomes 0.
    const double a = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    // Signs are 30 degrees wide and counted from 1: 95.5 / 30 is 3.18, floored to 3, giving sign
    // 04; 350 gives sign 12.
    const int sign = static_cast<int>(std::floor(a / 30.0)) + 1;
    return QStringLiteral("%1-").arg(sign, 2, 10, QLatin1Char('0')) + CalculationBoundary::formatDegree(a);
}

// Lists missing from the result become empty ones, so nothing of the previous chart lingers. The
// cusp and planet changes are announced before the grid and cusp rows are replaced;
// cuspRowsChanged comes last, when all of them belong to the new chart.
void HouseChartViewModel::updateFromResults(const TathKalaCalculationResult& result) {
    const QList<HouseCuspDto> cusps = result.houseCusps.value_or(QList<HouseCuspDto>());
    const QList<PlanetPositionDto> planets =
        result.tathKalaChart ? result.tathKalaChart->planets.value_or(QList<PlanetPositionDto>())
                             : QList<PlanetPositionDto>();
    setField(m_houseCusps, cusps, "HouseCusps", &HouseChartViewModel::houseCuspsChanged);
    setField(m_planets, planets, "Planets", &HouseChartViewModel::planetsChanged);
    // Has no change signal of its own and must be replaced before the selection and the cusp rows,
    // which are both built from it.
    m_gridRows = result.gridRows.value_or(QList<TathKalaGridRowDto>());

    std::optional<TathKalaGridRowDto> ascendant;
    for (const TathKalaGridRowDto& row : std::as_const(m_gridRows)) {
        // Matches the planet field, whereas planetClicked matches planetCode. Without such a row
        // the selection is cleared rather than kept from the old chart.
        if (row.planet == QStringLiteral("La")) {
            ascendant = row;
            break;
        }
    }
    setSelectedPlanet(ascendant);

    QList<HouseCuspRow> rows;
    rows.reserve(cusps.size());
    for (const HouseCuspDto& cusp : cusps) {
        // Grid rows are compared by house as text, so the cusp number is converted first: cusp 4
        // collects the rows whose house is exactly "4". Bodies keep the grid order, and a house
        // without bodies still gets its row, with an empty text.
        const QString house = QString::number(cusp.houseNumber);
        QStringList bodies;
        for (const TathKalaGridRowDto& row : std::as_const(m_gridRows))
            if (row.house == house)
                bodies << text(row.planet);
        rows << HouseCuspRow{cusp.houseNumber,          formatLon(cusp.startLongitude),
                             formatLon(cusp.midLongitude), formatLon(cusp.endLongitude),
                             bodies.join(QLatin1Char(' ')), text(cusp.starLord),
                             text(cusp.subLord),            text(cusp.subSubLord)};
    }
    // Announced by hand around the assignment, so every result raises the change, even when the
    // rows come out the same.
    emit propertyChanging(QStringLiteral("CuspRows"));
    m_cuspRows = std::move(rows);
    notifyChanged("CuspRows");
    emit cuspRowsChanged();
}

// Selecting an equal row raises nothing. The name is derived from the row, so its change has to be
// announced along with it.
void HouseChartViewModel::setSelectedPlanet(std::optional<TathKalaGridRowDto> row) {
    if (!setField(m_selectedPlanet, std::move(row), "SelectedPlanet"))
        return;
    notifyChanged("SelectedPlanetName");
    emit selectedPlanetChanged();
}

std::optional<QString> HouseChartViewModel::selectedPlanetName() const {
    if (!m_selectedPlanet)
        return std::nullopt;
    return m_selectedPlanet->planetCode;
}

void HouseChartViewModel::planetClicked(const QString& code) {
    for (const TathKalaGridRowDto& row : std::as_const(m_gridRows)) {
        if (row.planetCode == code) {
            setSelectedPlanet(row);
            return;
        }
    }
    setSelectedPlanet(std::nullopt);
}

// ---- the dashboard ----

void HouseChartViewModel::setEditMode(bool value) {
    if (m_isEditMode == value)
        return;
    // Both announcements precede the assignment, so a listener can still read the old values. The
    // two properties are opposites of one field and must be announced together.
    emit propertyChanging(QStringLiteral("IsEditMode"));
    emit propertyChanging(QStringLiteral("IsNotEditMode"));
    m_isEditMode = value;
    notifyChanged("IsEditMode");
    notifyChanged("IsNotEditMode");
    emit editModeChanged();
}

// Choosing the current step again returns early and does not reapply the theme. Listeners hear of
// a new step before the theme is scaled.
void HouseChartViewModel::setFontScale(LayoutFontScale step) {
    if (!setField(m_fontScale, step, "FontScale"))
        return;
    notifyFontScale();
    if (QApplication* application = runningApplication())
        applyThemeScale(application, fontScaleValue(step));
}

// Assigns the field directly because setFontScale would also rescale the theme. It notifies even
// when the step is the same.
void HouseChartViewModel::syncFontScale(double value) {
    m_fontScale = fontScaleFromValue(value);
    notifyChanged("FontScale");
    notifyFontScale();
}

void HouseChartViewModel::receive(const FontScaleChangedMessage& message) {
    // Scales are doubles, so they are compared with a tolerance: against a current 1.0, 1.005 is
    // ignored and 1.1 is taken over.
    if (std::abs(fontScaleValue(m_fontScale) - message.scale) > 0.01)
        syncFontScale(message.scale);
}

// The five flags are all computed from m_fontScale, so any change of it must end here; a further
// step would need its own line.
void HouseChartViewModel::notifyFontScale() {
    notifyChanged("IsFontScaleExtraSmall");
    notifyChanged("IsFontScaleSmall");
    notifyChanged("IsFontScaleMedium");
    notifyChanged("IsFontScaleLarge");
    notifyChanged("IsFontScaleExtraLarge");
    emit fontScaleChanged();
}

QApplication* HouseChartViewModel::runningApplication() const {
    // The cast gives null both when no application object exists and when it is not a widgets
    // application, and setFontScale then skips the theme.
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

void HouseChartViewModel::applyThemeScale(QApplication* application, double scale) {
    UiThemeManager::apply(application, UiThemeManager::current().id, scale);
}

// The chart stays in the default column and the cusp table goes to column 1, matching the two
// column widths. Types placed here should also be listed in supportedWidgetTypes, or they get only
// a fallback text.
DashboardLayoutSettings HouseChartViewModel::defaultLayout() const {
    DashboardLayoutSettings layout;
    layout.fontScale = 1.0;
    layout.columnWidthStars = {1.5, 1.0};
    layout.rowHeightStars = {1.0};
    WidgetPlacement chart;
    chart.type = DashboardWidgetType::HouseChart;
    chart.isProtected = true;
    WidgetPlacement cusps;
    cusps.type = DashboardWidgetType::HouseCuspsGrid;
    cusps.col = 1;
    layout.widgets = {chart, cusps};
    return layout;
}

QList<DashboardWidgetType> HouseChartViewModel::supportedWidgetTypes() const {
    return {DashboardWidgetType::HouseChart, DashboardWidgetType::HouseCuspsGrid};
}

DashboardWidgetRequest HouseChartViewModel::createWidgetControl(const WidgetPlacement& placement,
                                                                const WidgetSettingsMap&) {
    DashboardWidgetRequest request;
    request.type = placement.type;
    if (supportedWidgetTypes().contains(placement.type)) {
        // Supported widgets share this view model as their model, so they all show the same chart
        // and selection. Other types get no model here, just their type name as text.
        request.model = this;
    } else {
        request.fallbackText = dashboardWidgetTypeName(placement.type);
        request.fallbackAlignment = {};
    }
    return request;
}

// The slot is a reference to the member that caches the command, so later calls return the same
// object and ignore the new function. The command is a child of this object, which deletes it.
Command* HouseChartViewModel::command(Command*& slot, std::function<void(const QVariant&)> execute) {
    if (!slot)
        slot = new Command(std::move(execute), {}, this);
    return slot;
}

Command* HouseChartViewModel::requestCommand(Command*& slot, void (IDashboardViewModel::*request)(),
                                             bool endsEditing) {
    // The signal pointer and the flag are captured by value because the function runs long after
    // this call has returned.
    return command(slot, [this, request, endsEditing](const QVariant&) {
        // Raised before edit mode ends, so directly connected slots still find the dashboard in
        // edit mode.
        emit(this->*request)();
        if (endsEditing)
            setEditMode(false);
    });
}

Command* HouseChartViewModel::planetClickedCommand() {
    return command(m_planetClickedCommand, [this](const QVariant& code) { planetClicked(code.toString()); });
}

Command* HouseChartViewModel::toggleEditModeCommand() {
    return command(m_toggleEditModeCommand, [this](const QVariant&) { setEditMode(!m_isEditMode); });
}

Command* HouseChartViewModel::setFontScaleCommand() {
    return command(m_setFontScaleCommand, [this](const QVariant& parameter) {
        // Accepts the step itself or its number: a variant holding the enum is read as such, and
        // anything else is converted to an integer first.
        setFontScale(parameter.metaType() == QMetaType::fromType<LayoutFontScale>()
                         ? parameter.value<LayoutFontScale>()
                         : static_cast<LayoutFontScale>(parameter.toInt()));
    });
}

Command* HouseChartViewModel::addRowCommand() {
    // The flag chooses the track: true adds a row, and addColumnCommand passes false.
    return addTrackCommand(m_addRowCommand, true);
}

Command* HouseChartViewModel::removeEmptyRowCommand() {
    // Removing an empty track is one step of an edit, so edit mode stays on; the save, discard and
    // reset commands pass true.
    return requestCommand(m_removeEmptyRowCommand, &IDashboardViewModel::removeEmptyRowRequested, false);
}

Command* HouseChartViewModel::addColumnCommand() {
    return addTrackCommand(m_addColumnCommand, false);
}

Command* HouseChartViewModel::removeEmptyColumnCommand() {
    return requestCommand(m_removeEmptyColumnCommand, &IDashboardViewModel::removeEmptyColumnRequested, false);
}

Command* HouseChartViewModel::saveLayoutCommand() {
    return requestCommand(m_saveLayoutCommand, &IDashboardViewModel::saveLayoutRequested, true);
}

Command* HouseChartViewModel::discardLayoutCommand() {
    return requestCommand(m_discardLayoutCommand, &IDashboardViewModel::discardLayoutRequested, true);
}

Command* HouseChartViewModel::resetLayoutCommand() {
    return requestCommand(m_resetLayoutCommand, &IDashboardViewModel::resetLayoutRequested, true);
}

} // namespace nv::ui
