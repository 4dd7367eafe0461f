#pragma once

#include "Views/Shell/SlotLayout.h"

namespace nv::ui {

/// The status bar's three parts: the message line above the summary line, and the controls at the
/// right. When the whole message and the controls do not fit side by side, the message takes the whole
/// first line (more lines where it wraps and one is too short) and the summary shares the next with the
/// controls, so the message is read whole while the bar grows by its lines only.
class StatusBarLayout : public SlotLayout {
    Q_OBJECT
public:
    /// Parts added in this order: the message line, the summary line, the controls.
    StatusBarLayout(int spacing, QWidget* parent = nullptr);

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;

    /// Whether the message line stands beside the controls at this outer width.
    [[nodiscard]] bool messageBesideControls(int width) const;

private:
    /// The message's height on a line of its own `lineWidth` wide.
    [[nodiscard]] int messageHeight(int lineWidth) const;

    enum Part { Message, Summary, Controls, PartCount };
};

} // namespace nv::ui
