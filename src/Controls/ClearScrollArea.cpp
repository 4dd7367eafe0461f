#include "Controls/ClearScrollArea.h"

#include <QScrollArea>

namespace nv::ui {

QScrollArea* clearScrollArea(const QString& objectName, QWidget* content) {
    auto* area = new QScrollArea;
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Under the window's sheet the viewport is polished like any widget: only a rule of its own keeps
    // it from painting.
    area->setStyleSheet(QStringLiteral("#%1, #%1 > #qt_scrollarea_viewport { background: transparent; }")
                            .arg(objectName));
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

} // namespace nv::ui
