#pragma once

#include "Views/Horoscope/TabViewBase.h"

class QRadioButton;
class QTableView;

namespace nv::ui {

class HouseChartControl;
class LocalizedTableModel;
class SripatiViewModel;

/// The Sripati tab: a column choosing one of three panels (the bhava chart on the Sripati cusps, the
/// bhava table, the graha table) and explaining the house system, and the chosen panel.
class SripatiView : public TabViewBase {
    Q_OBJECT
public:
    explicit SripatiView(QWidget* parent = nullptr);

    /// None shows an empty chart and empty tables.
    void setViewModel(SripatiViewModel* viewModel);
    [[nodiscard]] SripatiViewModel* viewModel() const;

    /// The bhava chart, for printing (style class and object name "sripatiChart").
    [[nodiscard]] HouseChartControl* sripatiChart() const { return m_chart; }
    [[nodiscard]] QTableView* bhavaTable() const { return m_bhavaTable; }
    [[nodiscard]] QTableView* grahaTable() const { return m_grahaTable; }
    /// Bhava chart, bhava summary, graha summary.
    [[nodiscard]] QList<QRadioButton*> sectionButtons() const { return m_buttons; }
    [[nodiscard]] QList<QWidget*> panels() const { return m_panels; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void showChart();
    void showBhavaRows();
    void showGrahaRows();
    void showPanels();

    QList<QRadioButton*> m_buttons;
    QList<QWidget*> m_panels;
    HouseChartControl* m_chart = nullptr;
    LocalizedTableModel* m_bhavaModel = nullptr;
    LocalizedTableModel* m_grahaModel = nullptr;
    QTableView* m_bhavaTable = nullptr;
    QTableView* m_grahaTable = nullptr;
};

} // namespace nv::ui
