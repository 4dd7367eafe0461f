#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace nv::ui {

/// A tab strip for the left side whose tabs read horizontally: an icon and a label per tab, the label
/// muted and the selected one in the accent colour, at the theme's control text size. Given less height
/// than its tabs' full size, the tabs give up their extra height (down to their label or icon and a
/// little padding) so that all of them stay in sight before the strip has to scroll.
class LeftTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr int minimumTabWidth = 180;
    static constexpr int iconSize = 20;

    explicit LeftTabBar(QWidget* parent = nullptr);
    /// Icon index of a tab for HoroscopeTabIcons; tabs without one show only their label.
    void setTabIconIndex(int tab, int iconIndex);
    /// A tab's own icon: drawn in the tab's current foreground, `size` pixels square.
    using IconDrawing = std::function<QPixmap(const QColor& stroke, int size, qreal devicePixelRatio)>;
    void setTabIcon(int tab, IconDrawing drawing);
    /// The height the strip stands in; 0 (the default) gives every tab its full height.
    void setRoom(int height);

protected:
    [[nodiscard]] QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont labelFont(bool selected) const;
    void refreshSizes();

    /// The selected label's font and its line height, taken once for the bar's font and the theme's text
    /// size.
    void measureFont() const;
    [[nodiscard]] int tabHeight() const;

    double m_sizedFor = 0.0;
    int m_room = 0;
    QHash<int, IconDrawing> m_iconDrawings;
    mutable bool m_fontMeasured = false;
    mutable QFont m_measuredFont;
    mutable int m_lineHeight = 0;
    mutable QHash<QString, int> m_labelWidths;
};

/// A tab widget whose strip stands at the left and uses LeftTabBar.
class LeftTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit LeftTabWidget(QWidget* parent = nullptr);
    [[nodiscard]] LeftTabBar* leftTabBar() const { return m_bar; }
    /// A bar that belongs to the pages (their toolbar): it stands above them, beside the strip, at the
    /// height it takes at the pages' width, so the strip starts level with it. The widget takes it.
    void setHeader(QWidget* header);
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the strip's and pages' places follow (size, whether the strip shows, its hint), and the
    /// widget's own hints.
    struct Placing {
        QSize size;
        bool barShown = false;
        QSize barHint;
        QSize hint;
        QSize least;
        int heightForWidth = -1;
        bool operator==(const Placing&) const = default;
    };
    [[nodiscard]] Placing placing() const;
    void placeHeader();

    LeftTabBar* m_bar;
    QWidget* m_pages = nullptr;
    QPointer<QWidget> m_header;
    int m_headerWidth = 0;
    Placing m_placed;
};

} // namespace nv::ui
