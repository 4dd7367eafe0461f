#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace nv::ui {

class NatalChartControl;

/// The chart of a dasa period's start moment: the rasi chart in a 500-wide column beside the sidereal
/// time and panchanga of that moment. Each window keeps the chart it was opened with.
class DasaEntryChartWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)

public:
    explicit DasaEntryChartWindow(QWidget* parent = nullptr);

    [[nodiscard]] QObject* dataContext() const { return m_model; }
    void setDataContext(QObject* model);
    [[nodiscard]] NatalChartControl* chartControl() const { return m_chart; }
    [[nodiscard]] QWidget* chartColumn() const { return m_chartColumn; }
    [[nodiscard]] QLabel* infoLabel() const { return m_info; }

private:
    QPointer<QObject> m_model;
    QWidget* m_chartColumn = nullptr;
    NatalChartControl* m_chart = nullptr;
    QLabel* m_info = nullptr;
};

} // namespace nv::ui
