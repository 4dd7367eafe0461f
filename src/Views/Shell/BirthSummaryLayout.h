#pragma once

#include "Views/Shell/SlotLayout.h"

namespace nv::ui {

/// The birth summary's lines of text and its button: the button stands beside the lines when the
/// summary is wide enough for their readable part (name, date and time) and the button, and below them
/// otherwise, so a narrow summary grows a line rather than cut the name or the date.
class BirthSummaryLayout : public SlotLayout {
    Q_OBJECT
public:
    /// `besideSpacing` between the lines and a button beside them, `belowSpacing` above a button below.
    BirthSummaryLayout(int besideSpacing, int belowSpacing, QWidget* parent = nullptr);

    /// The two parts, set once; the layout takes both.
    void setParts(QLayout* lines, QWidget* button);

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;

    /// Whether the button stands beside the lines at this outer width.
    [[nodiscard]] bool buttonBeside(int width) const;

private:
    enum Part { Lines, Button, PartCount };

    int m_besideSpacing;
    int m_belowSpacing;
};

} // namespace nv::ui
