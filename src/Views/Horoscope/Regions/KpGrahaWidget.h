#pragma once

#include "Views/Horoscope/Regions/KpLordTablesWidget.h"

namespace nv::ui {

/// The KP planet table of a section: one row per body with its house, sign, longitude, nakshatra and
/// lords; a retrograde body carries the muted mark "R".
class KpGrahaWidget : public KpLordTablesWidget {
    Q_OBJECT
public:
    /// The planet cell's mark ("R" while retrograde) and the brush it is drawn in.
    static constexpr int MarkRole = Qt::UserRole + 1;
    static constexpr int MarkBrushRole = Qt::UserRole + 2;

    explicit KpGrahaWidget(QWidget* parent = nullptr);

    void setViewModel(KpSectionDashboardViewModel* viewModel);
};

} // namespace nv::ui
