#pragma once

#include <QCoro/QCoroTask>
#include <QImage>

class QWidget;

namespace nv::ui {

/// Puts a picture of what a control shows on the clipboard, at the pixel density of its screen,
/// and says so in the status bar.
class ControlImageClipboard {
public:
    /// Copies `control`; does nothing for a control without size or outside a window. Never fails:
    /// errors end as "Chart copy failed: " and the message in the status bar.
    static QCoro::Task<void> copyAsync(QWidget* control);

    /// The control drawn at `scaling` device pixels per unit: ceil(width x scaling) by
    /// ceil(height x scaling) pixels at 96 x scaling dots per inch.
    [[nodiscard]] static QImage render(QWidget* control, double scaling);
};

} // namespace nv::ui
