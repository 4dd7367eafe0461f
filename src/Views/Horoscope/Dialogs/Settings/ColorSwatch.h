#pragma once

#include <QBrush>
#include <QWidget>

namespace nv::ui {

/// The small box beside a colour text that shows the colour the text names, or nothing (transparent)
/// while it names none, in the theme's border.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    [[nodiscard]] const QBrush& brush() const { return m_brush; }
    /// Reads the text as the charts do.
    void setColorText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_brush;
};

} // namespace nv::ui
