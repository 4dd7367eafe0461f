#pragma once

// The application object of the benchmarks that time what a user sees: it notes when each paint and each
// frame of a watched window ends, so "painted" and "quiet" are measured where the toolkit finishes them.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace bench {

/// Nanoseconds on one monotonic clock shared by every benchmark helper.
inline qint64 nowNs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

class FrameClock final : public QApplication {
public:
    using QApplication::QApplication;

    /// Counts from now on the paints of `window` (a top-level widget).
    void watch(QWidget* window) {
        m_window = window;
        paints = 0;
        fullPaints = 0;
        lastPaintEnd = -1;
    }

    int paints = 0;
    /// Frames that repainted (nearly) the whole window.
    int fullPaints = 0;
    /// When the last paint of the watched window ended; -1 before the first.
    qint64 lastPaintEnd = -1;

    /// Waits until a frame of the watched window that painted a widget for which `counts` holds has ended
    /// after `since`; its end in nowNs, or -1 after `timeoutMs`.
    qint64 waitForPaint(const std::function<bool(QWidget*)>& counts, qint64 since, int timeoutMs = 10000) {
        m_counts = counts;
        m_countedPaintEnd = -1;
        const qint64 limit = nowNs() + qint64(timeoutMs) * 1000000;
        while (m_countedPaintEnd < since && nowNs() < limit)
            processEvents(QEventLoop::AllEvents, 5);
        m_counts = {};
        return m_countedPaintEnd < since ? -1 : m_countedPaintEnd;
    }

    /// Notes from now on the end of the first frame that paints a widget for which `counts` holds: for a
    /// paint that the event loop may deliver in the same turn as what causes it, before a wait could begin.
    void countFirstPaint(std::function<bool(QWidget*)> counts) {
        m_counts = std::move(counts);
        m_countedPaintEnd = -1;
        m_firstOnly = true;
    }
    /// Waits for the paint countFirstPaint noted, however long before the wait it came; its end in nowNs,
    /// or -1 after `timeoutMs`.
    qint64 waitForCountedPaint(int timeoutMs = 10000) {
        const qint64 limit = nowNs() + qint64(timeoutMs) * 1000000;
        while (m_countedPaintEnd < 0 && nowNs() < limit)
            processEvents(QEventLoop::AllEvents, 5);
        m_counts = {};
        m_firstOnly = false;
        return m_countedPaintEnd;
    }

    /// Waits until the watched window has had no paint for `quietMs`; the end of its last paint.
    qint64 waitForQuiet(int quietMs = 200, int timeoutMs = 20000) {
        const qint64 limit = nowNs() + qint64(timeoutMs) * 1000000;
        while (nowNs() < limit) {
            processEvents(QEventLoop::AllEvents, 5);
            const qint64 last = lastPaintEnd;
            if (nowNs() - std::max(last, m_quietFrom) >= qint64(quietMs) * 1000000)
                return last;
        }
        return lastPaintEnd;
    }
    /// Quiet is counted from now at the earliest.
    void quietFromNow() { m_quietFrom = nowNs(); }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!m_window)
            return QApplication::notify(receiver, event);
        // A frame: the window's paints and their flush to the screen, all inside one of these.
        if ((event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose) &&
            receiver == static_cast<QObject*>(m_window->windowHandle())) {
            const bool outer = !m_inFrame;
            m_inFrame = true;
            const bool result = QApplication::notify(receiver, event);
            if (outer) {
                m_inFrame = false;
                qint64 area = 0;
                for (const QRect& rect : m_frameRegion)
                    area += qint64(rect.width()) * rect.height();
                const QSize size = m_window->size();
                if (area * 10 >= qint64(size.width()) * size.height() * 9)
                    ++fullPaints;
                m_frameRegion = QRegion();
                if (m_countedInFrame)
                    noteCountedPaint(nowNs());
                m_countedInFrame = false;
            }
            return result;
        }
        if (event->type() != QEvent::Paint)
            return QApplication::notify(receiver, event);
        auto* widget = qobject_cast<QWidget*>(receiver);
        const bool ours = widget && widget->window() == m_window;
        if (ours && m_inFrame)
            m_frameRegion +=
                static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_window, QPoint()));
        const bool result = QApplication::notify(receiver, event);
        if (ours) {
            ++paints;
            lastPaintEnd = nowNs();
            if (m_counts && m_counts(widget)) {
                if (m_inFrame)
                    m_countedInFrame = true;
                else
                    noteCountedPaint(lastPaintEnd);
            }
        }
        return result;
    }

private:
    void noteCountedPaint(qint64 end) {
        if (!m_firstOnly || m_countedPaintEnd < 0)
            m_countedPaintEnd = end;
    }

    QPointer<QWidget> m_window;
    std::function<bool(QWidget*)> m_counts;
    qint64 m_countedPaintEnd = -1;
    qint64 m_quietFrom = 0;
    bool m_inFrame = false;
    QRegion m_frameRegion;
    bool m_countedInFrame = false;
    bool m_firstOnly = false;
};

} // namespace bench
