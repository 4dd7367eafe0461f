#pragma once

#include <QPointer>
#include <QWidget>

namespace nv::ui {

class DashboardEditStrip;
class HouseChartViewModel;

/// The house tab's toolbar: only its dashboard's edit switch at the right and, while editing, the edit
/// tools from the left edge.
class HouseChartToolbar : public QWidget {
    Q_OBJECT
public:
    explicit HouseChartToolbar(QWidget* parent = nullptr);

    void setViewModel(HouseChartViewModel* viewModel);
    [[nodiscard]] HouseChartViewModel* viewModel() const;
    [[nodiscard]] DashboardEditStrip* editStrip() const { return m_editStrip; }

private:
    DashboardEditStrip* m_editStrip = nullptr;
    QPointer<HouseChartViewModel> m_viewModel;
};

} // namespace nv::ui
