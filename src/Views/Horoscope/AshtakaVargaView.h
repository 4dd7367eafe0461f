#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QTableView;

namespace nv::ui {

class AshtakaVargaChartControl;
class AshtakaVargaViewModel;
class LocalizedTableModel;

/// The ashtakavarga tab: the bindus of the current chart as eight sign charts (the seven planets and the
/// server's total) and as a table with a line per contributor and its sum.
class AshtakaVargaView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject)
    Q_PROPERTY(QObject* dataContext READ viewModelObject WRITE setViewModelObject)
public:
    explicit AshtakaVargaView(QWidget* parent = nullptr);

    /// None shows empty charts and an empty table.
    void setViewModel(AshtakaVargaViewModel* viewModel);
    [[nodiscard]] AshtakaVargaViewModel* viewModel() const;
    /// Sun to Saturn, then the total.
    [[nodiscard]] const QList<AshtakaVargaChartControl*>& charts() const { return m_charts; }
    [[nodiscard]] QTableView* table() const { return m_table; }

private:
    [[nodiscard]] QObject* viewModelObject() const;
    /// An object of another class counts as none.
    void setViewModelObject(QObject* viewModel);
    void showCharts();
    void showTable();
    void retitleCharts();

    QPointer<AshtakaVargaViewModel> m_viewModel;
    QList<AshtakaVargaChartControl*> m_charts;
    LocalizedTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace nv::ui
