/*
 * Draws one kuta row as a flat list of pieces instead of child widgets. Text sizes are measured
 * once, layoutAt() places them for a given width, and painting, tool tips and size hints read the
 * placed pieces, so they agree on where things are. Measures and layouts are filled on demand from
 * const methods and dropped together by relayout() when the theme, language, font or style
 * changes. A width below zero asks layoutAt() for the preferred layout, with chips and values on
 * one line each.
 */
#include "Views/Marriage/KutaRowWidget.h"

#include "Controls/Marriage/TraditionFlagPainter.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/AppIcons.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Marriage/MarriageViewParts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace nv::ui {

namespace {

// The box model of the classes the pieces stand for (the application style sheet and the workspace's own
// rules), so a drawn row measures as the styled labels and frames did.
constexpr int marginX = 12;
constexpr int marginY = 10;
constexpr int columnSpacing = 12;
constexpr int markerColumn = 24;
constexpr int markerSize = 22;
constexpr int blockSpacing = 4;
constexpr int chipSpacing = 8;
constexpr int chipLineSpacing = 4;
constexpr int chipBorder = 1;
constexpr int chipPaddingX = 8;
constexpr int chipPaddingY = 2;
// A minimum, not a fixed height: a chip is at least 30 + 2 * (1 + 2) = 36 high, and taller text
// makes it grow.
constexpr int chipContentHeight = 30;
constexpr int chipInnerSpacing = 6;
constexpr int chipIconSize = 18;
constexpr int pairSpacing = 18;
constexpr int pairLineSpacing = 2;
constexpr int pairInnerSpacing = 6;
constexpr int pillBorder = 2;
constexpr int pillPaddingX = 12;
constexpr int pillPaddingY = 3;
// Minimum of the text area alone; border and padding come on top, so the smallest pill is 124 + 2
// * (2 + 12) = 152 wide and 34 + 2 * (2 + 3) = 44 high.
constexpr int pillMinWidth = 124;
constexpr int pillMinHeight = 34;
constexpr int pillRadius = 17;
constexpr int verdictSpacing = 4;

using Part = KutaRowWidget::Part;
using ChipMark = KutaRowWidget::ChipMark;

// Colours are looked up at paint time and not kept, so a theme change needs no colour cache
// cleared.
QColor themeColor(const char* key) {
    return UiThemeManager::color(QString::fromLatin1(key));
}

// The fonts of the style classes: the widget's own family at the theme's sizes.
struct Fonts {
    QFont name, chip, glyph, label, value, pill;

    explicit Fonts(const QFont& base) {
        const auto sized = [&](const char* sizeKey, int weight) {
            QFont f = base;
            // Style sheets take whole pixels for font sizes.
            f.setPixelSize(int(std::lround(UiThemeManager::fontSize(QString::fromLatin1(sizeKey)))));
            // Weight 0 means the base font's own weight stays.
            if (weight > 0)
                f.setWeight(QFont::Weight(weight));
            return f;
        };
        name = sized("NvFontSizeControl", 700);
        chip = sized("NvFontSizeStatus", 0);
        // Copied from the chip font first, so the "As" mark keeps the chip's pixel size and
        // changes only family, slant and weight.
        glyph = chip;
        glyph.setFamilies(
            {QStringLiteral("Georgia"), QStringLiteral("Times New Roman"), QStringLiteral("serif")});
        glyph.setItalic(true);
        glyph.setWeight(QFont::Bold);
        label = sized("NvFontSizeDense", 0);
        value = sized("NvFontSizeDense", 700);
        pill = value;
    }
};

// Flags of 0 mean no wrapping: the width is that of the longest line, and a line break in the text
// adds height.
QSize textSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(0, text);
}

// One item of the chip line or the value line, measured once.
struct FlowItem {
    Part part;
    QString text;
    ChipMark mark = ChipMark::None;
    QSize size;
    QString value;      // a value pair's value beside its label
    int labelWidth = 0; // a value pair's label width
};

} // namespace

