/*
 * Places a block of text lines and one button, side by side or stacked, with a height that depends
 * on the width. buttonBeside makes that choice, and both heightForWidth and setGeometry ask it
 * about the outer width, so the height reserved matches the arrangement drawn. Part sizes come
 * from the base class, which reports zero for a part that does not show.
 */
#include "Views/Shell/BirthSummaryLayout.h"

#include <algorithm>

namespace nv::ui {

BirthSummaryLayout::BirthSummaryLayout(int besideSpacing, int belowSpacing, QWidget* parent)
    : SlotLayout(PartCount, parent)
    , m_besideSpacing(besideSpacing)
    , m_belowSpacing(belowSpacing) {}

// The order of the two adds decides the slots: the lines land in Lines and the button in Button.
// addChildLayout gives the nested layout its parent, which addItem does not do.
void BirthSummaryLayout::setParts(QLayout* lines, QWidget* button) {
    addChildLayout(lines);
    addItem(lines);
    addWidget(button);
}

// Compares the lines' minimum width, not their hint, so the lines shrink before the button drops.
// With a minimum of 150, spacing 10, button 80 and no margins, 240 keeps it beside and 239 moves
// it below.
bool BirthSummaryLayout::buttonBeside(int width) const {
    const int button = hint(Button).width();
    if (button == 0)
        return true;
    const int lines = minimumWidth(Lines);
    return lines + m_besideSpacing + button <= width - marginsWidth();
}

int BirthSummaryLayout::heightForWidth(int width) const {
    const int lines = hint(Lines).height();
    const int button = hint(Button).height();
    if (buttonBeside(width))
        return std::max(lines, button) + marginsHeight();
    return lines + (button > 0 ? m_belowSpacing + button : 0) + marginsHeight();
}

void BirthSummaryLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = contentsRect();
    const QSize lines = hint(Lines);
    const QSize button = hint(Button);
    if (buttonBeside(rect.width())) {
        const int linesWidth =
            std::max(0, inner.width() - (button.width() > 0 ? button.width() + m_besideSpacing : 0));
        place(Lines, QRect(inner.left(), inner.top() + (inner.height() - lines.height()) / 2, linesWidth,
                           lines.height()));
        place(Button,
              QRect(inner.right() + 1 - button.width(), inner.top() + (inner.height() - button.height()) / 2,
                    button.width(), button.height()));
        return;
    }
    // heightForWidth includes the margins and inner does not, so they are added back before the
    // spare height is halved: content 66 high in an inner height of 80 starts 7 down.
    const int top =
        inner.top() + std::max(0, (inner.height() - heightForWidth(rect.width()) + marginsHeight()) / 2);
    place(Lines, QRect(inner.left(), top, inner.width(), lines.height()));
    place(Button, QRect(inner.left(), top + lines.height() + m_belowSpacing,
                        std::min(button.width(), inner.width()), button.height()));
}

QSize BirthSummaryLayout::sizeHint() const {
    const QSize lines = hint(Lines);
    const QSize button = hint(Button);
    return {lines.width() + (button.width() > 0 ? m_besideSpacing + button.width() : 0) + marginsWidth(),
            std::max(lines.height(), button.height()) + marginsHeight()};
}

QSize BirthSummaryLayout::minimumSize() const {
    // At its narrowest the button stands below the lines.
    const int lines = minimumWidth(Lines);
    const int width = std::max(lines, hint(Button).width()) + marginsWidth();
    return {width, heightForWidth(width)};
}

} // namespace nv::ui
