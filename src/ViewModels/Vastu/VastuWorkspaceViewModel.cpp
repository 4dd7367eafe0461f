/*
 * Turns the inputs of a Vastu reading into a server request and publishes the reply. The setters
 * drop an unchanged value, otherwise store the new one, call `recalculate` and then announce the
 * change. `recalculate` snapshots the fields through `buildRequest` and hands the request to
 * `m_run`, whose reply arrives later in `setResult`. A change of type acts through the inches, and
 * the active chart's Moon acts through the nakshatra setter, so both end in the same request path.
 */
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kit/Command.h"

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

const QString vastuPath = QStringLiteral("/api/v1/vastu");
constexpr int nakshatraCount = 27;

} // namespace

VastuWorkspaceViewModel::VastuWorkspaceViewModel(QObject* parent)
    : ViewModelBase(parent) {
    rebuildNakshatraNames();
    recalculate();
    // The server writes the reading in the language of the request, so a switch asks again.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // Rebuilding the names emits `nakshatraNamesChanged`, and a handler may write another
        // index back while the list is replaced; the saved index undoes that.
        const int index = m_ownerNakshatraIndex;
        rebuildNakshatraNames();
        setOwnerNakshatraIndex(index);
        // Needed even after the setter above, which returns early when the index is still the
        // same.
        recalculate();
    });
}

void VastuWorkspaceViewModel::setVaduRiyanaTypeIndex(int value) {
    if (m_vaduRiyanaTypeIndex == value)
        return;
    emit propertyChanging(QStringLiteral("VaduRiyanaTypeIndex"));
    emit propertyChanging(QStringLiteral("IsCustomVaduRiyana"));
    m_vaduRiyanaTypeIndex = value;
    // Runs once the type is stored and before it is announced, so listeners to the type find the
    // matching inches already in place.
    onVaduRiyanaTypeIndexChanged(value);
    emit propertyChanged(QStringLiteral("VaduRiyanaTypeIndex"));
    emit propertyChanged(QStringLiteral("IsCustomVaduRiyana"));
    emit vaduRiyanaTypeIndexChanged();
}

void VastuWorkspaceViewModel::onVaduRiyanaTypeIndexChanged(int value) {
    if (value == 0)
        setVaduRiyanaInches(31.0);
    else if (value == 1)
        setVaduRiyanaInches(32.0);
    else if (value == 2 && (m_vaduRiyanaInches == 31.0 || m_vaduRiyanaInches == 32.0))
        setVaduRiyanaInches(18.5);
    recalculate();
}

// NaN never equals itself, so without the second test a repeated NaN would count as a change and
// start a new request every time. `name` must be Latin-1 text.
bool VastuWorkspaceViewModel::setDouble(double& field, double value, const char* name,
                                        void (VastuWorkspaceViewModel::*notify)()) {
    if (field == value || (std::isnan(field) && std::isnan(value)))
        return false;
    const QString property = QString::fromLatin1(name);
    emit propertyChanging(property);
    field = value;
    recalculate();
    emit propertyChanged(property);
    (this->*notify)();
    return true;
}

void VastuWorkspaceViewModel::setVaduRiyanaInches(double value) {
    setDouble(m_vaduRiyanaInches, value, "VaduRiyanaInches", &VastuWorkspaceViewModel::vaduRiyanaInchesChanged);
}

void VastuWorkspaceViewModel::setFloorAreaInput(double value) {
    setDouble(m_floorAreaInput, value, "FloorAreaInput", &VastuWorkspaceViewModel::floorAreaInputChanged);
}

void VastuWorkspaceViewModel::setAreaUnitIndex(int value) {
    if (m_areaUnitIndex == value)
        return;
    emit propertyChanging(QStringLiteral("AreaUnitIndex"));
    m_areaUnitIndex = value;
    recalculate();
    emit propertyChanged(QStringLiteral("AreaUnitIndex"));
    emit areaUnitIndexChanged();
}

