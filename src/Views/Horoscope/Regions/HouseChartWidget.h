#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QList>
#include <QPointer>

class QLabel;

namespace nv::ui {

class HouseChartControl;
class HouseChartViewModel;

/// The house chart of the house tab's dashboard: the circular chart, whose bodies select themselves on a
/// click, and below it the selected body's name, sign, longitude, nakshatra, strength and lord in six
/// label and value pairs that wrap when the widget is narrow.
class HouseChartWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HouseChartWidget(QWidget* parent = nullptr);

    void setViewModel(HouseChartViewModel* viewModel);
    [[nodiscard]] HouseChartViewModel* viewModel() const;

    [[nodiscard]] HouseChartControl* chart() const { return m_chart; }
    [[nodiscard]] QWidget* selectionStrip() const { return m_strip; }
    /// The six labels, then the six values, in the strip's order.
    [[nodiscard]] const QList<QLabel*>& stripLabels() const { return m_labels; }
    [[nodiscard]] const QList<QLabel*>& stripValues() const { return m_values; }

private:
    void showChart();
    void showSelection();

    HouseChartControl* m_chart = nullptr;
    QWidget* m_strip = nullptr;
    QList<QLabel*> m_labels;
    QList<QLabel*> m_values;
    QPointer<HouseChartViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
