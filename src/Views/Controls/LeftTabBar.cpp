#include "Views/Controls/LeftTabBar.h"

#include "Services/Ui/UiThemeManager.h"
#include "Views/HoroscopeTabIcons.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace nv::ui {

namespace {
constexpr int padding = 12;
constexpr int gap = 8;
constexpr int minimumTabHeight = 48;
// What a tab keeps above and below its label when the strip is short of height, and when it is shorter
// still (larger text on a small screen): tabs out of sight cost more than tabs set close.
constexpr int compactPadding = 6;
constexpr int tightPadding = 2;
// Between a header and the pages below it: the window's own gap between its bars.
constexpr int headerGap = 8;
} // namespace

LeftTabBar::LeftTabBar(QWidget* parent)
    : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this, [this] {
        // A theme switch alone leaves every label its size; measuring all tabs again is costly.
        if (m_sizedFor != UiThemeManager::fontSize(QStringLiteral("NvFontSizeControl")))
            refreshSizes();
    });
}

void LeftTabBar::setTabIconIndex(int tab, int iconIndex) {
    setTabData(tab, iconIndex);
    refreshSizes();
}

void LeftTabBar::setTabIcon(int tab, IconDrawing drawing) {
    m_iconDrawings.insert(tab, std::move(drawing));
    refreshSizes();
}

void LeftTabBar::setRoom(int height) {
    const int before = tabHeight();
    m_room = std::max(0, height);
    if (tabHeight() != before)
        refreshSizes();
}

int LeftTabBar::tabHeight() const {
    measureFont();
    const int full = std::max(minimumTabHeight, m_lineHeight + 2 * padding);
    if (m_room <= 0 || count() == 0)
        return full;
    const int line = std::max(iconSize, m_lineHeight);
    const int compact = line + 2 * compactPadding;
    const int tight = line + 2 * tightPadding;
    const int share = m_room / count();
    return std::clamp(share, std::min(share >= compact ? compact : tight, full), full);
}

QFont LeftTabBar::labelFont(bool selected) const {
    QFont f = font();
    const double size = UiThemeManager::fontSize(QStringLiteral("NvFontSizeControl"));
    if (size > 0)
        f.setPixelSize(qRound(size));
    f.setWeight(selected ? QFont::Bold : QFont::Normal);
    return f;
}

void LeftTabBar::refreshSizes() {
    m_sizedFor = UiThemeManager::fontSize(QStringLiteral("NvFontSizeControl"));
    m_fontMeasured = false;
    // Re-setting a label makes the bar ask every tab for its size again.
    for (int i = 0; i < count(); ++i)
        setTabText(i, tabText(i));
    updateGeometry();
    update();
}

void LeftTabBar::measureFont() const {
    // The bar asks every tab for its size many times a pass (each of a relabel's texts lays out all the
    // tabs); the font they are measured in changes only with the bar's font, its style or the theme's text
    // size.
    if (m_fontMeasured)
        return;
    const QFont font = labelFont(true);
    if (font != m_measuredFont) {
        m_measuredFont = font;
        m_labelWidths.clear();
    }
    m_lineHeight = QFontMetrics(font).height();
    m_fontMeasured = true;
}

QSize LeftTabBar::tabSizeHint(int index) const {
    measureFont();
    // Shaping the labels at each ask is costly.
    const QString text = tabText(index);
    auto width = m_labelWidths.constFind(text);
    if (width == m_labelWidths.constEnd())
        width = m_labelWidths.insert(text, QFontMetrics(m_measuredFont).horizontalAdvance(text));
    const int total = padding + iconSize + gap + *width + padding;
    return {std::max(minimumTabWidth, total), tabHeight()};
}

void LeftTabBar::changeEvent(QEvent* event) {
    // Before the bar's own handling, which lays the tabs out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_fontMeasured = false;
    QTabBar::changeEvent(event);
}

void LeftTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const QString label = option.text;
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_TabBarTabShape, option);

        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QRect area = option.rect.adjusted(padding, 0, -padding, 0);
        const QColor iconColor = UiThemeManager::brush(selected ? QStringLiteral("NvTextPrimaryBrush")
                                                                : QStringLiteral("NvTextSecondaryBrush"))
                                     .color();
        const int iconIndex = tabData(i).isValid() ? tabData(i).toInt() : -1;
        const auto own = m_iconDrawings.constFind(i);
        const QPixmap icon =
            own != m_iconDrawings.constEnd()
                ? (*own)(iconColor, iconSize, devicePixelRatioF())
                : HoroscopeTabIcons::pixmap(iconIndex, iconColor, iconSize, devicePixelRatioF());
        if (!icon.isNull())
            painter.drawPixmap(area.left(), area.center().y() - iconSize / 2 + 1, icon);
        painter.setFont(labelFont(selected));
        painter.setPen(UiThemeManager::brush(selected ? QStringLiteral("NvAccentBrush")
                                                      : QStringLiteral("NvTextMutedBrush"))
                           .color());
        painter.drawText(area.adjusted(iconSize + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

LeftTabWidget::LeftTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_bar(new LeftTabBar) {
    setTabBar(m_bar);
    setTabPosition(QTabWidget::West);
    setDocumentMode(false);
}

bool LeftTabWidget::event(QEvent* event) {
    // Every layout pass below ends by asking this widget to lay out again, whether or not a size changed;
    // each of those passes would repaint the strip and the pages' frame, and ask the window above to lay
    // out once more, a frame at a time. Where the strip and pages stay put, only a hint that moved is
    // passed on.
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        const Placing now = placing();
        if (now.size == m_placed.size && now.barShown == m_placed.barShown &&
            now.barHint == m_placed.barHint) {
            if (now != m_placed)
                updateGeometry();
            m_placed = now;
            return QWidget::event(event);
        }
        const bool result = QTabWidget::event(event);
        m_placed = placing();
        return result;
    }
    return QTabWidget::event(event);
}

LeftTabWidget::Placing LeftTabWidget::placing() const {
    return {size(),     m_bar->isVisibleTo(this), m_bar->sizeHint(),
            sizeHint(), minimumSizeHint(),        hasHeightForWidth() ? heightForWidth(width()) : -1};
}

void LeftTabWidget::resizeEvent(QResizeEvent* event) {
    // Sized before the widget lays its strip out, so the strip is asked for the tabs' new height.
    m_bar->setRoom(event->size().height());
    QTabWidget::resizeEvent(event);
    m_placed = placing();
}

void LeftTabWidget::setHeader(QWidget* header) {
    // The header lives in the pages' own area, whose top margin keeps its room: the tab widget then lays
    // out strip and pages as usual, and its least size counts the header.
    m_pages = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!m_pages || !header)
        return;
    m_header = header;
    header->setParent(m_pages);
    m_pages->installEventFilter(this);
    header->installEventFilter(this);
    // Not yet shown, it is placed when it shows: measured now, it would be polished before the window's
    // style sheet reaches it, at the window's show, and then polished and measured again.
    if (isVisible())
        placeHeader();
}

bool LeftTabWidget::eventFilter(QObject* watched, QEvent* event) {
    if (m_header && (watched == m_pages || watched == m_header)) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            placeHeader();
            break;
        default:
            break;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

QSize LeftTabWidget::minimumSizeHint() const {
    // The header is not in the pages' layout: its least width is kept here, so a window never cuts it.
    QSize least = QTabWidget::minimumSizeHint();
    if (m_headerWidth > 0)
        least.setWidth(std::max(least.width(), m_bar->sizeHint().width() + m_headerWidth));
    return least;
}

void LeftTabWidget::placeHeader() {
    if (!m_header || !m_pages)
        return;
    const int least = m_header->isHidden() ? 0 : m_header->minimumSizeHint().width();
    if (least != m_headerWidth) {
        m_headerWidth = least;
        updateGeometry();
    }
    const int width = m_pages->width();
    int height = 0;
    if (!m_header->isHidden()) {
        height =
            m_header->hasHeightForWidth() ? m_header->heightForWidth(width) : m_header->sizeHint().height();
        height = std::max(height, m_header->minimumSizeHint().height());
    }
    const QRect place(0, 0, width, height);
    if (m_header->geometry() != place)
        m_header->setGeometry(place);
    const int top = height > 0 ? height + headerGap : 0;
    if (m_pages->contentsMargins().top() != top)
        m_pages->setContentsMargins(0, top, 0, 0);
}

} // namespace nv::ui
