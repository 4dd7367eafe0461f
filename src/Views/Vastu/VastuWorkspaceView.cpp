/*
 * Lays out the Vastu reading as a summary panel above a table of factors and fills both from the
 * view model's result. The constructor creates the lasting widgets: the five summary labels, the
 * table header and an empty column for the rows. It then connects resultChanged to showResult,
 * which updates the labels in place but deletes and rebuilds the factor rows. The header and the
 * rows are separate grids, kept in line by fourColumns and placeCell, which share one set of
 * widths. Small helpers above the class code give the labels their format, theme font and text
 * source.
 */
#include "Views/Vastu/VastuWorkspaceView.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/WrappingLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Pixel widths of the first three columns, used both as grid minimums and as fixed cell widths.
// Together they take 425 pixels, and the fourth column gets what remains.
constexpr int columnWidths[] = {45, 200, 180};

// Server texts are shown as they come, never as markup.
QLabel* plain(QLabel* label) {
    // QLabel would otherwise guess the format from the content and could render tags found in a
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* styled(const QString& brushKey, int weight, const QString& fontKey = QStringLiteral("NvFontSizeDense")) {
    auto* label = plain(new QLabel);
    ThemeBind::text(label, fontKey, brushKey, weight);
    return label;
}

// For text that comes from a localization key; fixed is its counterpart for signs such as ":" and
// "#", which need no translation.
QLabel* keyed(const QString& key, int weight) {
    QLabel* label = styled(QStringLiteral("NvTextPrimaryBrush"), weight);
    Bind::text(label, key);
    return label;
}

QLabel* fixed(const QString& text, int weight) {
    QLabel* label = styled(QStringLiteral("NvTextPrimaryBrush"), weight);
    label->setText(text);
    return label;
}

// The four columns of the header and of every row: 45, 200 and 180 pixels and the rest.
QGridLayout* fourColumns(QWidget* owner) {
    auto* grid = new QGridLayout(owner);
    // Without spacing, a column starts exactly at the sum of the widths before it, here 0, 45, 245
    // and 425 pixels after the left margin.
    grid->setHorizontalSpacing(0);
    for (int c = 0; c < 3; ++c) {
        grid->setColumnMinimumWidth(c, columnWidths[c]);
        grid->setColumnStretch(c, 0);
    }
    grid->setColumnStretch(3, 1);
    return grid;
}

// The fixed width matters as much as the grid's minimum: a long text could push a minimum wider in
// its own row, and that row would fall out of line with the header. Column 3 has no entry in
// columnWidths and is left free to stretch. Cells sit at the top, so a one-line cell stays level
// with the first line of a taller neighbour.
void placeCell(QGridLayout* grid, QLabel* cell, int column) {
    if (column < 3)
        cell->setFixedWidth(columnWidths[column]);
    grid->addWidget(cell, 0, column, Qt::AlignTop);
}

QFrame* panel() {
    // Created without a parent; the layout it is added to places it under the view.
    auto* frame = new QFrame;
    StyleClasses::add(frame, QStringLiteral("mainPanel"));
    return frame;
}

} // namespace

