#pragma once

#include "Views/Horoscope/TabViewBase.h"

class QTableView;

namespace nv::ui {

class AstronomyViewModel;
class LocalizedTableModel;

/// The astronomy tab: the server's positions, distances, speeds, right ascension and declination of the
/// current chart's bodies, one row per body. The table follows the main tab's chart.
class AstronomyView : public TabViewBase {
    Q_OBJECT
public:
    explicit AstronomyView(QWidget* parent = nullptr);

    /// None shows the headings alone.
    void setViewModel(AstronomyViewModel* viewModel);
    [[nodiscard]] AstronomyViewModel* viewModel() const;
    [[nodiscard]] QTableView* table() const { return m_table; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void showRows();

    LocalizedTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace nv::ui
