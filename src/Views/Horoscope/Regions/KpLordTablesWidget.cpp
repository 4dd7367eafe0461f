/*
 * Keeps two tables over the same rows and shows the one for the section's lord level. `bind`
 * stores three functions, for the row count, the cells and the level; `showRows` passes the first
 * two to both table models, and `showLevel` uses the third to set buttons and visibility. A click
 * runs the command and then reads the level back, so the section stays the single source of the
 * state.
 */
#include "Views/Horoscope/Regions/KpLordTablesWidget.h"

#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/LocalizedTableModel.h"
#include "Views/Horoscope/Regions/KpDenseTable.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>

namespace nv::ui {

namespace {

QRadioButton* levelButton(const QString& text) {
    auto* button = new QRadioButton(text);
    StyleClasses::set(button, {QStringLiteral("NvSegmentedRadioButton")});
    // A width set for the short digits; the height is the text's own, so a larger text size keeps it.
    button->setMinimumWidth(26);
    // The checked state is always the section's: a click only runs the command.
    button->setAutoExclusive(false);
    return button;
}

} // namespace

KpLordTablesWidget::KpLordTablesWidget(const Tables& tables, QWidget* parent)
    : WidgetFrame(parent) {
    HeadBand head = addHeadBand(tables.titleKey);
    head.row->setContentsMargins(8, 6, 8, 2);
    auto* selector = new QWidget;
    selector->setObjectName(QStringLiteral("LordLevels"));
    auto* buttons = new QHBoxLayout(selector);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    m_three = levelButton(QStringLiteral("3"));
    m_six = levelButton(QStringLiteral("6"));
    buttons->addWidget(m_three);
    buttons->addWidget(m_six);
    Bind::toolTip(selector, QStringLiteral("NvString.Kp.LordLevels"));
    head.row->addWidget(selector, 0);

    // The three-level table takes columns 0 to 7, which end with the sub-sub lord; the six-level
    // table has all eleven.
    m_threeModel = new LocalizedTableModel(tables.headerKeys.mid(0, 8), this);
    m_threeModel->setHeaderToolTipKeys(tables.toolTipKeys.mid(0, 8));
    m_sixModel = new LocalizedTableModel(tables.headerKeys, this);
    m_sixModel->setHeaderToolTipKeys(tables.toolTipKeys);
    m_threeTable = new KpDenseTable(this, m_threeModel, tables.group3, tables.columns3, tables.minWidth3);
    m_sixTable = new KpDenseTable(this, m_sixModel, tables.group6, tables.columns6, tables.minWidth6);

    // One cell holds both tables; only the one of the section's level is visible.
    auto* stack = new QGridLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_threeTable, 0, 0);
    stack->addWidget(m_sixTable, 0, 0);
    column()->addLayout(stack, 1);
    m_sixTable->hide();
}

void KpLordTablesWidget::bind(KpSectionDashboardViewModel* viewModel, QAbstractItemModel* rows,
                              std::function<int()> rowCount, Cell cell, std::function<bool()> sixLevels,
                              Command* command) {
    // Ends the connections and watches of an earlier `bind`, which would otherwise go on running
    // the old command.
    delete m_binding;
    m_binding = new QObject(this);
    m_viewModel = viewModel;
    m_rowCount = std::move(rowCount);
    m_cell = std::move(cell);
    m_sixLevels = std::move(sixLevels);
    // Without auto-exclusion a click on the checked button unchecks it. `showLevel` checks it
    // again, even when the command changed nothing and no notification follows.
    connect(m_three, &QRadioButton::clicked, m_binding, [this, command] {
        command->execute(3);
        showLevel();
    });
    connect(m_six, &QRadioButton::clicked, m_binding, [this, command] {
        command->execute(6);
        showLevel();
    });
    connect(rows, &QAbstractItemModel::modelReset, m_binding, [this] { showRows(); });
    // Either level may be this widget's; showing the level again is cheap.
    Bind::watch(viewModel, "bhavaLordLevels", m_binding, [this] { showLevel(); });
    Bind::watch(viewModel, "grahaLordLevels", m_binding, [this] { showLevel(); });
    showRows();
}

// "Ashwini" and "2" give "Ashwini (2)"; an absent pada leaves the brackets empty. Passing both
// texts to one `arg` call keeps a "%2" inside the first from being replaced.
QString KpLordTablesWidget::nakshatraText(const std::optional<QString>& nakshatra,
                                          const std::optional<QString>& pada) {
    return QStringLiteral("%1 (%2)").arg(plain(nakshatra), plain(pada));
}

// An invalid value leaves the table's own font in place.
QVariant KpLordTablesWidget::columnFont(int column, int monospaceColumn) {
    if (column == 0)
        return KpDenseTable::semiboldFont();
    if (column == monospaceColumn)
        return KpDenseTable::monospaceFont();
    return {};
}

// Both models get the same count and cell function, so the hidden table is up to date when the
// level changes. Before the first `bind` the count is 0.
void KpLordTablesWidget::showRows() {
    const int count = m_rowCount ? m_rowCount() : 0;
    m_threeModel->replaceRows(count, m_cell);
    m_sixModel->replaceRows(count, m_cell);
}

// `setChecked` doesn't emit `clicked`, so this can't run the command again. With no level function
// set, three levels are shown.
void KpLordTablesWidget::showLevel() {
    const bool six = m_sixLevels && m_sixLevels();
    m_three->setChecked(!six);
    m_six->setChecked(six);
    m_threeTable->setVisible(!six);
    m_sixTable->setVisible(six);
}

} // namespace nv::ui
