#pragma once

#include "Core/Async/CancellationToken.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace nv {

/// Turns every chart request (`CalculateHoroscopeMessage`) into the program's current chart and announces
/// it with `ChartCalculatedMessage`; relays the divisional stores' events to the UI thread and calculates
/// the natal chart again when the language changes. One per process, living on the UI thread.
class HoroscopeChartSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isCalculating READ isCalculating NOTIFY isCalculatingChanged)

public:
    using Metadata = std::shared_ptr<const HoroscopeFileMetadata>;

    /// Created on first use, on the calling thread, which must be the UI thread.
    static HoroscopeChartSession& instance();

    /// True while the most recent load runs.
    [[nodiscard]] bool isCalculating() const { return m_isCalculating; }

    /// Calculates `request` as a natal chart and, unless a newer load started meanwhile, stores and
    /// announces it. Calculation failures go to the status bar; they do not fault the task.
    QCoro::Task<void> loadAsync(TathKalaCalculationRequest request, Metadata metadata);

signals:
    void propertyChanging(const QString& name);
    void propertyChanged(const QString& name);
    void isCalculatingChanged();

private:
    HoroscopeChartSession();

    void startLoad(TathKalaCalculationRequest request, Metadata metadata);
    void reloadNatalChart();
    void setCalculating(bool value);

    std::shared_ptr<CancellationSource> m_latestSource;
    QCoro::Task<void> m_latestLoad;
    bool m_isCalculating = false;
};

} // namespace nv
