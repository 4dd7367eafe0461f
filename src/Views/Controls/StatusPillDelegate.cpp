/*
 * Sizes and paints cells whose word stands in a rounded, coloured band. Sizing and painting take
 * the font from pillFont and share the padding constants, so a column fitted to the measured width
 * has room for the painted word. sizeHint puts the pill font into the option before the base class
 * sees it, and measure works from that font. lookOf alone picks the colours.
 */
#include "Views/Controls/StatusPillDelegate.h"

#include "Converters/ValueConverters.h"
#include "Services/Ui/UiThemeManager.h"

#include <QPainter>
#include <QPainterPath>

namespace nv::ui {

namespace {

// Used by both paint and measure: a padding changed in only one of them would cut words short or
// leave columns too wide.
constexpr int padX = 5;
constexpr int padY = 1;
constexpr double radius = 3;

} // namespace

StatusPillDelegate::Look StatusPillDelegate::lookOf(const QString& word, const QBrush& plainText) {
    Look look;
    look.visible = ValueConverters::stringNotEmpty(word);
    if (!look.visible)
        return look;
    look.background = ValueConverters::planetStatusToBrush(word);
    look.foreground = ValueConverters::planetStatusToBrush(word, QStringLiteral("Foreground"));
    // A fully transparent letter colour means the word has no colour of its own.
    if (look.foreground.color().alpha() == 0)
        look.foreground = plainText;
    return look;
}

QFont StatusPillDelegate::pillFont(const QFont& base) {
    QFont font = base;
    // A theme size of zero or less keeps the base font's size, since setPixelSize needs a positive
    // one.
    const double size = UiThemeManager::fontSize(QStringLiteral("NvFontSizeStatus"));
    if (size > 0)
        font.setPixelSize(qRound(size));
    font.setWeight(QFont::DemiBold);
    return font;
}

QRect StatusPillDelegate::pillRect(const QRect& cell, const QFontMetrics& metrics) {
    // In a cell 30 high with text 16 high the band is 18 high and starts 6 below the cell's top; a
    // lower cell limits the band to its own height.
    const int height = qMin(cell.height(), metrics.height() + 2 * padY);
    return {cell.left(), cell.top() + (cell.height() - height) / 2, cell.width(), height};
}

void StatusPillDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString word = index.data(Qt::DisplayRole).toString();
    // A valid WordRole value decides the colour even when it is blank, and then no pill is drawn.
    const QVariant key = index.data(WordRole);
    const Look look = lookOf(key.isValid() ? key.toString() : word, opt.palette.brush(QPalette::Text));
    if (!look.visible || word.trimmed().isEmpty())
        return;
    const QFont font = pillFont(opt.font);
    const QFontMetrics metrics(font);
    const QRect band = pillRect(opt.rect, metrics);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(band), radius, radius);
    painter->fillPath(path, look.background);
    painter->setFont(font);
    painter->setPen(QPen(look.foreground, 1));
    // Pill words are short and shown whole: the band clips rather than elides.
    painter->setClipRect(band);
    painter->drawText(band.adjusted(padX, padY, -padX, -padY), Qt::AlignLeft | Qt::AlignVCenter, word);
    painter->restore();
}

QSize StatusPillDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The theme's status size sets the pill font without a change of the view's own font.
    QStyleOptionViewItem pill = option;
    pill.font = pillFont(option.font);
    return MeasuredItemDelegate::sizeHint(pill, index);
}

QSize StatusPillDelegate::measure(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    const QString word = index.data(Qt::DisplayRole).toString();
    return {metrics.horizontalAdvance(word) + 2 * padX, metrics.height() + 2 * padY};
}

} // namespace nv::ui
