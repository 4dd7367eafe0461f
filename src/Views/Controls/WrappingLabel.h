#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

namespace nv::ui {

/// A word-wrapped label that remembers its sizes (and its height for each width). Layouts ask a wrapped
/// label many times per pass, and QLabel lays the whole text out again for every question.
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
    /// Forgets every remembered size when anything they depend on has changed since.
    void refresh() const;

    mutable Basis m_basis;
    mutable QHash<int, int> m_heights;
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;
};

} // namespace nv::ui
