#pragma once

// Counts the paint events a widget receives, to tell whether a change redraws it.

#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

namespace nv::test {

class PaintCounter : public QObject {
public:
    int paints = 0;

    /// Shows `widget` and waits for its first paint; counting starts from zero afterwards. False when the
    /// widget was never painted.
    [[nodiscard]] bool watch(QWidget& widget) {
        widget.installEventFilter(this);
        widget.show();
        if (!QTest::qWaitForWindowExposed(&widget) || !QTest::qWaitFor([this] { return paints > 0; }))
            return false;
        paints = 0;
        return true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace nv::test
