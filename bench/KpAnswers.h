/*
 * Turns one stored chart answer into two ready horary results and serves them through the
 * calculation-service interface. Both are built while the service is constructed, so reading and
 * decoding are over before the first question, and a question then only picks one by parity. A
 * fixed local time is supplied beside it, so that runs can share the same moment.
 */
#pragma once

// The KP benchmarks' calculation service: every horary question answered at once from the stand-in
// server's chart answer (compiled in under ":/bench"), so only the program's own work is measured.

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Api/CalcServices.h"

#include <QFile>

#include <memory>

namespace bench {

inline nv::KpChartResult horaryAnswer(int number) {
    QFile file(QStringLiteral(":/bench/chart-answer-colombo-1990.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the chart answer is missing");
    const auto chart = nv::CalcWire::decode<nv::TathKalaCalculationResult>(file.readAll());
    if (!chart.kpChart)
        qFatal("the chart answer has no KP part");
    // The chart is const, so its KP part is copied before being relabelled; the rows, ruling
    // planets and significators sit beside that part in the chart and are attached below.
    nv::KpChartResult answer = *chart.kpChart;
    answer.kind = nv::KpChartKind::Horary;
    answer.kpNumber = number;
    answer.bhavaRows = chart.kpBhavaRows;
    answer.grahaRows = chart.kpGrahaRows;
    answer.rulingPlanets = chart.kpRulingPlanets;
    answer.significators = chart.kpSignificators;
    // An absent period list becomes a present but empty one; periods already there are kept.
    if (!answer.dasaPeriods)
        answer.dasaPeriods = QList<nv::DasaPeriodDto>();
    return answer;
}

/// Answers every horary question at once, odd numbers and even ones differently.
class AnsweringService : public nv::ICalcService {
public:
    QCoro::Task<std::shared_ptr<const nv::TathKalaCalculationResult>>
    calculateChartAsync(nv::TathKalaCalculationRequest, Settings, nv::CancellationToken) override {
        co_return std::shared_ptr<const nv::TathKalaCalculationResult>();
    }
    QCoro::Task<std::optional<nv::KpChartResult>> calculateKpHoraryAsync(int number,
                                                                         nv::TathKalaCalculationRequest,
                                                                         Settings,
                                                                         nv::CancellationToken) override {
        // The result keeps the number it was built with: question 12 gets m_even, whose kpNumber
        // is 8. Nothing is awaited, so the task is already finished when the caller receives it.
        co_return number % 2 ? m_odd : m_even;
    }
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString, QByteArray,
                                                         nv::CancellationToken) override {
        co_return QByteArray("[]");
    }

private:
    nv::KpChartResult m_odd = horaryAnswer(7);
    nv::KpChartResult m_even = horaryAnswer(8);
};

// Keeps the ticks of 10:00 on 10 March 2025 and marks them as local time, without converting
// between zones.
inline nv::DateTime fixedClock() {
    return nv::DateTime(nv::DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), nv::DateTime::Kind::Local);
}

} // namespace bench
