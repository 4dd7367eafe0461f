#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QGridLayout;
class QLabel;

namespace nv::ui {

class KpSectionDashboardViewModel;

/// The ruling planets of a section's moment, each role beside the planet holding it, as the server sent
/// them. The roles share one column as wide as the widest of them, so the planets line up.
class KpRulingPlanetsWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit KpRulingPlanetsWidget(QWidget* parent = nullptr);

    void setViewModel(KpSectionDashboardViewModel* viewModel);
    /// The role and planet labels of row `row`; none past the last row.
    [[nodiscard]] QLabel* roleLabel(int row) const;
    [[nodiscard]] QLabel* planetLabel(int row) const;
    [[nodiscard]] int rowCount() const;

private:
    void showRows();

    QWidget* m_rows = nullptr;
    QGridLayout* m_grid = nullptr;
    QPointer<KpSectionDashboardViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
