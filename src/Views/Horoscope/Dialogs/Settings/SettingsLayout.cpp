/*
 * Builds the pages, section boxes, labelled rows and list headings of the settings tabs, and fits
 * the rows to the page width. A page creates its stack and a FieldFitter, sections go into the
 * stack, and field grids go into sections. Each field grid carries a marker property by which the
 * fitter finds it. On a viewport resize, a relayout, a show or a language change, the fitter
 * compares the room with what each row needs and moves fields beside or under their labels. Build
 * from the outside in, because the helpers take their parent widget from the layout they are
 * given.
 */
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/WholeTextWidth.h"
#include "Views/Controls/WrappingLabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace nv::ui {

namespace {

// Set by fieldGrid and looked for by the fitter, which leaves unmarked grids alone.
constexpr const char* fieldGridKey = "nvFieldGrid";

/// One row of a field grid as its page laid it: a label and its field, or one item across both columns.
struct FieldRow {
    // The row number the page used, not the doubled one that place() gives the grid later.
    int row = 0;
    QLayoutItem* label = nullptr;
    QLayoutItem* field = nullptr;
    QLayoutItem* across = nullptr;
    bool fixedLabel = false; // the label keeps the label column's width while beside its field
    // Where the field stands now; place() rearranges a grid only when this changes for some row.
    bool under = false;
};

// A hidden widget needs no width, so it cannot push its row apart; an item that is not a widget,
// such as a nested layout, answers with its minimum size.
int needOf(const QLayoutItem* item) {
    if (QWidget* widget = item->widget())
        return widget->isHidden() ? 0 : SettingsLayout::wholeWidth(widget);
    return item->minimumSize().width();
}

/// Puts each field of a page's grids beside its label or under it, whichever the page's width allows,
/// and keeps lists and text boxes as wide as their texts.
class FieldFitter : public QObject {
public:
    // Needs the page's content widget to be set already, since it watches that as well as the
    // viewport. The page owns the fitter.
    explicit FieldFitter(QScrollArea* page)
        : QObject(page)
        , m_page(page) {
        page->viewport()->installEventFilter(this);
        page->widget()->installEventFilter(this);
        // Queued: the lists take the new language's rows in slots made after this one.
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, &FieldFitter::fit,
                Qt::QueuedConnection);
    }

    // Takes the largest lack of width over the page and its labelled fields. With a viewport of
    // 500, margins of 64, a label column of 160, a gap of 12 and a field of 300, the row needs
    // 536, so the result is at least 36. It can be negative when there is room to spare.
    [[nodiscard]] int besideShortfall() {
        // A page wider than its viewport scrolls sideways.
        int most = m_page->widget()->minimumSizeHint().width() - m_page->viewport()->width();
        for (auto& [grid, rows] : gridRows())
            for (const FieldRow& r : rows)
                if (r.label && r.field)
                    most = std::max(most, besideWidth(grid, r) + outside(grid) - m_page->viewport()->width());
        return most;
    }

    // Does nothing on a hidden page; the content's Show event brings it back here.
    void fit() {
        if (!m_page->isVisible())
            return;
        for (auto& [grid, rows] : gridRows())
            place(grid, rows, m_page->viewport()->width() - outside(grid));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool resized = watched == m_page->viewport() && event->type() == QEvent::Resize;
        const bool relaid = watched == m_page->widget() &&
                            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show);
        if (resized || relaid)
            fit();
        // Only listens: the widgets still handle their own events.
        return false;
    }

