#pragma once

#include <QFrame>
#include <QPointer>


namespace nv::ui {

class KpChartControl;
class KpSectionDashboardViewModel;

/// The KP chart of a section in the section's chart colours and the theme's font family.
class KpChartWidget : public QFrame {
    Q_OBJECT
public:
    explicit KpChartWidget(QWidget* parent = nullptr);

    void setViewModel(KpSectionDashboardViewModel* viewModel);
    [[nodiscard]] KpSectionDashboardViewModel* viewModel() const { return m_viewModel; }
    [[nodiscard]] KpChartControl* chart() const { return m_chart; }

private:
    void showChart();
    /// Holds the chart at its readable size for the present entries, language, face and text size.
    void fitChart();
    void showBrushes();

    KpChartControl* m_chart = nullptr;
    QPointer<KpSectionDashboardViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
