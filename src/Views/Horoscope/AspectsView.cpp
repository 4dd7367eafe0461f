/*
 * Shows a matrix of texts as rows of fixed-size labels in a scroll area, under a band with a
 * legend. rebuildMatrix() makes a new widget tree from the view model's headers and rows, replaces
 * the old one and then calls fitColumns(). Each label carries its kind in a dynamic property,
 * which links the code that creates it to the style rules in restyle() and to the measuring in
 * fitColumns(). m_columns holds plain pointers to the labels of the current matrix, so it has to
 * be refilled whenever the matrix is replaced. After a theme change the rules are set first and
 * the columns measured second.
 */
#include "Views/Horoscope/AspectsView.h"

#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/TabHeaderBand.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

// The two widths are starting points that fitColumns() may exceed; the height is the same for
// every label, which keeps a row level.
constexpr int headingWidth = 90;
constexpr int cellWidth = 70;
constexpr int cellHeight = 36;

// The kind of a matrix label, read by the view's style rules.
const char* const cellKind = "nvCell";

// The kind is set before the label is first polished, so the style rules that select on it apply
// without a repolish. The label has no parent yet; the layout it is added to gives it one.
QLabel* matrixLabel(const char* kind, const QString& text, int width, Qt::Alignment alignment) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText); // the server's texts show as sent
    label->setText(text);
    label->setProperty(cellKind, QString::fromLatin1(kind));
    label->setFixedSize(width, cellHeight);
    label->setAlignment(alignment);
    return label;
}

// The row is added to the outer layout before it is filled, so labels put in it are adopted by the
// matrix widget. Without spacing or margins the border lines of neighbouring labels join up.
QHBoxLayout* matrixRow(QVBoxLayout* rows) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(row);
    return row;
}

// The name becomes the swatch's object name and must equal the one in the matching "QFrame#..."
// rule of restyle(), which gives the swatch its colours.
QWidget* legendEntry(const char* name, const QString& key) {
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* swatch = new QFrame;
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFixedSize(12, 12);
    auto* text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    Bind::text(text, key);
    row->addWidget(swatch, 0, Qt::AlignVCenter);
    row->addWidget(text, 0, Qt::AlignVCenter);
    return entry;
}

} // namespace

AspectsView::AspectsView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("AspectsView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("AspectsPanel"));
    StyleClasses::add(panel, QStringLiteral("mainPanel"));
    outer->addWidget(panel);
    auto* dock = new QVBoxLayout(panel);
    dock->setContentsMargins(1, 1, 1, 1);
    dock->setSpacing(0);

    QFrame* band = TabHeaderBand::build(QStringLiteral("NvString.Window.Aspects.Header"));
    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("Legend"));
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->setSpacing(16);
    legendRow->addWidget(legendEntry("ApplyingSwatch", QStringLiteral("NvString.Main.Aspects.Applying")));
    legendRow->addWidget(legendEntry("SeparatingSwatch", QStringLiteral("NvString.Main.Aspects.Separating")));
    TabHeaderBand::row(band)->addWidget(legend, 0, Qt::AlignVCenter);
    dock->addWidget(band);

    m_body = new QScrollArea;
    m_body->setObjectName(QStringLiteral("AspectsBody"));
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setWidgetResizable(true);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dock->addWidget(m_body, 1);

    // The rules must be in place before the columns are measured, since they decide the fonts.
    // While m_columns is still empty, fitColumns() does nothing, so this may run before the first
    // matrix exists.
    ThemeBind::onEveryTheme(this, [this] {
        restyle();
        fitColumns();
    });
    rebuildMatrix();
}

void AspectsView::setViewModel(AspectsViewModel* viewModel) {
    setViewModelObject(viewModel);
}

AspectsViewModel* AspectsView::viewModel() const {
    return qobject_cast<AspectsViewModel*>(viewModelObject());
}

// Answers false for a null object as well, because the cast then gives null.
bool AspectsView::accepts(const QObject* viewModel) const {
    return qobject_cast<const AspectsViewModel*>(viewModel) != nullptr;
}

