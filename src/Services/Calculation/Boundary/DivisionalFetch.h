#pragma once

#include <QObject>
#include <QString>

#include <exception>

namespace nv {

/// One fetch of a division, shared by every caller that asks for it; `finished` fires once, on the
/// thread that awaited the fetch.
class DivisionalFetch : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool isDone() const { return m_done; }
    /// Finished successfully.
    [[nodiscard]] bool hasLoaded() const { return m_done && !m_error; }
    [[nodiscard]] std::exception_ptr error() const { return m_error; }

    void finish(std::exception_ptr error) {
        m_error = std::move(error);
        m_done = true;
        emit finished();
    }

    /// The text of a fetch's error, for the failure announcements.
    [[nodiscard]] static QString messageOf(const std::exception_ptr& error);

signals:
    void finished();

private:
    bool m_done = false;
    std::exception_ptr m_error;
};

} // namespace nv
