#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

namespace nv::ui {

/// One line of text that ends in an ellipsis when it does not fit, with the whole text as its tool tip
/// then. It is a label, so the label rules of the application styles (`panelHeadLabel` and the others)
/// style it as they style any label.
class ElidedLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return QLabel::text(); }
    void setText(const QString& text);

    /// The part of the text the layout must leave room for (e.g. a date before its place); the rest may
    /// end in an ellipsis. Empty (the default): the label may shrink to nothing.
    void setMinimumText(const QString& text);
    [[nodiscard]] QString minimumText() const { return m_minimumText; }

    /// Whether a text too long for one line breaks between its words onto more lines (the label grows
    /// taller) rather than ending in an ellipsis; only a word longer than the whole width is cut. Its
    /// least width is then the longest word of the minimum text, or of the whole text when none is set.
    void setWrapsBeforeEliding(bool wraps);

    /// Whether the label is as high as a line of Latin and Sinhala letters whatever its text, so that it
    /// keeps its height when the language changes (the Sinhala letters stand higher). Off by default.
    void setHoldsBothScripts(bool hold);

    /// The height of one line of Latin and Sinhala letters in `font` (whose Latin face comes first).
    [[nodiscard]] static int bothScriptsLineHeight(const QFont& font);

    /// True when the text is cut at the label's present size.
    [[nodiscard]] bool isElided() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

signals:
    void textChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QRect textArea() const;
    /// Measures as the style draws: without letter spacing for Sinhala.
    [[nodiscard]] QFontMetrics metrics() const;
    [[nodiscard]] int widthFor(const QString& text) const;
    /// Whether it has been given a width of its own to measure its lines at.
    [[nodiscard]] bool hasWidth() const;
    /// The height the text takes in lines `width` wide, broken between words.
    [[nodiscard]] int wrappedHeight(int width) const;
    /// The height of the text's lines in an area `area` wide, kept for the widths a layout asks again
    /// until the text or its font changes.
    [[nodiscard]] int linesHeight(int area) const;
    /// The label's height for its text, or for a line of both scripts when it holds both.
    [[nodiscard]] int heightHint() const;
    /// The font the text is measured and drawn in. A new text or font takes up what was measured for it
    /// before it was replaced, if it is the one before, else starts anew.
    [[nodiscard]] const QFont& measuredFont() const;
    /// The text's advance, measured once for the text and its font.
    [[nodiscard]] qreal exactAdvance() const;
    /// The advance rounded as QFontMetrics rounds it.
    [[nodiscard]] int textAdvance() const;
    /// Whether the whole text's letters fit on one line `area` wide. The line breaking counts the spacing
    /// after the last letter, which is never drawn: a spaced head would break where its letters fit.
    [[nodiscard]] bool fitsOneLine(int area) const;
    /// The text as drawn in an area `width` wide, cut with an ellipsis where it does not fit.
    [[nodiscard]] const QString& elidedFor(int width) const;

    QString m_minimumText;
    bool m_wraps = false;
    bool m_holdsBothScripts = false;
    /// The height of a line of both scripts in the font it was reckoned for (-1 until then): a layout pass
    /// asks for the label's size many times.
    mutable QFont m_bothScriptsFont;
    mutable int m_bothScriptsHeight = -1;
    /// A wrapping label's height at its present width, which it keeps as its least height.
    int m_wrappedHeight = 0;
    /// What QLabel's height hint depends on besides the text.
    struct LabelBasis {
        QFont font;
        QMargins margins;
        int frameWidth = 0;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        bool wordWrap = false;
        int minimumHeight = 0;
        bool operator==(const LabelBasis&) const = default;
    };
    [[nodiscard]] LabelBasis labelBasis() const;
    /// What was measured for a text in its font: a layout pass asks the same few sizes many times and every
    /// paint asks again, and shaping the text is what costs (Sinhala above all). The lines' heights by area
    /// width, the advance (-1 until measured), the text cut for the width last drawn, and the label's height
    /// for its text (-1 until measured) with what else it depends on.
    struct Measured {
        QString text;
        QFont font;
        QHash<int, int> linesHeights;
        qreal advance = -1;
        int elidedWidth = -1;
        QString elided;
        int labelHeight = -1;
        LabelBasis labelBasis;
    };
    /// The measures of the present text and of the one before, which a language switched back brings again.
    mutable Measured m_measured;
    mutable Measured m_before;
};

} // namespace nv::ui
