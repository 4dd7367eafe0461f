#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"
#include "ViewModels/ViewModelBase.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace nv::ui {

class WidgetModelHost;

/// A table widget's model that follows a chart widget of its dashboard: it keeps its owner, its link
/// and the chart it shows, and is told when that chart's divisional tables arrive or when the linked
/// chart widget switches division.
class LinkedWidgetModelBase : public ViewModelBase {
    Q_OBJECT

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;

    /// The dashboard view model that owns this model; null for none.
    [[nodiscard]] WidgetModelHost* host() const { return m_host; }
    [[nodiscard]] const std::optional<QString>& linkedChartId() const { return m_linkedChartId; }
    /// The chart id followed: the link, else "primary".
    [[nodiscard]] QString followedChartId() const;
    [[nodiscard]] const Result& result() const { return m_result; }
    /// A new chart to show: it is kept and its tables shown.
    virtual void updateFromResult(Result result) {
        m_result = std::move(result);
        refreshTables();
    }

protected:
    /// `host` must outlive the model (it owns it).
    LinkedWidgetModelBase(WidgetModelHost* host, std::optional<QString> linkedChartId, QObject* parent);

    /// The tables of the chart shown may have changed: they arrived, or the linked chart shows
    /// another division while a chart is held.
    virtual void refreshTables() = 0;
    /// Runs a message handler's work; a failure goes to the status bar instead of the sender.
    static void guarded(const std::function<void()>& work);

    Result m_result;

private:
    WidgetModelHost* m_host = nullptr;
    std::optional<QString> m_linkedChartId;
};

} // namespace nv::ui
