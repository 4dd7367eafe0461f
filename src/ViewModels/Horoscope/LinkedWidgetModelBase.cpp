/*
 * Keeps a linked widget's model in step with the chart it follows. Both subscriptions end in the
 * subclass's `refreshTables`, one when tables arrive for the chart held, the other when the
 * followed chart widget changes division. `updateFromResult` must have supplied a chart before the
 * division message has any effect.
 */
#include "ViewModels/Horoscope/LinkedWidgetModelBase.h"

#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

namespace nv::ui {

LinkedWidgetModelBase::LinkedWidgetModelBase(WidgetModelHost* host, std::optional<QString> linkedChartId,
                                             QObject* parent)
    : ViewModelBase(parent)
    , m_host(host)
    , m_linkedChartId(std::move(linkedChartId)) {
    auto& messenger = Messenger::instance();
    messenger.subscribe<VargaLoadedMessage>(this, [this](const VargaLoadedMessage& m) {
        // Only the very chart object shown counts: an equal chart of another result is another chart.
        if (m.chart == VargaTablesStore::chartOf(m_result))
            guarded([this] { refreshTables(); });
    });
    messenger.subscribe<ChartDivisionChangedMessage>(this, [this](const ChartDivisionChangedMessage& m) {
        // With no chart held there are no tables to show, so the message is dropped.
        if (m_result && m.chartId == followedChartId())
            guarded([this] { refreshTables(); });
    });
}

QString LinkedWidgetModelBase::followedChartId() const {
    return m_linkedChartId.value_or(QStringLiteral("primary"));
}

void LinkedWidgetModelBase::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        // Only exceptions derived from `std::exception` become a status text; others pass on to
        // the caller.
        Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
            QStringLiteral("NvString.Status.Error"), QString::fromUtf8(e.what()))});
    }
}

} // namespace nv::ui
