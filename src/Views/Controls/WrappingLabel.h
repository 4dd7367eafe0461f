#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

namespace nv::ui {

/// A word-wrapped label that remembers its sizes (and its height for each width). Layouts ask a wrapped
/// label many times per pass, and QLabel lays the whole text out again for every question. What it measured
/// for the text before stays too: a language switched back brings the same texts again.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = {}, QWidget* parent = nullptr);
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    struct Basis {
        QString text;
        QFont font;
        QMargins margins;
        QSize maximumSize;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool wrap = true;
        qint64 pixmap = 0;
        bool operator==(const Basis&) const = default;
    };
    /// The sizes remembered for one basis.
    struct Sizes {
        Basis basis;
        QHash<int, int> heights;
        QSize sizeHint;
        QSize minimumSizeHint;
    };
    /// Answers from the sizes of the present basis: those of the basis before when it has come back,
    /// else none yet.
    void refresh() const;

    mutable Sizes m_sizes;
    mutable Sizes m_before;
};

} // namespace nv::ui
