#pragma once

#include "Views/Horoscope/TabViewBase.h"
#include <QList>

class QTableView;

namespace nv::ui {

class AshtakaVargaChartControl;
class AshtakaVargaViewModel;
class LocalizedTableModel;

/// The ashtakavarga tab: the bindus of the current chart as eight sign charts (the seven planets and the
/// server's total) and as a table with a line per contributor and its sum.
class AshtakaVargaView : public TabViewBase {
    Q_OBJECT
public:
    explicit AshtakaVargaView(QWidget* parent = nullptr);

    /// None shows empty charts and an empty table.
    void setViewModel(AshtakaVargaViewModel* viewModel);
    [[nodiscard]] AshtakaVargaViewModel* viewModel() const;
    /// Sun to Saturn, then the total.
    [[nodiscard]] const QList<AshtakaVargaChartControl*>& charts() const { return m_charts; }
    [[nodiscard]] QTableView* table() const { return m_table; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void showCharts();
    void showTable();
    void retitleCharts();

    QList<AshtakaVargaChartControl*> m_charts;
    LocalizedTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace nv::ui