KutaRowWidget::KutaRowWidget(const KutaRowView& view, QWidget* parent)
    : QWidget(parent)
    , m_row(view) {
    StyleClasses::set(this, view.isVariantRow()
                                ? QStringList{QStringLiteral("kutaRow"), QStringLiteral("variant")}
                                : QStringList{QStringLiteral("kutaRow")});
    // Without the height-for-width flag a parent layout would use the one-line height of
    // sizeHint() even where the chips or the reason wrap.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(accessibleText());
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this, &KutaRowWidget::relayout);
    // The accessible name holds localized labels, so it is rebuilt along with the measures.
    // Passing this as context ends the connection when the row is destroyed.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        setAccessibleName(accessibleText());
        relayout();
    });
}

// The default marker wins if both flags are set. Without a marker the layout drops the gap after
// the marker column but keeps the column itself.
std::optional<KutaMarkerControl::Kind> KutaRowWidget::markerKind() const {
    if (m_row.row.showDefaultMarker())
        return KutaMarkerControl::Kind::Default;
    if (m_row.row.showVariantMarker())
        return KutaMarkerControl::Kind::Variant;
    return std::nullopt;
}

QStringList KutaRowWidget::pillClasses() const {
    const KutaVariantRowDto& row = m_row.row;
    return MarriageViewParts::pillClasses(row.isVeryGood(), row.isGood(), row.isBad(), row.isVeryBad());
}

QList<KutaRowWidget::Piece> KutaRowWidget::pieces() const {
    // Before its first resize a widget reports Qt's placeholder geometry, so a positive width
    // alone proves nothing; WA_Resized tells whether a size was really given.
    return layoutAt(width() > 0 && testAttribute(Qt::WA_Resized) ? width() : sizeHint().width()).pieces;
}

// Keeps the layout order, so asking for FieldLabel gives the girl's label first and then the
// boy's.
QList<KutaRowWidget::Piece> KutaRowWidget::pieces(Part part) const {
    QList<Piece> found;
    for (const Piece& piece : pieces())
        if (piece.part == part)
            found << piece;
    return found;
}

QString KutaRowWidget::toolTipAt(const QPoint& point) const {
    // A row without a marker has no tip, so it returns before any layout is worked out.
    const std::optional<KutaMarkerControl::Kind> kind = markerKind();
    if (!kind)
        return {};
    for (const Piece& piece : layoutAt(width()).pieces)
        if (piece.part == Part::Marker && piece.rect.contains(point))
            return piece.text;
    return {};
}

