#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

namespace nv::ui {

/// A word-wrapped label that remembers its height for each width. Layouts ask a wrapped label for its
/// height many times per pass, and QLabel lays the whole text out again for every question.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = {}, QWidget* parent = nullptr);
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    struct Basis {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool wrap = true;
        bool operator==(const Basis&) const = default;
    };
    [[nodiscard]] Basis basis() const;

    mutable Basis m_basis;
    mutable QHash<int, int> m_heights;
};

} // namespace nv::ui
