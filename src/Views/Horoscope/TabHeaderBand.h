#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;

namespace nv::ui {

/// The head band of a table tab ("panelHead"): its title in the default text look at the left; whatever
/// the tab adds to `row()` sits at its right. The tab's own name is on the tab already, so the band
/// does not repeat it.
class TabHeaderBand {
public:
    static QFrame* build(const QString& titleKey);
    /// The band's row, to append items after the titles.
    static QHBoxLayout* row(QFrame* band);
};

} // namespace nv::ui
