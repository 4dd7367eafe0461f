#pragma once

#include <QPointer>
#include <QWidget>

class QTableView;

namespace nv::ui {

class AstronomyViewModel;
class LocalizedTableModel;

/// The astronomy tab: the server's positions, distances, speeds, right ascension and declination of the
/// current chart's bodies, one row per body. The table follows the main tab's chart.
class AstronomyView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject)
    Q_PROPERTY(QObject* dataContext READ viewModelObject WRITE setViewModelObject)
public:
    explicit AstronomyView(QWidget* parent = nullptr);

    /// None shows the headings alone.
    void setViewModel(AstronomyViewModel* viewModel);
    [[nodiscard]] AstronomyViewModel* viewModel() const;
    [[nodiscard]] QTableView* table() const { return m_table; }

private:
    [[nodiscard]] QObject* viewModelObject() const;
    /// An object of another class counts as none.
    void setViewModelObject(QObject* viewModel);
    void showRows();

    QPointer<AstronomyViewModel> m_viewModel;
    LocalizedTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace nv::ui
