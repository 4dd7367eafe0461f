#pragma once

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

namespace nv::ui {

/// Draws a cell's word as a status pill: a rounded band as wide as the column, tinted and lettered by
/// the word's colour family (gold, leaf, rose, violet, accent). A blank cell shows no pill. The colour
/// comes from the server's word under `WordRole` when the model gives one, so a pill lettered in Sinhala
/// keeps the colour of its English word.
class StatusPillDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int WordRole = Qt::UserRole + 1;

    /// How the pill of one word looks.
    struct Look {
        bool visible = false;
        QBrush background;
        QBrush foreground;
    };

    /// A delegate for the cells of `view`, whose events tell it when its measures go stale.
    explicit StatusPillDelegate(QObject* view = nullptr);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Each word's pill size in the pill font it was measured in: a grid has few words, and its column
    /// fitting and layout ask for every cell's size several times a pass.
    mutable QFont m_measuredFont;
    mutable QHash<QString, QSize> m_measured;
};

} // namespace nv::ui