void AspectsView::bind() {
    // The view model replaces the rows and then the headings; each rebuilds the matrix.
    if (const auto* vm = viewModel()) {
        connect(vm, &AspectsViewModel::rowsChanged, this, &AspectsView::rebuildMatrix);
        connect(vm, &AspectsViewModel::headersChanged, this, &AspectsView::rebuildMatrix);
    }
    rebuildMatrix();
}

// Builds the complete matrix off screen and swaps it in at the end. With no view model it holds
// the corner label alone.
void AspectsView::rebuildMatrix() {
    auto* matrix = new QWidget;
    matrix->setObjectName(QStringLiteral("AspectMatrix"));
    auto* rows = new QVBoxLayout(matrix);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(0);

    // The old labels are deleted along with the old matrix below; a pointer left in this list
    // would dangle when fitColumns() runs.
    m_columns.clear();
    // Files a label under its column and grows the list on demand, so a row may have more cells
    // than there are headings. With 3 headings the list has 4 columns; a row of 5 cells extends it
    // to 6.
    const auto place = [this](int column, QLabel* label) {
        if (m_columns.size() <= column)
            m_columns.resize(column + 1);
        m_columns[column] << label;
        return label;
    };
    QHBoxLayout* headings = matrixRow(rows);
    auto* corner = place(0, matrixLabel("corner", QString(), headingWidth, Qt::AlignCenter));
    corner->setObjectName(QStringLiteral("CornerCell"));
    Bind::text(corner, QStringLiteral("NvString.Main.Grid.Planet"));
    headings->addWidget(corner);
    if (viewModel()) {
        // Column 0 belongs to the corner and the row headings, so the count is raised before each
        // use and the first heading gets column 1.
        int column = 0;
        for (const QString& heading : viewModel()->headers())
            headings->addWidget(place(++column, matrixLabel("heading", heading, cellWidth, Qt::AlignCenter)));
    }
    // Takes the spare width on the right, so the labels stay packed to the left; the rows below
    // end the same way and therefore line up with the headings.
    headings->addStretch(1);

    const QList<AspectMatrixRow> matrixRows = viewModel() ? viewModel()->rows() : QList<AspectMatrixRow>();
    for (const AspectMatrixRow& source : matrixRows) {
        QHBoxLayout* row = matrixRow(rows);
        auto* heading = place(0, matrixLabel("rowHeading", source.planet.value_or(QString()), headingWidth,
                                             Qt::AlignLeft | Qt::AlignVCenter));
        row->addWidget(heading);
        int column = 0;
        // A row without a cell list shows its heading alone.
        for (const AspectMatrixCell& cell : source.cells.value_or(QList<AspectMatrixCell>())) {
            // Any colour the server names marks the cell, even an empty one: only none leaves it plain.
            auto* label = place(++column, matrixLabel(cell.color ? "tinted" : "plain",
                                                      cell.text.value_or(QString()), cellWidth, Qt::AlignCenter));
            const QString detail = cell.detail.value_or(QString());
            // Tooltips guess whether a text is rich text. The conversion escapes markup
            // characters, so the detail appears literally, and lets long lines wrap.
            if (!detail.isEmpty())
                label->setToolTip(Qt::convertFromPlainText(detail, Qt::WhiteSpaceNormal));
            row->addWidget(label);
        }
        row->addStretch(1);
    }
    // The scroll area stretches the matrix to fill it; this keeps the rows at the top instead of
    // spread over the height.
    rows->addStretch(1);
    m_body->setWidget(matrix); // deletes the previous matrix
    // Called once the matrix sits inside the view, because the labels get the view's style rules,
    // and so their real fonts, through their ancestors.
    fitColumns();
}

