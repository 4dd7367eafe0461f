#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;

namespace nv::ui {

/// The head band of a table tab ("panelHead"): a title and a subtitle in the default text look at its
/// left; whatever the tab adds to `row()` sits at its right.
class TabHeaderBand {
public:
    static QFrame* build(const QString& titleKey, const QString& subtitleKey);
    /// The band's row, to append items after the titles.
    static QHBoxLayout* row(QFrame* band);
};

} // namespace nv::ui