VastuWorkspaceView::VastuWorkspaceView(VastuWorkspaceViewModel* viewModel, QWidget* parent)
    : QWidget(parent)
    , m_vm(viewModel) {
    setObjectName(QStringLiteral("VastuWorkspaceView"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);

    // The summary.
    QFrame* summary = panel();
    summary->setObjectName(QStringLiteral("VastuSummary"));
    auto* summaryGrid = new QGridLayout(summary);
    summaryGrid->setContentsMargins(12, 12, 12, 12);
    summaryGrid->setHorizontalSpacing(16);
    // The left side takes the spare width, so the guidance text has room to wrap while the area
    // and the badge keep their natural size.
    summaryGrid->setColumnStretch(0, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* yoniLine = new QHBoxLayout;
    yoniLine->setSpacing(6);
    yoniLine->addWidget(keyed(QStringLiteral("NvString.Vastu.Ekadasa.3"), 700));
    yoniLine->addWidget(fixed(QStringLiteral(":"), 700));
    m_yoniName = styled(QStringLiteral("NvTextPrimaryBrush"), 700);
    m_yoniName->setObjectName(QStringLiteral("YoniVargaName"));
    yoniLine->addWidget(m_yoniName);
    yoniLine->addStretch(1);
    left->addLayout(yoniLine);
    m_guidance = plain(new WrappingLabel);
    m_guidance->setObjectName(QStringLiteral("YoniVargaGuidance"));
    ThemeBind::text(m_guidance, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextSecondaryBrush"));
    left->addWidget(m_guidance);
    summaryGrid->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* areaLine = new QHBoxLayout;
    areaLine->setSpacing(6);
    // The leading stretch pushes the area line to the right edge, in line with the badge below it.
    areaLine->addStretch(1);
    areaLine->addWidget(keyed(QStringLiteral("NvString.Vastu.Summary.AreaVaduRiyan"), 600));
    m_area = styled(QStringLiteral("NvTextPrimaryBrush"), 700);
    m_area->setObjectName(QStringLiteral("AreaText"));
    areaLine->addWidget(m_area);
    m_ceiling = styled(QStringLiteral("NvTextMutedBrush"), 0);
    m_ceiling->setObjectName(QStringLiteral("CeilingText"));
    areaLine->addWidget(m_ceiling);
    right->addLayout(areaLine);
    auto* badge = new QFrame;
    badge->setObjectName(QStringLiteral("AuspiciousBadge"));
    ThemeBind::background(badge, QStringLiteral("NvControlHoverBrush"), {}, 4);
    auto* badgeLine = new QHBoxLayout(badge);
    badgeLine->setContentsMargins(10, 4, 10, 4);
    badgeLine->setSpacing(6);
    badgeLine->addWidget(keyed(QStringLiteral("NvString.Vastu.Result.Good"), 600));
    badgeLine->addWidget(fixed(QStringLiteral(":"), 600));
    m_count = styled(QStringLiteral("NvTextPrimaryBrush"), 700);
    m_count->setObjectName(QStringLiteral("AuspiciousCount"));
    badgeLine->addWidget(m_count);
    right->addWidget(badge, 0, Qt::AlignRight);
    summaryGrid->addLayout(right, 0, 1, Qt::AlignVCenter);
    rows->addWidget(summary);

    // The factor table: the header stays, the rows scroll under it.
    QFrame* table = panel();
    table->setObjectName(QStringLiteral("VastuFactors"));
    auto* tableRows = new QVBoxLayout(table);
    tableRows->setContentsMargins(12, 12, 12, 12);
    tableRows->setSpacing(0);
    auto* head = new QFrame;
    head->setObjectName(QStringLiteral("FactorHeader"));
    ThemeBind::background(head, QStringLiteral("NvControlHoverBrush"), {}, 4);
    QGridLayout* headGrid = fourColumns(head);
    // The left margin must equal the 10 pixels used for the rows in showResult, or the header
    // would stand beside its columns. The vertical margins may differ.
    headGrid->setContentsMargins(10, 6, 10, 6);
    placeCell(headGrid, fixed(QStringLiteral("#"), 700), 0);
    placeCell(headGrid, keyed(QStringLiteral("NvString.Vastu.Col.Factor"), 700), 1);
    placeCell(headGrid, keyed(QStringLiteral("NvString.Vastu.Col.Value"), 700), 2);
    placeCell(headGrid, keyed(QStringLiteral("NvString.Vastu.Col.Result"), 700), 3);
    tableRows->addWidget(head);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("FactorScroll"));
    // The rows take the width of the viewport. When the vertical bar appears it narrows the fourth
    // column alone, so the first three stay under their headings.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("FactorRows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // This stretch takes the spare height and keeps a short list at the top. It must remain the
    // last item of the layout: showResult counts on it both when it clears the rows and when it
    // inserts new ones.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rows);
    tableRows->addWidget(scroll, 1);
    rows->addWidget(table, 1);

    connect(m_vm, &VastuWorkspaceViewModel::resultChanged, this, &VastuWorkspaceView::showResult);
    // Draws a result the model may already hold, as the signal reports later changes. It has to
    // come last, because showResult uses the labels and the row layout made above.
    showResult();
}

void VastuWorkspaceView::showResult() {
    // Takes rows from the front until the closing stretch is left: with 11 rows the count is 12,
    // and the loop ends after 11 turns. The layout item does not own its widget, so both are
    // deleted. This runs before the result is looked at, so a missing result also leaves the table
    // empty.
    while (m_rowsLayout->count() > 1) {
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    const std::optional<EkadasaVargaResult>& result = m_vm->result();
    // Before the first reading every bound text is blank, the fixed parts of its format too.
    if (!result) {
        for (QLabel* label : {m_yoniName, m_guidance, m_area, m_ceiling, m_count})
            label->clear();
        return;
    }
    const QLocale locale = LocalizationService::currentLocale();
    m_yoniName->setText(result->yoniVargaName.value_or(QString()));
    m_guidance->setText(result->yoniVargaGuidance.value_or(QString()));
    // Two decimals in the current locale, so 12.5 shows as "12.50" where the decimal sign is a
    // point.
    m_area->setText(locale.toString(static_cast<double>(result->areaInSquareVaduRiyan), 'f', 2));
    // U+2308 and U+2309 are the ceiling brackets, so 13 shows as "(⌈13⌉)". The rounded value comes
    // with the result and is not worked out from the area here.
    m_ceiling->setText(QStringLiteral("(\u2308%1\u2309)").arg(locale.toString(result->ceilingVaduRiyan)));
    // The 11 is part of the text and does not follow the number of items, so a count of 7 reads "7
    // / 11" even when the item list is missing.
    m_count->setText(QStringLiteral("%1 / 11").arg(locale.toString(result->auspiciousCount)));
    if (!result->items)
        return;
    // Counts the rows inserted, not the items read. If the second of three items is empty, the
    // first goes to position 0 and the third to position 1, with the stretch still behind them.
    int at = 0;
    for (const std::optional<EkadasaVargaItemDto>& item : *result->items) {
        if (!item)
            continue;
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("FactorRow"));
        // The "#FactorRow" selector keeps the border on the row itself; a bare rule would be
        // inherited by the labels inside it. The colour is written into the sheet as text, so the
        // sheet is built again for a new theme.
        ThemeBind::onEveryTheme(row, [row] {
            row->setStyleSheet(QStringLiteral("#FactorRow { border: 0px; border-bottom: 1px solid %1; }")
                                   .arg(ThemeBind::colorText(QStringLiteral("NvSubtleBorderBrush"))));
        });
        QGridLayout* grid = fourColumns(row);
        grid->setContentsMargins(10, 7, 10, 7);
        QLabel* index = styled(QStringLiteral("NvTextMutedBrush"), 0);
        // This is the item's own number, not its position in the list, so a skipped item leaves a
        // gap in the numbering.
        index->setText(QString::number(item->index));
        placeCell(grid, index, 0);
        // A name or value longer than its column (a larger text size, Sinhala) takes a second line.
        QLabel* factor = styled(QStringLiteral("NvTextPrimaryBrush"), 600);
        factor->setWordWrap(true);
        factor->setText(item->factorName.value_or(QString()));
        placeCell(grid, factor, 1);
        QLabel* value = styled(QStringLiteral("NvTextPrimaryBrush"), 600);
        value->setWordWrap(true);
        value->setText(item->displayValue.value_or(QString()));
        placeCell(grid, value, 2);
        // The verdict takes the free column, so its wrapping follows the width of the window,
        // unlike the two cells before it.
        QLabel* verdict = plain(new WrappingLabel);
        ThemeBind::text(verdict, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextSecondaryBrush"));
        verdict->setText(item->resultText.value_or(QString()));
        placeCell(grid, verdict, 3);
        // Position at is still in front of the stretch, so the rows keep the order of the items.
        m_rowsLayout->insertWidget(at++, row);
    }
}

} // namespace nv::ui
