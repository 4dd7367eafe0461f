#include "Services/Horoscope/HoroscopeChartSession.h"

#include "Core/Async/FailureText.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"

namespace nv {

namespace {

QCoro::Task<void> completed() {
    co_return;
}

} // namespace

HoroscopeChartSession& HoroscopeChartSession::instance() {
    static HoroscopeChartSession session;
    return session;
}

HoroscopeChartSession::HoroscopeChartSession()
    : m_latestLoad(completed()) {
    Messenger::instance().subscribe<CalculateHoroscopeMessage>(this,
                                                               [this](const CalculateHoroscopeMessage& m) {
                                                                   if (m.request)
                                                                       startLoad(*m.request, m.metadata);
                                                               });

    // The stores raise their events on whatever thread finished the fetch; the messages are always
    // sent from this object's (the UI) thread.
    VargaStoreEvents& store = VargaStore::events();
    connect(
        &store, &VargaStoreEvents::loaded, this,
        [this](std::shared_ptr<const ChartDto> chart) {
            QMetaObject::invokeMethod(
                this, [chart] { Messenger::instance().send(VargaLoadedMessage{chart}); },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    connect(
        &store, &VargaStoreEvents::failed, this,
        [this](QString text) {
            QMetaObject::invokeMethod(
                this, [text] { Messenger::instance().send(UpdateStatusBarMessage{text}); },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &HoroscopeChartSession::reloadNatalChart);
}

void HoroscopeChartSession::startLoad(TathKalaCalculationRequest request, Metadata metadata) {
    m_latestLoad = loadAsync(std::move(request), std::move(metadata));
}

// The server writes texts of the chart in the interface language, so a new language needs the chart
// again (the gateway's cache is keyed by culture too).
void HoroscopeChartSession::reloadNatalChart() {
    if (const auto request = CalculationBoundary::natalRequest())
        startLoad(*request, CalculationBoundary::natalMetadata());
}

QCoro::Task<void> HoroscopeChartSession::loadAsync(TathKalaCalculationRequest request, Metadata metadata) {
    auto natal = std::make_shared<TathKalaCalculationRequest>(std::move(request));
    natal->isNatal = true;

    if (m_latestSource)
        m_latestSource->cancel();
    const auto source = std::make_shared<CancellationSource>();
    m_latestSource = source;
    setCalculating(true);

    std::shared_ptr<const TathKalaCalculationResult> result;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        const auto settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
        result = co_await service->calculateChartAsync(*natal, settings, source->token());
        if (!result || !result->tathKalaChart)
            throw std::runtime_error(
                ICalcService::noResultMessage(QStringLiteral("/api/v1/chart")).toStdString());
    } catch (...) {
        failure = std::current_exception();
    }

    // A superseded load leaves the flag to the newer one.
    if (source == m_latestSource)
        setCalculating(false);
    if (failure) {
        if (!FailureText::isCancellation(failure))
            Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
                QStringLiteral("NvString.Main.Status.CalculationFailed"), FailureText::of(failure))});
        co_return;
    }
    // The answer may have been on its way (or come from the cache) when a newer request arrived.
    if (source->isCancellationRequested())
        co_return;

    const std::shared_ptr<const TathKalaCalculationRequest> stored = natal;
    // Asked for without a person's data, it is the chart of the present moment the program starts with.
    const bool ofTheMoment = !metadata;
    CalculationBoundary::setCurrentChart(stored, metadata, result);
    if (ofTheMoment)
        CalculationBoundary::setMomentResult(result);
    Messenger::instance().send(ChartCalculatedMessage{stored, metadata, result});
}

void HoroscopeChartSession::setCalculating(bool value) {
    if (m_isCalculating == value)
        return;
    emit propertyChanging(QStringLiteral("IsCalculating"));
    m_isCalculating = value;
    emit propertyChanged(QStringLiteral("IsCalculating"));
    emit isCalculatingChanged();
}

} // namespace nv
