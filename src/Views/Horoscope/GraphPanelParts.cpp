#include "Views/Horoscope/GraphPanelParts.h"

#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ColumnScrollArea.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

/// The side column's usual width, or wider where a text in it needs more (a longer name, a larger text
/// size): it has no sideways scroll bar, so it must never cut what it holds.
class SideColumnArea final : public ColumnScrollArea {
public:
    [[nodiscard]] QSize sizeHint() const override {
        return {std::max(GraphPanelParts::sideWidth, minimumSizeHint().width()), ColumnScrollArea::sizeHint().height()};
    }
};

} // namespace

QScrollArea* GraphPanelParts::sideColumn(QVBoxLayout*& column) {
    auto* scroll = new SideColumnArea;
    scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("SideColumn"));
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 14, 0);
    column->setSpacing(10);
    scroll->setWidget(content);
    return scroll;
}

QLabel* GraphPanelParts::header(const QString& key) {
    auto* label = new QLabel;
    StyleClasses::add(label, QStringLiteral("tableHeader"));
    Bind::text(label, key);
    return label;
}

QCheckBox* GraphPanelParts::bodyBox(const QString& name, const QBrush& brush) {
    auto* box = new QCheckBox(name);
    box->setMinimumWidth(96);
    box->setContentsMargins(0, 0, 4, 0);
    // The swatch is the box's icon, drawn 10 by 10 with rounded corners between the mark and the name.
    QPixmap pixmap(20, 20);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRoundedRect(QRectF(0, 0, 10, 10), 2, 2);
    }
    box->setIcon(QIcon(pixmap));
    box->setIconSize(QSize(10, 10));
    return box;
}

QFrame* GraphPanelParts::swatch(const QBrush& brush, int size) {
    auto* frame = new QFrame;
    frame->setFixedSize(size, size);
    frame->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 2px; }")
                             .arg(brush.color().name(QColor::HexArgb)));
    return frame;
}

QFrame* GraphPanelParts::drawingPanel(QWidget* content) {
    auto* panel = new QFrame;
    ThemeBind::background(panel, QStringLiteral("NvPanelBackgroundBrush"), {}, 6);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(content);
    return panel;
}

} // namespace nv::ui