private:
    // Reads each marked grid once and keeps the result, because place() changes the positions that
    // tell labels from fields. Rows must therefore be in the grid before its first reading; later
    // ones are not picked up.
    std::map<QGridLayout*, std::vector<FieldRow>>& gridRows() {
        for (QGridLayout* grid : m_page->widget()->findChildren<QGridLayout*>()) {
            if (!grid->property(fieldGridKey).toBool() || m_rows.contains(grid))
                continue;
            // Gathers the items of one row whatever order they were added in, and hands the rows
            // on sorted.
            std::map<int, FieldRow> byRow;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                FieldRow& r = byRow[row];
                r.row = row;
                // Spanning several columns makes an item `across`; otherwise column 0 holds the
                // label and another column the field.
                QLayoutItem* item = grid->itemAt(i);
                (columnSpan > 1 ? r.across : column == 0 ? r.label : r.field) = item;
            }
            std::vector<FieldRow>& rows = m_rows[grid];
            for (auto& [row, r] : byRow) {
                // Recognises labels made by SettingsLayout::label: minimum and maximum width both
                // equal the column's, such as 160. Only these have their width released and
                // restored in place().
                if (auto* label = r.label ? r.label->widget() : nullptr)
                    r.fixedLabel = label->minimumWidth() == label->maximumWidth() &&
                                   label->maximumWidth() == grid->columnMinimumWidth(0);
                rows.push_back(r);
            }
            // Drops the entry with its grid, so no dead pointer is visited and a new grid at the
            // same address is read afresh.
            connect(grid, &QObject::destroyed, this, [this, grid] { m_rows.erase(grid); });
        }
        return m_rows;
    }

    static int besideWidth(const QGridLayout* grid, const FieldRow& r) {
        return grid->columnMinimumWidth(0) + grid->horizontalSpacing() + needOf(r.field);
    }

    /// The margins and borders between the page's viewport and `grid`.
    [[nodiscard]] int outside(const QGridLayout* grid) const {
        // Once laid out, read from the page: borders a style sheet draws are in it too.
        if (grid->geometry().width() > 0)
            return m_page->widget()->width() - grid->geometry().width();
        // Before the first layout, adds up frames and margins from the section box out to the
        // content widget: 32 for each of the two with the margins used here, so 64 plus any
        // frames.
        int sides = 0;
        for (QWidget* w = grid->parentWidget(); w; w = w->parentWidget()) {
            sides += w->width() - w->contentsRect().width();
            if (const QLayout* layout = w->layout()) {
                const QMargins margins = layout->contentsMargins();
                sides += margins.left() + margins.right();
            }
            if (w == m_page->widget())
                break;
        }
        return sides;
    }

    // Works in two passes: the first sets minimum widths and decides each row's place, the second
    // rebuilds the grid if a row changed sides. Returning early otherwise matters, since a rebuild
    // causes a layout request that calls fit() again.
    static void place(QGridLayout* grid, std::vector<FieldRow>& rows, int room) {
        bool moved = false;
        for (FieldRow& r : rows) {
            if (!r.field)
                continue;
            if (QWidget* field = r.field->widget();
                field && (qobject_cast<QComboBox*>(field) || qobject_cast<QLineEdit*>(field))) {
                // As a minimum width, this holds even under the label, so a narrow page scrolls
                // instead of cutting the text.
                const int need = SettingsLayout::wholeWidth(field);
                if (field->minimumWidth() != need)
                    field->setMinimumWidth(need);
            }
            // An exact fit stays beside: with a column of 160, a gap of 12 and a field of 200,
            // room of 372 is enough and 371 is not. A field without a label never moves.
            const bool under = r.label && room < besideWidth(grid, r);
            moved = moved || under != r.under;
            r.under = under;
        }
        if (!moved)
            return;
        // Everything comes out before anything goes back, so no item lands in a cell still in use.
        // removeItem does not delete the items; addItem gives them back to the grid.
        for (FieldRow& r : rows)
            for (QLayoutItem* item : {r.label, r.field, r.across})
                if (item)
                    grid->removeItem(item);
        // Two grid rows for each: a grid keeps no spacing for a row left empty.
        for (FieldRow& r : rows) {
            // Row 3 starts at grid row 6, which leaves row 7 for its field when that goes under.
            const int top = 2 * r.row;
            if (r.across)
                grid->addItem(r.across, top, 0, 1, 2, r.across->alignment());
            if (QLabel* label = r.label ? qobject_cast<QLabel*>(r.label->widget()) : nullptr; label && r.fixedLabel) {
                // Under its label the field leaves both columns to the text, so the fixed width is
                // lifted; going back beside restores it.
                if (r.under) {
                    label->setMinimumWidth(0);
                    label->setMaximumWidth(QWIDGETSIZE_MAX);
                } else {
                    label->setFixedWidth(grid->columnMinimumWidth(0));
                }
            }
            if (r.label)
                grid->addItem(r.label, top, 0, 1, r.under ? 2 : 1, r.label->alignment());
            if (r.field)
                grid->addItem(r.field, r.under ? top + 1 : top, r.under ? 0 : 1, 1, r.under ? 2 : 1,
                              r.field->alignment());
        }
        grid->invalidate();
    }

    QScrollArea* m_page;
    std::map<QGridLayout*, std::vector<FieldRow>> m_rows;
};

} // namespace

QVBoxLayout* SettingsLayout::page(QScrollArea* scroll) {
    // Lets the content follow the viewport's width, on which the fitter's sums rest.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Sideways only where a field is wider than the page even under its label.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("SettingsPageContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    // Comes after setWidget, because its constructor reaches for the content widget.
    new FieldFitter(scroll);
    return column;
}

