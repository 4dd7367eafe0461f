#pragma once

#include "Views/Horoscope/Regions/KpLordTablesWidget.h"

namespace nv::ui {

/// The KP cusp table of a section: one row per cusp with its sign, longitude, nakshatra and lords, down
/// to the sub-sub lord or, at six levels, to the deha lord.
class KpBhavaWidget : public KpLordTablesWidget {
    Q_OBJECT
public:
    explicit KpBhavaWidget(QWidget* parent = nullptr);

    void setViewModel(KpSectionDashboardViewModel* viewModel);
};

} // namespace nv::ui
