#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/YogaSummaryRow.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nv::ui {

/// One yoga widget of the main dashboard: the yogas the server found in the rasi chart, whatever
/// division the charts show, and the detail of the one selected.
class YogaInstanceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString selectedYogaDetail READ selectedYogaDetail NOTIFY selectedYogaChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;

    explicit YogaInstanceViewModel(QObject* parent = nullptr);

    [[nodiscard]] const Result& result() const { return m_result; }
    [[nodiscard]] const QList<YogaSummaryRow>& yogaRows() const { return m_yogaRows; }
    [[nodiscard]] const std::optional<YogaSummaryRow>& selectedYoga() const { return m_selectedYoga; }
    void setSelectedYoga(const std::optional<YogaSummaryRow>& yoga);
    /// The selected row's detail; the prompt when nothing is selected or the row has none.
    [[nodiscard]] QString selectedYogaDetail() const;

    /// The rasi tables' yogas in the server's order, or the one row saying none were found; the first
    /// row is selected.
    void updateFromResult(Result result);
    /// The rows of the rasi tables' yogas, or the single row saying none were found.
    [[nodiscard]] static QList<YogaSummaryRow> rasiYogaRows(const TathKalaCalculationResult* result);

signals:
    void yogaRowsChanged();
    void selectedYogaChanged();

private:
    Result m_result;
    QList<YogaSummaryRow> m_yogaRows;
    std::optional<YogaSummaryRow> m_selectedYoga;
};

} // namespace nv::ui
