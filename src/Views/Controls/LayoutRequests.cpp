/*
 * Counts layout requests through a temporary application-wide event filter while flushing them
 * from the event queue.
 */
#include "Views/Controls/LayoutRequests.h"

#include <QCoreApplication>
#include <QEvent>

namespace nv::ui {

namespace {

class Deliveries final : public QObject {
public:
    Deliveries() { QCoreApplication::instance()->installEventFilter(this); }
    ~Deliveries() override { QCoreApplication::instance()->removeEventFilter(this); }
    Deliveries(const Deliveries&) = delete;
    Deliveries& operator=(const Deliveries&) = delete;

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        // The base returns false, so a counted request still goes on to its receiver.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int deliverLayoutRequests() {
    const Deliveries deliveries;
    // A null receiver takes in all objects of this thread; other event types stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return deliveries.count;
}

} // namespace nv::ui
