#pragma once

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QScrollArea;

namespace nv::ui {

/// The content of a scroll area that stacks its children top to bottom, is exactly as wide as the
/// visible area but never narrower than `minContentWidth` (a wide table scrolls sideways rather than
/// squeezing), and stretches its last child down to the bottom of the visible area, so that a table
/// with a fixed header fills the widget while its rows scroll inside. It follows every change of the
/// scroll area's visible area by itself. Outside a scroll area it is as wide as it is given and as high
/// as its children.
class ViewportStretchPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double minContentWidth READ minContentWidth WRITE setMinContentWidth)

public:
    explicit ViewportStretchPanel(QWidget* parent = nullptr);

    /// Appends a child below the others.
    void addWidget(QWidget* child);

    [[nodiscard]] double minContentWidth() const { return m_minContentWidth; }
    void setMinContentWidth(double width);

    /// The size the panel wants in `available` (infinite for unbounded), with each child measured.
    [[nodiscard]] QSizeF measure(QSizeF available) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] double contentWidth(double available) const;
    [[nodiscard]] double contentHeight(double available) const;
    [[nodiscard]] QList<QWidget*> stacked() const;
    /// The heights the children ask for at width `width`, the last one limited to `lastLimit`.
    [[nodiscard]] QList<double> desiredHeights(double width, double lastLimit) const;
    void findScrollArea();
    /// Inside a scroll area: takes the measured size, which lays the children out again.
    void fitViewport();
    void arrange();

    double m_minContentWidth = 0;
    QList<QPointer<QWidget>> m_children;
    QPointer<QScrollArea> m_scrollArea;
};

} // namespace nv::ui