int SettingsLayout::besideShortfall(const QWidget* pageOrParent) {
    // Starting at 0 hides spare room, and the neediest page below the given widget decides.
    int most = 0;
    // The fitter declares no meta-object of its own: found among the children by its type.
    for (QObject* child : pageOrParent->findChildren<QObject*>())
        if (auto* fitter = dynamic_cast<FieldFitter*>(child))
            most = std::max(most, fitter->besideShortfall());
    return most;
}

int SettingsLayout::wholeWidth(const QWidget* field) {
    if (const auto* box = qobject_cast<const QComboBox*>(field))
        return std::max(box->minimumSizeHint().width(), WholeTextWidth::comboBox(box));
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return std::max(edit->minimumSizeHint().width(), WholeTextWidth::lineEdit(edit));
    // Other widgets have no text to measure here, so a minimum width set on them counts if it
    // exceeds their hint.
    return std::max(field->minimumSizeHint().width(), field->minimumWidth());
}

QVBoxLayout* SettingsLayout::section(QVBoxLayout* column, const QString& headerKey) {
    auto* box = new QFrame(column->parentWidget());
    StyleClasses::add(box, QStringLiteral("Section"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    auto* title = new QLabel(box);
    title->setObjectName(QStringLiteral("SectionHeader"));
    StyleClasses::add(title, QStringLiteral("SectionHeader"));
    Bind::text(title, headerKey);
    stack->addWidget(title);
    column->addWidget(box);
    return stack;
}

QGridLayout* SettingsLayout::fieldGrid(QVBoxLayout* section, int labelWidth) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(12);
    // Also the source of the label width for label() and for the fitter.
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnStretch(1, 1);
    grid->setProperty(fieldGridKey, true);
    section->addLayout(grid);
    return grid;
}

QLabel* SettingsLayout::label(QGridLayout* grid, int row, const QString& key) {
    auto* text = new WrappingLabel(QString(), grid->parentWidget());
    // The column keeps its width whatever the language; a longer text wraps instead of pushing the lists.
    text->setFixedWidth(grid->columnMinimumWidth(0));
    Bind::text(text, key);
    grid->addWidget(text, row, 0, Qt::AlignVCenter);
    return text;
}

QComboBox* SettingsLayout::comboBox(QGridLayout* grid, int row, const char* objectName) {
    auto* box = new QComboBox(grid->parentWidget());
    if (objectName)
        box->setObjectName(QLatin1String(objectName));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Sizes the list by the 12 characters below rather than by its longest row; on a page, the
    // fitter then raises the minimum width to fit the rows.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    // A long row may not fit the closed list; its whole text is a pointer's rest away.
    QObject::connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
    grid->addWidget(box, row, 1);
    return box;
}

// Measures the rows present at the call, so fill the list first. A widest row of 200 with a frame
// of 1 gives 200 + 2 + 24 = 226.
void SettingsLayout::fitPopupToRows(QComboBox* box) {
    QAbstractItemView* view = box->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 24);
}

QPushButton* SettingsLayout::resetButton(QVBoxLayout* column, const char* objectName, const QString& key) {
    auto* reset = new QPushButton(column->parentWidget());
    reset->setObjectName(QLatin1String(objectName));
    // In a dialog, an auto-default button can be pressed by Enter from another field, which would
    // reset the section by accident.
    reset->setAutoDefault(false);
    Bind::text(reset, key);
    column->addWidget(reset, 0, Qt::AlignLeft);
    column->addSpacing(8);
    return reset;
}

// Widths of {0, 120, 80} let column 0 stretch and hold the others to at least 120 and 80.
QGridLayout* SettingsLayout::listColumns(QWidget* owner, std::initializer_list<int> widths, int spacing) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing);
    int column = 0;
    for (const int width : widths) {
        if (width > 0)
            grid->setColumnMinimumWidth(column, width);
        else
            grid->setColumnStretch(column, 1);
        ++column;
    }
    return grid;
}

// Heads fill the columns from the left. They line up with the list's rows only if those use the
// same widths and a spacing of 12.
QWidget* SettingsLayout::listHeading(QVBoxLayout* section, const char* objectName,
                                     std::initializer_list<int> widths,
                                     std::initializer_list<const char*> keys) {
    auto* heading = new QWidget(section->parentWidget());
    heading->setObjectName(QLatin1String(objectName));
    QGridLayout* grid = listColumns(heading, widths, 12);
    grid->setContentsMargins(0, 0, 0, 4);
    int column = 0;
    for (const char* key : keys) {
        auto* head = new QLabel(heading);
        Bind::text(head, QLatin1String(key));
        ThemeBind::text(head, QString(), QString(), 600);
        grid->addWidget(head, 0, column++);
    }
    section->addWidget(heading);
    return heading;
}

} // namespace nv::ui