void VastuWorkspaceViewModel::setOwnerNakshatraIndex(int value) {
    if (m_ownerNakshatraIndex == value)
        return;
    emit propertyChanging(QStringLiteral("OwnerNakshatraIndex"));
    m_ownerNakshatraIndex = value;
    recalculate();
    emit propertyChanged(QStringLiteral("OwnerNakshatraIndex"));
    emit ownerNakshatraIndexChanged();
}

void VastuWorkspaceViewModel::setResult(EkadasaVargaResult result) {
    // `m_result` is empty until the first reply, and an empty optional equals no value, so that
    // reply is always announced; a later equal one is silent.
    if (m_result == result)
        return;
    emit propertyChanging(QStringLiteral("Result"));
    m_result = std::move(result);
    emit propertyChanged(QStringLiteral("Result"));
    emit resultChanged();
}

VastuRequest VastuWorkspaceViewModel::buildRequest() const {
    VastuRequest request;
    request.floorArea = m_floorAreaInput;
    request.unit = static_cast<FloorAreaUnitType>(std::clamp(m_areaUnitIndex, 0, 2));
    request.vaduRiyanaInches = m_vaduRiyanaInches;
    // The index counts from 0, the request from 1: index 0 gives 1, 26 gives 27, and -1 is raised
    // to 1. The field itself keeps the raw index.
    request.ownerNakshatra = std::clamp(m_ownerNakshatraIndex + 1, 1, nakshatraCount);
    return request;
}

void VastuWorkspaceViewModel::recalculate() {
    const VastuRequest request = buildRequest();
    m_latest = m_run.start<EkadasaVargaResult>(
        this,
        [](const QString& failure) {
            return LocalizationService::format(QStringLiteral("NvString.Status.VastuFailed"), failure);
        },
        [request](ICalcService& service, CancellationToken token) {
            return service.postAsync<EkadasaVargaResult>(vastuPath, request, std::move(token));
        },
        [this](EkadasaVargaResult reply) { setResult(std::move(reply)); });
}

int VastuWorkspaceViewModel::nakshatraIndexOf(double longitude) {
    // `fmod` keeps the sign of its argument, hence the added turn and second reduction: -10
    // becomes 350, and 350 / 13.33 = 26.25 gives index 26.
    const double reduced = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    const double quotient = std::floor(reduced / (360.0 / nakshatraCount));
    // Guards against a quotient just below 27 being rounded up to 27.
    return std::clamp(static_cast<int>(quotient), 0, nakshatraCount - 1);
}

void VastuWorkspaceViewModel::syncNakshatraFromActiveChart() {
    const auto result = CalculationBoundary::currentResult();
    if (!result || !result->tathKalaChart || !result->tathKalaChart->planets)
        return;
    // The first "Mo" entry decides; without one the owner's nakshatra stays as it was.
    for (const PlanetPositionDto& planet : *result->tathKalaChart->planets) {
        if (planet.name == QStringLiteral("Mo")) {
            setOwnerNakshatraIndex(nakshatraIndexOf(planet.longitude));
            return;
        }
    }
}

void VastuWorkspaceViewModel::rebuildNakshatraNames() {
    m_nakshatraNames.clear();
    // Name n lands at list position n - 1, which is what `m_ownerNakshatraIndex` counts.
    for (int n = 1; n <= nakshatraCount; ++n)
        m_nakshatraNames << QStringLiteral("%1. %2").arg(n, 2, 10, QLatin1Char('0'))
                                .arg(LocalizationService::getNakshatraName(n));
    emit nakshatraNamesChanged();
}

// Created on first use and returned again afterwards; the view model is its parent and deletes it.
Command* VastuWorkspaceViewModel::recalculateCommand() {
    if (!m_recalculateCommand)
        m_recalculateCommand = new Command([this](const QVariant&) { recalculate(); }, {}, this);
    return m_recalculateCommand;
}

Command* VastuWorkspaceViewModel::syncNakshatraFromActiveChartCommand() {
    if (!m_syncCommand)
        m_syncCommand = new Command([this](const QVariant&) { syncNakshatraFromActiveChart(); }, {}, this);
    return m_syncCommand;
}

} // namespace nv::ui