void AspectsView::fitColumns() {
    // Measured in the sizes the style rules of restyle() give each kind of label, with their padding
    // and borders, so the widths hold before the rules are applied.
    for (int c = 0; c < m_columns.size(); ++c) {
        // Starts from the designed width each time rather than the present one, so a column that
        // was widened can become narrow again.
        int width = c == 0 ? headingWidth : cellWidth;
        for (const QLabel* label : std::as_const(m_columns[c])) {
            const QString kind = label->property(cellKind).toString();
            const bool columnHead = kind == QLatin1String("corner") || kind == QLatin1String("heading");
            const bool rowHead = kind == QLatin1String("rowHeading");
            QFont font = label->font();
            font.setPixelSize(qRound(UiThemeManager::fontSize(columnHead ? QStringLiteral("NvFontSizeTableHeader")
                                                                         : QStringLiteral("NvFontSizeDense"))));
            font.setBold(columnHead || rowHead);
            // A row heading has 8 pixels of padding on each side and a 1 pixel left border, 17 in
            // all; the other kinds get 4 on each side and 1, so 9. A row heading 80 pixels wide
            // needs 97 and widens its column past 90, while a cell text of 55 needs 64 and stays
            // at 70.
            const int room = rowHead ? 2 * 8 + 1 : 2 * 4 + 1;
            width = std::max(width, QFontMetrics(font).horizontalAdvance(label->text()) + room);
            // And in the font the rules do give it: a fractional size may round above the estimate's.
            label->ensurePolished();
            width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + room);
        }
        // Every row is a layout of its own, so nothing but this shared width keeps the columns
        // aligned. It takes a second pass because the widest label is known only after the first.
        for (QLabel* label : std::as_const(m_columns[c]))
            label->setFixedWidth(width);
    }
}

// Puts all rules into one sheet on the view itself. Labels made later inherit them, so
// rebuildMatrix() does not have to call this.
void AspectsView::restyle() {
    const auto color = [](const char* key) { return ThemeBind::colorText(QString::fromLatin1(key)); };
    const auto size = [](const char* key) {
        return QString::number(UiThemeManager::fontSize(QString::fromLatin1(key)));
    };
    const QString border = color("NvBorderBrush");
    QString sheet;
    // Matches a label that has the property, whatever its value; the legend's texts do not have it
    // and keep their own colour.
    sheet += QStringLiteral("QLabel[nvCell] { color: %1; }").arg(color("NvTextPrimaryBrush"));
    // The right border is dropped because the next label draws its own left border; with both, the
    // line between two headings would be double.
    sheet += QStringLiteral("QLabel[nvCell=\"corner\"], QLabel[nvCell=\"heading\"] { background: %1; "
                            "border: 1px solid %2; border-right: 0px; font-size: %3px; font-weight: 700; }")
                 .arg(color("NvPanelHeaderBrush"), border, size("NvFontSizeTableHeader"));
    sheet += QStringLiteral("QLabel[nvCell=\"rowHeading\"] { background: %1; border: 0px; border-left: 1px "
                            "solid %2; border-bottom: 1px solid %2; padding: 0px 8px; font-size: %3px; "
                            "font-weight: 700; }")
                 .arg(color("NvPanelHeaderBrush"), border, size("NvFontSizeDense"));
    sheet += QStringLiteral("QLabel[nvCell=\"plain\"], QLabel[nvCell=\"tinted\"] { border: 0px; border-left: "
                            "1px solid %1; border-bottom: 1px solid %1; font-size: %2px; }")
                 .arg(border, size("NvFontSizeDense"));
    sheet +=
        QStringLiteral("QLabel[nvCell=\"plain\"] { background: %1; }").arg(color("NvMainBackgroundBrush"));
    sheet += QStringLiteral("QLabel[nvCell=\"tinted\"] { background: %1; }").arg(color("NvAccentTintBrush"));
    // Same fill as the tinted cells above, so the legend shows the colour used in the matrix;
    // change the two together.
    sheet +=
        QStringLiteral("QFrame#ApplyingSwatch { background: %1; border: 1px solid %2; border-radius: 2px; }")
            .arg(color("NvAccentTintBrush"), color("NvAccentBrush"));
    sheet += QStringLiteral("QFrame#SeparatingSwatch { background: %1; border: 1px solid %2; "
                            "border-radius: 2px; }")
                 .arg(color("NvControlHoverBrush"), border);
    setStyleSheet(sheet);
}

} // namespace nv::ui
