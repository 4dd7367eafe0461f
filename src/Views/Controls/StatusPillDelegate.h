#pragma once

#include "Controls/Dashboard/MeasuredItemDelegate.h"

#include <QBrush>

namespace nv::ui {

/// Draws a cell's word as a status pill: a rounded band as wide as the column, tinted and lettered by
/// the word's colour family (gold, leaf, rose, violet, accent). A blank cell shows no pill. The colour
/// comes from the server's word under `WordRole` when the model gives one, so a pill lettered in Sinhala
/// keeps the colour of its English word. A grid has few words, and its column fitting and layout ask for
/// every cell's size several times a pass: each pill is measured once, as the measuring delegate keeps it.
class StatusPillDelegate : public MeasuredItemDelegate {
    Q_OBJECT
public:
    static constexpr int WordRole = Qt::UserRole + 1;

    /// How the pill of one word looks.
    struct Look {
        bool visible = false;
        QBrush background;
        QBrush foreground;
    };

    using MeasuredItemDelegate::MeasuredItemDelegate;

    /// The pill of `word`; a word of no family keeps its text in `plainText`, so it never vanishes.
    [[nodiscard]] static Look lookOf(const QString& word, const QBrush& plainText);
    /// The pill's band inside a cell: the cell's width, the text's height and padding, centred
    /// vertically.
    [[nodiscard]] static QRect pillRect(const QRect& cell, const QFontMetrics& metrics);
    /// The weight-600 font at the status size the pills are lettered in.
    [[nodiscard]] static QFont pillFont(const QFont& base);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    /// Measures in the pill font, which `sizeHint` puts in the option so that the measure is kept by it.
    [[nodiscard]] QSize measure(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace nv::ui
