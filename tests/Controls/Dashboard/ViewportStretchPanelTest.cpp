#include "NvTest.h"

#include "Controls/Dashboard/ViewportStretchPanel.h"

#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

#include <limits>
#include <memory>

using namespace nv::ui;

namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

/// A child that asks for a fixed height.
QWidget* block(int height) {
    auto* w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

/// A table as the KP widgets build it: a header and a list, in a scroll area whose visible area is
/// exactly the given size.
struct ScrolledTable {
    QScrollArea area;
    ViewportStretchPanel* panel = new ViewportStretchPanel;
    QWidget* header;
    QListView* list = new QListView;

    ScrolledTable(double minWidth, int headerHeight) {
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        header = block(headerHeight);
        panel->setMinContentWidth(minWidth);
        panel->addWidget(header);
        panel->addWidget(list);
        area.setWidget(panel);
        area.show();
    }

    void setViewport(int width, int height) {
        area.resize(width, height + area.horizontalScrollBar()->sizeHint().height());
        QCoreApplication::processEvents();
        QCOMPARE(area.viewport()->size(), QSize(width, height));
    }
};

} // namespace

class ViewportStretchPanelTest : public QObject {
    Q_OBJECT
private slots:
    void fillsTheViewportAndScrollsSidewaysBelowItsMinimum() {
        ScrolledTable t(660, 24);
        t.setViewport(500, 300);
        QCOMPARE(t.panel->size(), QSize(660, 300));
        QCOMPARE(t.list->geometry(), QRect(0, 24, 660, 276));
        QCOMPARE(t.area.horizontalScrollBar()->maximum(), 160);

        // A wider window: the panel follows the viewport by itself and nothing scrolls sideways.
        t.setViewport(800, 300);
        QCOMPARE(t.panel->size(), QSize(800, 300));
        QCOMPARE(t.area.horizontalScrollBar()->maximum(), 0);
    }

    void headersTallerThanTheViewportLeaveTheLastChildNothing() {
        ScrolledTable t(0, 200);
        t.panel->addWidget(block(150)); // a second header; the list is no longer last
        auto* last = new QListView;
        t.panel->addWidget(last);
        t.setViewport(500, 300);
        QCOMPARE(last->height(), 0);
        QCOMPARE(t.panel->measure({unbounded, unbounded}), QSizeF(500, 300));
    }

    void outsideAScrollAreaItIsAsHighAsItsChildren() {
        ViewportStretchPanel panel;
        panel.addWidget(block(24));
        panel.addWidget(block(100));
        QCOMPARE(panel.measure({400, unbounded}), QSizeF(400, 124));
        panel.setMinContentWidth(660);
        QCOMPARE(panel.measure({400, unbounded}), QSizeF(660, 124));
        QCOMPARE(panel.heightForWidth(400), 124);
    }
};

NV_TEST_CLASS(ViewportStretchPanelTest)
#include "ViewportStretchPanelTest.moc"
