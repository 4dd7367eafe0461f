#pragma once

#include <QScrollArea>

namespace nv::ui {

/// A scroll area that scrolls only up and down. It is never narrower than the least width of what it
/// holds (and its vertical scroll bar), so the texts inside read whole and the layout around it makes
/// that room, as it would for the content laid out without a scroll area.
class ColumnScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ColumnScrollArea(QWidget* parent = nullptr);

    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QSize least() const;

    /// The least size last handed to the layout around, which keeps it until told otherwise.
    mutable QSize m_reported;
};

} // namespace nv::ui
