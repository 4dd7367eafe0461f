#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace nv::ui {

/// A frameless scroll area, named `objectName`, holding `content` at the view's size or larger, that
/// draws no background of its own: the host's shows around the content as if it had no scroll area. For
/// content that keeps a least size to read whole (a chart at its readable side) and scrolls in a smaller
/// view.
[[nodiscard]] QScrollArea* clearScrollArea(const QString& objectName, QWidget* content);

} // namespace nv::ui
