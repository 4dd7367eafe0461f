/*
 * Wraps another calculation service and hands both kinds of call on to it unchanged, noting the
 * path of each wire post on the way.
 */
#pragma once

#include "Services/Calculation/Api/ICalcService.h"

#include <QStringList>

#include <memory>

namespace nv::test {

// The real gateway, with the paths it was asked to post written down.
class PathRecordingCalcService : public ICalcService {
public:
    explicit PathRecordingCalcService(std::shared_ptr<ICalcService> inner)
        : m_inner(std::move(inner)) {}

    // Passed on without a record; only wire posts are noted.
    QCoro::Task<std::shared_ptr<const TathKalaCalculationResult>>
    calculateChartAsync(TathKalaCalculationRequest request, Settings settings,
                        CancellationToken token) override {
        return m_inner->calculateChartAsync(std::move(request), std::move(settings), std::move(token));
    }
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString path, QByteArray body,
                                                         CancellationToken token) override {
        // Noted before the path is moved away, and at the call itself, so a post that later fails
        // is still listed.
        paths << path;
        return m_inner->postWireAsync(std::move(path), std::move(body), std::move(token));
    }

    // In call order, repeats included.
    QStringList paths;

private:
    std::shared_ptr<ICalcService> m_inner;
};

} // namespace nv::test
