#pragma once

#include <QPushButton>

class QHBoxLayout;
class QLabel;

namespace nv::ui {

/// A push button whose face is a row of texts, some muted (a value and a "✎", a caption and a "▾"):
/// it is as wide as the row, with 8 either side.
class ContentButton : public QPushButton {
    Q_OBJECT
public:
    explicit ContentButton(QWidget* parent = nullptr);

    /// Appends a text, in the muted brush when asked, at `weight` (0: the button's own).
    QLabel* addText(const QString& text = {}, bool muted = false, int weight = 0);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;

private:
    QHBoxLayout* m_row = nullptr;
};

} // namespace nv::ui
