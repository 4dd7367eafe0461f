/*
 * Arranges a message, a summary and a group of controls in one of two forms: both texts stacked
 * beside the controls, or the message on its own above a row shared by the other two.
 * messageBesideControls picks the form from the outer width for both heightForWidth and
 * setGeometry, so a change to one form has to be made in both methods. messageHeight supplies the
 * wrapped height in the second form.
 */
#include "Views/Shell/StatusBarLayout.h"

#include <algorithm>

namespace nv::ui {

StatusBarLayout::StatusBarLayout(int spacing, QWidget* parent)
    : SlotLayout(PartCount, parent) {
    setSpacing(spacing);
}

bool StatusBarLayout::messageBesideControls(int width) const {
    // Beside the controls only whole: a message cut there while a line of its own would show it all
    // loses its end (the date of a tab line) for nothing.
    const int controls = hint(Controls).width();
    // Measures the message by its full size hint. Message 300, spacing 8 and controls 100 without
    // margins fit at 408; at 407 the message moves to its own line. Hidden controls take no room,
    // so the first form then holds at any width.
    return controls == 0 || hint(Message).width() + spacing() + controls <= width - marginsWidth();
}

// The hint's height is the floor, so a wrapping message never gets less than that, even if its
// height for a wide line comes out smaller.
int StatusBarLayout::messageHeight(int lineWidth) const {
    const QLayoutItem* message = slotItem(Message);
    if (shows(Message) && message->hasHeightForWidth())
        return std::max(hint(Message).height(), message->heightForWidth(lineWidth));
    return hint(Message).height();
}

int StatusBarLayout::heightForWidth(int width) const {
    const int texts = hint(Message).height() + hint(Summary).height();
    // With message 18, summary 16 and controls 30 high, the first form needs max(34, 30) = 34. In
    // the second, a message wrapped to 36 needs 36 + max(16, 30) = 66, margins aside.
    const int height = messageBesideControls(width)
                           ? std::max(texts, hint(Controls).height())
                           : messageHeight(width - marginsWidth()) +
                                 std::max(hint(Summary).height(), hint(Controls).height());
    return height + marginsHeight();
}

void StatusBarLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = contentsRect();
    const QSize controls = hint(Controls);
    const int textWidth =
        std::max(0, inner.width() - (controls.width() > 0 ? controls.width() + spacing() : 0));
    const int summaryHeight = hint(Summary).height();
    if (messageBesideControls(rect.width())) {
        const int oneLine = hint(Message).height();
        // The two texts are centred as one block; when the bar is too short the block starts at
        // the top edge instead of above it.
        const int top = inner.top() + std::max(0, (inner.height() - oneLine - summaryHeight) / 2);
        place(Message, QRect(inner.left(), top, textWidth, oneLine));
        place(Summary, QRect(inner.left(), top + oneLine, textWidth, summaryHeight));
        // QRect's right() is the last pixel inside, so adding 1 gives the edge from which the
        // controls' width is subtracted.
        place(Controls, QRect(inner.right() + 1 - controls.width(),
                              inner.top() + (inner.height() - controls.height()) / 2, controls.width(),
                              controls.height()));
        return;
    }
    // A message longer than the whole line breaks onto more lines where it can.
    const int lines = messageHeight(inner.width());
    place(Message, QRect(inner.left(), inner.top(), inner.width(), lines));
    const int rowTop = inner.top() + lines;
    // The second row takes what is left under the message, including spare height, and the summary
    // and controls are centred in it separately.
    const int rowHeight = std::max(0, inner.bottom() + 1 - rowTop);
    place(Summary, QRect(inner.left(), rowTop + (rowHeight - summaryHeight) / 2, textWidth, summaryHeight));
    // Controls wider than the bar are narrowed to it, which keeps their left edge inside.
    const int controlsWidth = std::min(controls.width(), inner.width());
    place(Controls, QRect(inner.right() + 1 - controlsWidth, rowTop + (rowHeight - controls.height()) / 2,
                          controlsWidth, controls.height()));
}

QSize StatusBarLayout::sizeHint() const {
    const int texts = std::max(hint(Message).width(), hint(Summary).width());
    const int controls = hint(Controls).width();
    return {texts + (controls > 0 ? spacing() + controls : 0) + marginsWidth(),
            std::max(hint(Message).height() + hint(Summary).height(), hint(Controls).height()) +
                marginsHeight()};
}

// Counts the message at its hint height; the extra height of a wrapped message comes from
// heightForWidth. The controls enter with their full hint width, not their minimum.
QSize StatusBarLayout::minimumSize() const {
    // At its narrowest the message has a line of its own above the summary and the controls.
    const int width =
        std::max(minimumWidth(Message), minimumWidth(Summary) + spacing() + hint(Controls).width());
    return {width + marginsWidth(), hint(Message).height() +
                                        std::max(hint(Summary).height(), hint(Controls).height()) +
                                        marginsHeight()};
}

} // namespace nv::ui
