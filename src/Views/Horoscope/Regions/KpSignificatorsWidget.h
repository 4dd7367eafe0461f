#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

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

    LocalizedTableModel* m_model = nullptr;
    KpDenseTable* m_table = nullptr;
    QPointer<KpSectionDashboardViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
