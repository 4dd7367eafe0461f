#pragma once

#include "Views/Shell/SlotLayout.h"

namespace nv::ui {

/// The top bar: the module selector at the left, the birth summary docked at the right beside the More
/// button. Short of room, the summary gives way first, down to its minimum (its button below its lines);
/// only then does the selector get less than one row of buttons and wrap, and the summary takes back
/// what the wrapped buttons can spare without another line. The summary never grows past its own size;
/// what is left goes to the selector.
class TopBarLayout : public SlotLayout {
    Q_OBJECT
public:
    /// Parts added in this order: the selector (a widget whose height follows its width), the summary,
    /// the More button.
    explicit TopBarLayout(QWidget* parent = nullptr);

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;

    /// The widths the selector and the summary get at an outer width.
    struct Widths {
        int selector = 0;
        int summary = 0;
    };
    [[nodiscard]] Widths widthsAt(int width) const;

private:
    enum Part { Selector, Summary, More, PartCount };
    [[nodiscard]] int heightOf(Part part, int width) const;
    [[nodiscard]] int rowHeight(const Widths& widths) const;
    /// Room taken by the More button and its margin (0 when hidden).
    [[nodiscard]] int moreWidth() const;
    /// Room taken by the summary's margins (0 when hidden).
    [[nodiscard]] int summaryMargins() const;
};

} // namespace nv::ui
