#pragma once

#include <QPointer>
#include <QWidget>

namespace nv::ui {

class InteractiveDashboardControl;
class MainHoroscopeViewModel;

/// The main horoscope tab: one dashboard surface on "dashboard-layout.json", 6 below the toolbar, with
/// the chart widget and the information rail as the controls of their kinds. Like every tab view it
/// gives its view model as the property "viewModel", so code holding only the tab page can read it.
class MainHoroscopeView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject)
    Q_PROPERTY(QObject* dataContext READ viewModelObject WRITE setViewModelObject)
public:
    explicit MainHoroscopeView(QWidget* parent = nullptr);

    /// None leaves the dashboard empty (or showing what it showed).
    void setViewModel(MainHoroscopeViewModel* viewModel);
    [[nodiscard]] MainHoroscopeViewModel* viewModel() const;
    [[nodiscard]] InteractiveDashboardControl* dashboard() const { return m_dashboard; }

private:
    [[nodiscard]] QObject* viewModelObject() const;
    /// An object of another class counts as none.
    void setViewModelObject(QObject* viewModel);

    InteractiveDashboardControl* m_dashboard = nullptr;
    QPointer<MainHoroscopeViewModel> m_viewModel;
};

} // namespace nv::ui
