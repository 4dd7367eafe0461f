#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace nv::ui {

/// The desktop clipboard behind an interface, so tests can install a fake. Failures throw
/// std::runtime_error with a message for the user.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual void setImage(const QImage& image) = 0;

    /// The process-wide clipboard: the Qt one unless a test installed another.
    static Clipboard& instance();
    /// Installs `clipboard` (null restores the Qt one).
    static void setInstance(std::unique_ptr<Clipboard> clipboard);
};

} // namespace nv::ui