// Reads the row out in the order it is drawn, left to right and top to bottom, with the verdict
// last. The marker's legend is not part of it.
QString KutaRowWidget::accessibleText() const {
    const KutaVariantRowDto& row = m_row.row;
    QStringList parts;
    if (m_row.isHead)
        parts << m_row.familyName;
    if (row.hasTradition())
        parts << m_row.traditionText();
    if (row.hasReference())
        parts << row.referenceText;
    if (row.hasCountedFrom())
        parts << row.countedFromText;
    parts << LocalizationService::getString(QStringLiteral("NvString.Marriage.GirlShort")) +
                 QLatin1Char(' ') + row.item.girlDisplay.value_or(QString());
    parts << LocalizationService::getString(QStringLiteral("NvString.Marriage.BoyShort")) + QLatin1Char(' ') +
                 row.item.boyDisplay.value_or(QString());
    // hasReason() has to guarantee that reasonText is set, because it is dereferenced here and in
    // layoutAt() without another check.
    if (m_row.hasReason())
        parts << *row.item.reasonText;
    parts << row.resultLabel();
    if (row.hasPoints())
        parts << row.pointsText;
    // Drops empty texts so that the joined name has no doubled commas.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// Everything that depends on fonts and texts but not on the row's width. It is replaced as a
// whole, never updated in part.
struct KutaRowWidget::Measure {
    Fonts fonts;
    QList<FlowItem> chips;
    QList<FlowItem> pairs;
    QSize pill;
    QSize points;
    int verdictWidth = 0;
    int verdictHeight = 0;
};

// Defined here, after Measure, because destroying the unique_ptr needs the complete type and the
// header only declares it.
KutaRowWidget::~KutaRowWidget() = default;

// All three caches must go together: a kept layout would still carry rectangles made from the old
// text sizes. A fresh Layout has width -1, which marks it as not computed. updateGeometry() makes
// the parent layout ask for the hints again, and update() covers the case where the size stays the
// same.
void KutaRowWidget::relayout() {
    m_measure.reset();
    m_preferred = {};
    m_layout = {};
    updateGeometry();
    update();
}

const KutaRowWidget::Measure& KutaRowWidget::measure() const {
    if (m_measure)
        return *m_measure;
    // Applies pending style sheet fonts before font() is read. Polishing can send a font or style
    // change, which ends in relayout() and resets m_measure, so it has to come before the object
    // is created and the reference to it taken.
    ensurePolished();
    m_measure = std::make_unique<Measure>(Measure{Fonts(font()), {}, {}, {}, {}, 0, 0});
    Measure& m = *m_measure;
    const Fonts& fonts = m.fonts;
    const KutaVariantRowDto& row = m_row.row;

    // The chip line: the family name, then the tradition, reference and counted-from chips.
    const auto chip = [&](Part part, const QString& text, ChipMark mark) {
        // The outer size is text plus mark, gap, padding and border. For a moon chip with text 60
        // by 16: the content is 60 + 18 + 6 = 84 wide, and the chip 84 + 2 * 9 = 102 by 30 + 2 * 3
        // = 36. paintEvent() takes the same amounts off again, so both must change together.
        QSize content = textSize(fonts.chip, text);
        int markWidth = 0;
        if (mark == ChipMark::Flag)
            markWidth = int(TraditionFlagPainter::width);
        else if (mark == ChipMark::Moon)
            markWidth = chipIconSize;
        else if (mark == ChipMark::Ascendant)
            markWidth = textSize(fonts.glyph, QStringLiteral("As")).width();
        if (markWidth > 0)
            content.rwidth() += markWidth + chipInnerSpacing;
        const QSize size(content.width() + 2 * (chipBorder + chipPaddingX),
                         std::max(chipContentHeight, content.height()) + 2 * (chipBorder + chipPaddingY));
        m.chips << FlowItem{part, text, mark, size, {}, markWidth};
    };
    // The name flows with the chips but has no frame, so its size is the bare text.
    if (m_row.isHead)
        m.chips << FlowItem{Part::Name, m_row.familyName, ChipMark::None,
                            textSize(fonts.name, m_row.familyName)};
    if (row.hasTradition())
        chip(Part::TraditionChip, m_row.traditionText(), ChipMark::Flag);
    // A reference that is neither moon nor ascendant still gets its chip, only without a mark or
    // the gap after it.
    if (row.hasReference())
        chip(Part::ReferenceChip, row.referenceText,
             row.isMoonReference()        ? ChipMark::Moon
             : row.isAscendantReference() ? ChipMark::Ascendant
                                          : ChipMark::None);
    if (row.hasCountedFrom())
        chip(Part::CountedFromChip, row.countedFromText, ChipMark::None);

    // The value line: "Girl" and "Boy" each beside their value.
    const auto pair = [&](const char* key, const std::optional<QString>& value) {
        // Label and value form one item so that a line break can never part them. A label 24 wide
        // and a value 50 wide give 24 + 6 + 50 = 80. A missing value counts as empty text, and the
        // pair is still shown.
        const QString label = LocalizationService::getString(QString::fromLatin1(key));
        const QSize l = textSize(fonts.label, label);
        const QSize v = textSize(fonts.value, value.value_or(QString()));
        m.pairs << FlowItem{Part::FieldLabel,
                            label,
                            ChipMark::None,
                            QSize(l.width() + pairInnerSpacing + v.width(), std::max(l.height(), v.height())),
                            value.value_or(QString()),
                            l.width()};
    };
    pair("NvString.Marriage.GirlShort", row.item.girlDisplay);
    pair("NvString.Marriage.BoyShort", row.item.boyDisplay);

    // The verdict: the pill over the points line, at the right.
    const QSize text = textSize(fonts.pill, row.resultLabel());
    m.pill = QSize(std::max(pillMinWidth, text.width()) + 2 * (pillBorder + pillPaddingX),
                   std::max(pillMinHeight, text.height()) + 2 * (pillBorder + pillPaddingY));
    // Without points the default QSize has width -1, which cannot win the maximum below, and its
    // height is not read.
    m.points = row.hasPoints() ? textSize(fonts.label, row.pointsText) : QSize();
    m.verdictWidth = std::max(m.pill.width(), m.points.width());
    m.verdictHeight = m.pill.height() + (row.hasPoints() ? verdictSpacing + m.points.height() : 0);
    return m;
}

// Returns a reference into one of two caches. It holds until relayout(), or, for a width other
// than the preferred one, until another such width is laid out; copy what must live longer.
const KutaRowWidget::Layout& KutaRowWidget::layoutAt(int width) const {
    if (width < 0 && m_preferred.width >= 0)
        return m_preferred;
    // A row shown at exactly its preferred width reuses that layout, leaving the second slot for
    // some other width.
    if (width >= 0 && width == m_preferred.width)
        return m_preferred;
    if (width >= 0 && width == m_layout.width)
        return m_layout;
    const Measure& m = measure();
    const KutaVariantRowDto& row = m_row.row;

    const std::optional<KutaMarkerControl::Kind> kind = markerKind();
    // Details start at 12 + 24 = 36 without a marker and at 12 + 24 + 12 = 48 with one.
    const int detailsX = marginX + markerColumn + (kind ? columnSpacing : 0);
    const auto oneLine = [](const QList<FlowItem>& items, int spacing) {
        int w = 0;
        for (const FlowItem& item : items)
            w += (w > 0 ? spacing : 0) + item.size.width();
        return w;
    };
    // Has to be noted before width is overwritten, since it decides at the end which cache takes
    // the result.
    const bool preferred = width < 0;
    // Wide enough for the longer of the two lines; the reason is left out because it wraps. With a
    // marker, chips of 200, values of 180 and a verdict of 152 this gives 48 + 200 + 12 + 152 + 12
    // = 424, which leaves the details exactly 200 below.
    if (preferred)
        width = detailsX + std::max(oneLine(m.chips, chipSpacing), oneLine(m.pairs, pairSpacing)) +
                columnSpacing + m.verdictWidth + marginX;
    const int verdictX = width - marginX - m.verdictWidth;
    // Clamped because a row narrower than its fixed columns would otherwise get a negative width.
    const int detailsWidth = std::max(0, verdictX - columnSpacing - detailsX);

    Layout layout;
    layout.width = width;
    QList<Piece>& out = layout.pieces;
    int y = marginY;
    bool firstBlock = true;
    // Puts the gap before a block rather than after it, so absent blocks leave no space and the
    // last one adds none at the bottom.
    const auto block = [&]() {
        if (!firstBlock)
            y += blockSpacing;
        firstBlock = false;
    };
    // Items flow left to right, top-aligned, and start a new line when the next one does not fit.
    const auto flow = [&](const QList<FlowItem>& items, int spacing, int lineSpacing, auto place) {
        if (items.isEmpty())
            return;
        block();
        int x = detailsX;
        int lineHeight = 0;
        for (const FlowItem& item : items) {
            // The first test keeps an item that is too wide on its own line instead of leaving an
            // empty line above it. With details from 48 to 248, a chip of 120 puts x at 48 + 120 +
            // 8 = 176; a next chip of 80 would end at 256, so it moves down by 36 + 4 = 40.
            if (x > detailsX && x + item.size.width() > detailsX + detailsWidth) {
                x = detailsX;
                y += lineHeight + lineSpacing;
                lineHeight = 0;
            }
            place(item, QRect(QPoint(x, y), item.size));
            x += item.size.width() + spacing;
            lineHeight = std::max(lineHeight, item.size.height());
        }
        y += lineHeight;
    };
    flow(m.chips, chipSpacing, chipLineSpacing, [&](const FlowItem& item, const QRect& rect) {
        out << Piece{item.part, item.text, rect, item.mark};
    });
    flow(m.pairs, pairSpacing, pairLineSpacing, [&](const FlowItem& item, const QRect& rect) {
        out << Piece{Part::FieldLabel, item.text,
                     QRect(rect.topLeft(), QSize(item.labelWidth, rect.height()))};
        // The value takes what is left of the pair after label and gap. QRect::right() is the last
        // pixel inside, hence the + 1. Both pieces get the pair's full height so that they centre
        // on the same line.
        const int valueX = rect.x() + item.labelWidth + pairInnerSpacing;
        out << Piece{Part::FieldValue, item.value,
                     QRect(valueX, rect.y(), rect.right() + 1 - valueX, rect.height())};
    });
    if (m_row.hasReason()) {
        block();
        // The height of 100000 stands for no limit, and the width is at least 1 so that the
        // rectangle is never empty. Font and wrap flag must match those paintEvent() uses for the
        // reason, or the drawn text would not fit the measured height.
        const QRect bound = QFontMetrics(m.fonts.label)
                                .boundingRect(QRect(0, 0, std::max(1, detailsWidth), 100000),
                                              Qt::TextWordWrap, *row.item.reasonText);
        out << Piece{Part::Reason, *row.item.reasonText, QRect(detailsX, y, detailsWidth, bound.height())};
        y += bound.height();
    }
    // The tallest of details, verdict and marker sets the row height. Details of 58, a verdict of
    // 64 and a marker of 22 give 64, so the row is 84 high. Marker and verdict are centred in that
    // height, while details stay at the top.
    const int contentHeight = std::max({y - marginY, m.verdictHeight, kind ? markerSize : 0});
    layout.height = contentHeight + 2 * marginY;

    if (kind) {
        const QString legend = *kind == KutaMarkerControl::Kind::Default
                                   ? QStringLiteral("NvString.Marriage.Legend.Default")
                                   : QStringLiteral("NvString.Marriage.Legend.Variant");
        // The marker's text is never drawn; it carries the legend for toolTipAt().
        out.prepend(Piece{Part::Marker, LocalizationService::getString(legend),
                          QRect(marginX + (markerColumn - markerSize) / 2,
                                marginY + (contentHeight - markerSize) / 2, markerSize, markerSize)});
    }
    // The pill sits at the right edge of the verdict column even when the points line is wider.
    // The points piece spans the whole column and is aligned right when drawn.
    const int verdictY = marginY + (contentHeight - m.verdictHeight) / 2;
    out << Piece{Part::Pill, row.resultLabel(),
                 QRect(QPoint(verdictX + m.verdictWidth - m.pill.width(), verdictY), m.pill)};
    if (row.hasPoints())
        out << Piece{
            Part::Points, row.pointsText,
            QRect(verdictX, verdictY + m.pill.height() + verdictSpacing, m.verdictWidth, m.points.height())};
    // Filed by what was asked for, not by the resulting width, so that later calls with -1 find
    // it.
    Layout& kept = preferred ? m_preferred : m_layout;
    kept = std::move(layout);
    return kept;
}

int KutaRowWidget::heightForWidth(int width) const {
    return layoutAt(width).height;
}

QSize KutaRowWidget::sizeHint() const {
    const Layout& preferred = layoutAt(-1);
    return {preferred.width, preferred.height};
}

QSize KutaRowWidget::minimumSizeHint() const {
    // As narrow as the widest single piece beside the marker and the verdict.
    const QList<Piece> all = layoutAt(-1).pieces;
    int widest = 0;
    int verdict = 0;
    // Starts as for a row without a marker; meeting a Marker piece adds the column gap, as
    // layoutAt() does.
    int detailsX = marginX + markerColumn;
    for (const Piece& piece : all) {
        if (piece.part == Part::Pill || piece.part == Part::Points)
            verdict = std::max(verdict, piece.rect.width());
        else if (piece.part == Part::Marker)
            detailsX = marginX + markerColumn + columnSpacing;
        else if (piece.part != Part::Reason && piece.part != Part::FieldValue)
            widest = std::max(widest, piece.part == Part::FieldLabel ? 0 : piece.rect.width());
    }
    // A value pair flows as one: its label and value side by side.
    for (int i = 0; i + 1 < all.size(); ++i)
        if (all[i].part == Part::FieldLabel)
            widest = std::max(widest, all[i + 1].rect.right() + 1 - all[i].rect.x());
    // At this width each chip or value pair still fits on a line of its own, so the height asked
    // for next includes the wrapping this causes.
    const int width = detailsX + widest + columnSpacing + verdict + marginX;
    return {width, heightForWidth(width)};
}

bool KutaRowWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer it to the parent widget, so a tip set there can
            // still show.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void KutaRowWidget::changeEvent(QEvent* event) {
    // The base class goes first so that it has handled the change before the row is measured
    // again.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

void KutaRowWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Fonts& fonts = measure().fonts;
    const KutaVariantRowDto& row = m_row.row;
    if (m_row.isVariantRow()) {
        // The background has to be filled before the one-pixel top line, which it would otherwise
        // cover.
        painter.fillRect(rect(), themeColor("NvMainBackgroundBrush"));
        painter.fillRect(QRect(0, 0, width(), 1), themeColor("NvSubtleBorderBrush"));
    }
    const QColor primary = themeColor("NvTextPrimaryBrush");
    const QColor muted = themeColor("NvTextMutedBrush");
    const QColor secondary = themeColor("NvTextSecondaryBrush");

    // Sets font and pen on every call, so no piece depends on what was drawn before it.
    const auto text = [&](const QFont& font, const QColor& colour, const QRect& rect, int flags,
                          const QString& s) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(rect, flags, s);
    };
    const auto rounded = [&](const QRect& rect, qreal border, qreal radius, const QColor& fill,
                             const QColor& line) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so the path moves in by half the border to keep the stroke
        // inside the piece. The pill's border of 2 gives an inset of 1 and a path radius of 17 - 1
        // = 16.
        const qreal half = border / 2;
        painter.setPen(QPen(line, border));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect).adjusted(half, half, -half, -half), radius - half,
                                radius - half);
        painter.restore();
    };

    for (const Piece& piece : layoutAt(width()).pieces) {
        switch (piece.part) {
        case Part::Marker:
            // Dereferencing is valid because layoutAt() adds a Marker piece only when markerKind()
            // has a value.
            KutaMarkerControl::paint(painter, QRectF(piece.rect), *markerKind());
            break;
        case Part::Name:
            text(fonts.name, primary, piece.rect, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            break;
        case Part::TraditionChip:
        case Part::ReferenceChip:
        case Part::CountedFromChip: {
            rounded(piece.rect, chipBorder, 6, themeColor("NvPanelBackgroundBrush"),
                    themeColor("NvBorderBrush"));
            const QRect content =
                piece.rect.adjusted(chipBorder + chipPaddingX, chipBorder + chipPaddingY,
                                    -(chipBorder + chipPaddingX), -(chipBorder + chipPaddingY));
            // x moves past the mark and its gap, and the text gets the rest. A moon chip 102 wide
            // at 48 has content from 57 to 141; the text starts at 57 + 18 + 6 = 81 and keeps the
            // 60 that were measured.
            int x = content.x();
            const int middle = content.y() + content.height() / 2;
            if (piece.mark == ChipMark::Flag) {
                const QRectF flag(x, content.y() + (content.height() - int(TraditionFlagPainter::height)) / 2,
                                  TraditionFlagPainter::width, TraditionFlagPainter::height);
                TraditionFlagPainter::paint(painter, flag, row.item.tradition);
                x += int(TraditionFlagPainter::width) + chipInnerSpacing;
            } else if (piece.mark == ChipMark::Moon) {
                // Asks for the icon at the screen's pixel ratio so that it stays sharp when
                // scaled.
                const QPixmap icon =
                    AppIcons::pixmap(QStringLiteral("NvIconMoon"), themeColor("NvTextSecondaryColor"),
                                     chipIconSize, devicePixelRatioF());
                painter.drawPixmap(QRect(x, middle - chipIconSize / 2, chipIconSize, chipIconSize), icon);
                x += chipIconSize + chipInnerSpacing;
            } else if (piece.mark == ChipMark::Ascendant) {
                const int w = textSize(fonts.glyph, QStringLiteral("As")).width();
                text(fonts.glyph, secondary, QRect(x, content.y(), w, content.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("As"));
                x += w + chipInnerSpacing;
            }
            text(fonts.chip, secondary, QRect(x, content.y(), content.right() + 1 - x, content.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            break;
        }
        case Part::FieldLabel:
            text(fonts.label, muted, piece.rect, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            break;
        case Part::FieldValue:
            text(fonts.value, primary, piece.rect, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            break;
        case Part::Reason:
            text(fonts.label, muted, piece.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, piece.text);
            break;
        case Part::Pill: {
            // Takes the same four level flags as pillClasses(), so the drawn colours and the
            // reported classes follow one verdict.
            const MarriageViewParts::PillColors colors =
                MarriageViewParts::pillColors(row.isVeryGood(), row.isGood(), row.isBad(), row.isVeryBad());
            rounded(piece.rect, pillBorder, pillRadius, colors.background, colors.border);
            text(fonts.pill, colors.text, piece.rect, Qt::AlignCenter, piece.text);
            break;
        }
        case Part::Points:
            text(fonts.label, muted, piece.rect, Qt::AlignRight | Qt::AlignVCenter, piece.text);
            break;
        }
    }
}

} // namespace nv::ui
