/*
 * Divides a bar between a wrapping selector, a summary and a More button. widthsAt settles the two
 * variable widths, rowHeight turns them into a height, and heightForWidth and setGeometry both go
 * through this pair, so the reserved height matches the placement. The fixed margins around the
 * summary and More are counted only while those parts show. Both the selector and the summary may
 * change height with width, so widths are settled first.
 */
#include "Views/Shell/TopBarLayout.h"

#include <algorithm>

namespace nv::ui {

namespace {
// The summary's margin at the left and right, and the More button's at the left.
constexpr int summaryMarginLeft = 12;
constexpr int summaryMarginRight = 12;
constexpr int moreMarginLeft = 12;
// The summary and More keep this much room below them; the selector's tabs reach the bar's edge.
constexpr int marginBottom = 6;
} // namespace

TopBarLayout::TopBarLayout(QWidget* parent)
    : SlotLayout(PartCount, parent) {}

// A part whose height follows its width is asked at the given width; for others the width is
// ignored.
int TopBarLayout::heightOf(Part part, int width) const {
    if (!shows(part))
        return 0;
    const QLayoutItem* item = slotItem(part);
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

int TopBarLayout::moreWidth() const {
    return shows(More) ? hint(More).width() + moreMarginLeft : 0;
}

int TopBarLayout::summaryMargins() const {
    return shows(Summary) ? summaryMarginLeft + summaryMarginRight : 0;
}

TopBarLayout::Widths TopBarLayout::widthsAt(int width) const {
    const int room = width - marginsWidth() - moreWidth() - summaryMargins();
    // Without a summary the selector gets the whole room, and nothing has to be balanced.
    if (!shows(Summary))
        return {std::max(0, room), 0};
    const int least = minimumWidth(Summary);
    // Keeps the upper bound at or above the lower one, which std::clamp requires, even if the hint
    // is narrower than the minimum.
    const int most = std::max(least, hint(Summary).width());
    const int oneRow = hint(Selector).width();
    // Takes selector hint 600, summary minimum 120 and hint 260 as an example. Room 1000 gives the
    // summary 260 and the selector 740; room 800 gives 200 and 600; room 650 gives 120 and 530, so
    // the selector wraps and the search below runs.
    int summary = std::clamp(room - oneRow, least, most);
    if (shows(Selector) && room - summary < oneRow && summary < most) {
        // The buttons wrap anyway: the summary takes what they can spare without another line.
        const int lines = heightOf(Selector, room - summary);
        int narrowest = std::max(0, room - most);
        int widest = room - summary;
        // Binary search for the narrowest selector that is no taller than at its present width;
        // lines is that height in pixels. widest meets the limit throughout, and the search relies
        // on the selector not getting taller as it widens. In the example it covers 390 to 530; if
        // 450 is enough, the summary grows from 120 to 200.
        while (narrowest < widest) {
            const int middle = (narrowest + widest) / 2;
            if (heightOf(Selector, middle) <= lines)
                widest = middle;
            else
                narrowest = middle + 1;
        }
        summary = room - widest;
    }
    return {std::max(0, room - summary), summary};
}

// The bottom margin is added to the summary and More but not to the selector, so a tall selector
// can fill the row to its edge.
int TopBarLayout::rowHeight(const Widths& widths) const {
    const int selector = heightOf(Selector, widths.selector);
    const int summary = shows(Summary) ? heightOf(Summary, widths.summary) + marginBottom : 0;
    const int more = shows(More) ? heightOf(More, 0) + marginBottom : 0;
    return std::max({selector, summary, more});
}

int TopBarLayout::heightForWidth(int width) const {
    return rowHeight(widthsAt(width)) + marginsHeight();
}

void TopBarLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = contentsRect();
    const Widths widths = widthsAt(rect.width());
    const int row = rowHeight(widths);
    if (shows(Selector)) {
        const int height = heightOf(Selector, widths.selector);
        place(Selector, QRect(inner.left(), inner.top() + (row - height) / 2, widths.selector, height));
    }
    if (shows(Summary)) {
        const int height = heightOf(Summary, widths.summary);
        // Centred in the row less its bottom margin: a row of 60 and a summary 40 high give (60 -
        // 6 - 40) / 2 = 7 from the top.
        place(Summary, QRect(inner.left() + widths.selector + summaryMarginLeft,
                             inner.top() + (row - marginBottom - height) / 2, widths.summary, height));
    }
    if (shows(More)) {
        const QSize more = hint(More);
        // Stays at the top at its own size, so it does not move down when the selector wraps and
        // the row grows.
        place(More, QRect(inner.right() + 1 - more.width(), inner.top(), more.width(), more.height()));
    }
}

QSize TopBarLayout::sizeHint() const {
    const int selector = hint(Selector).width();
    const int summary = hint(Summary).width();
    const int width = selector + summaryMargins() + summary + moreWidth() + marginsWidth();
    return {width, heightForWidth(width)};
}

QSize TopBarLayout::minimumSize() const {
    // The height follows the width; the least it takes is the bar's height with room for everything.
    const int selector = minimumWidth(Selector);
    const int summary = minimumWidth(Summary);
    const int width = selector + summaryMargins() + summary + moreWidth() + marginsWidth();
    return {width, sizeHint().height()};
}

} // namespace nv::ui
