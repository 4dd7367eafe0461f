#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QFont>
#include <QList>
#include <QPointer>

#include <optional>

namespace nv::ui {

class KpDenseTable;
class KpSectionDashboardViewModel;
class LocalizedTableModel;

/// The KP significators of every house as the server worked them out; the three planet lists wrap and
/// make their row taller, the other cells staying at the top.
class KpSignificatorsWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit KpSignificatorsWidget(QWidget* parent = nullptr);

    void setViewModel(KpSectionDashboardViewModel* viewModel);
    [[nodiscard]] KpDenseTable* table() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();
    void fitRows();

    // What the rows were last fitted to: the header, then the dashboard around it, resize and show the
    // header many times at the columns it already has, and each fit measures every cell.
    struct Fit {
        QList<int> columns;
        int headerHeight = 0;
        QFont font;
        bool operator==(const Fit&) const = default;
    };
    std::optional<Fit> m_fitted;

    LocalizedTableModel* m_model = nullptr;
    KpDenseTable* m_table = nullptr;
    QPointer<KpSectionDashboardViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
