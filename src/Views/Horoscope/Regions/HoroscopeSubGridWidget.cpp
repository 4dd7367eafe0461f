/*
 * Shows a sub-grid as a two-column table under a head band whose title follows the mode. The
 * constructor builds the view once; setViewModel then ties it to a model, which can be swapped or
 * taken away later. Rows, mode and title come from the model through its change signals, while the
 * user's choices go back as the model's commands, from the menu or a double tap. The menu entries
 * are bound to one model's commands, so a menu that exists is built again with each new model.
 */
#include "Views/Horoscope/Regions/HoroscopeSubGridWidget.h"

#include "Controls/Dashboard/MeasuredItemDelegate.h"
#include "Models/Chart/SubGridMode.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace nv::ui {

namespace {

constexpr int headerHeight = 32;
constexpr int minRowHeight = 23;

/// The item stays on one line, whole; only the detail wraps.
class OneLineDelegate : public MeasuredItemDelegate {
public:
    using MeasuredItemDelegate::MeasuredItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        MeasuredItemDelegate::initStyleOption(option, index);
        // The base call comes first because it fills the option; a wrap flag set there would
        // otherwise survive. The table as a whole wraps, so this column has to take the flag off
        // again for itself.
        option->features &= ~QStyleOptionViewItem::WrapText;
        option->textElideMode = Qt::ElideNone;
    }
};

} // namespace

HoroscopeSubGridWidget::HoroscopeSubGridWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HoroscopeSubGridWidget"));
    m_headLabel = addHeadBand().label;

    m_rows = new LocalizedTableModel(
        {QStringLiteral("NvString.Main.Table.Item"), QStringLiteral("NvString.Main.Table.Detail")}, this);
    // Each heading whole: a narrow slot scrolls across rather than cut it; the details wrap below it.
    m_table = addTable(m_rows, QStringLiteral("subgrid"), QStringLiteral("0.9*,*"),
                       ResizableTableColumns::Overflow::GrowToHeadings);
    m_table->setObjectName(QStringLiteral("SubGridTable"));
    m_table->setContentsMargins(12, 4, 12, 8);
    // Items stay whole on one line; details wrap and make their row taller.
    m_table->setTextElideMode(Qt::ElideNone);
    m_table->setWordWrap(true);
    m_table->horizontalHeader()->setMinimumHeight(headerHeight);
    // Equal least and greatest heights pin the header at 32 pixels, whatever its texts ask for.
    m_table->horizontalHeader()->setMaximumHeight(headerHeight);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->setMinimumSectionSize(minRowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(minRowHeight);
    // Rows follow their contents, with 23 pixels as the floor: a one-line row stays at 23 if its
    // text needs less, and a wrapped detail pushes it higher.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setItemDelegateForColumn(0, new OneLineDelegate(m_table));
    m_headLabel->setText(SubGridInstanceViewModel::titleOf(SubGridMode::Erashtaka));

    offerWidgetMenu([this] { buildMenu(); });
    // The model is looked up at the tap, not captured here, so this one handler serves each model
    // set later and does nothing without one.
    onDoubleTap([this] {
        if (m_viewModel)
            m_viewModel->showVahanaInfoCommand()->execute();
    });
}

void HoroscopeSubGridWidget::buildMenu() {
    QMenu* menu = widgetMenu();
    // Clearing deletes the menu's own actions, the one behind m_vahanaEntry among them, so the
    // pointer must be set anew below before showMode uses it.
    menu->clear();
    SubGridInstanceViewModel* vm = m_viewModel;
    using Mode = SubGridMode;
    addModeEntries(vm ? vm->selectSubGridModeCommand() : nullptr,
                   {{"NvString.Main.Context.Erashtaka", int(Mode::Erashtaka)},
                    {"NvString.Main.Context.SpecialNakshatraMoon", int(Mode::SpecialNakshatraMoon)},
                    {"NvString.Main.Context.SpecialNakshatraLagna", int(Mode::SpecialNakshatraLagna)},
                    {"NvString.Main.Context.NakathTaraMoon", int(Mode::NakathTaraMoon)},
                    {"NvString.Main.Context.Vedha", int(Mode::Vedha)},
                    {"NvString.Main.Context.ViparithaVedha", int(Mode::ViparithaVedha)}});
    menu->addSeparator();
    m_vahanaEntry = menu->addAction(QString());
    Bind::text(m_vahanaEntry, QStringLiteral("NvString.Window.Vahana.Title"));
    Bind::command(m_vahanaEntry, vm ? vm->showVahanaInfoCommand() : nullptr);
    addCopyEntry(vm ? vm->copySubGridCommand() : nullptr, /*separated=*/false);
    showMode();
}

void HoroscopeSubGridWidget::setViewModel(SubGridInstanceViewModel* viewModel) {
    // Deleting the binding object ends the connections made with it as context, so the former
    // model can no longer call into this widget.
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    // A menu not yet made needs nothing here: buildMenu reads m_viewModel when it runs. That is
    // also why the model is stored before this call.
    if (madeWidgetMenu())
        buildMenu();
    if (!viewModel) {
        m_headLabel->setText(SubGridInstanceViewModel::titleOf(SubGridMode::Erashtaka));
        m_rows->replaceRows(0, {});
        return;
    }
    m_binding = new QObject(this);
    Bind::watch(viewModel, "subGridTitle", m_binding,
                [this] { m_headLabel->setText(m_viewModel ? m_viewModel->subGridTitle() : QString()); });
    connect(viewModel, &SubGridInstanceViewModel::subGridRowsChanged, m_binding, [this] { showRows(); });
    connect(viewModel, &SubGridInstanceViewModel::subGridModeChanged, m_binding, [this] { showMode(); });
    showRows();
}

SubGridInstanceViewModel* HoroscopeSubGridWidget::viewModel() const {
    return m_viewModel;
}

void HoroscopeSubGridWidget::showMode() {
    // The entry is null until the menu has been built. Without a model it stays visible, matching
    // the Erashtaka title shown then.
    if (m_vahanaEntry)
        m_vahanaEntry->setVisible(!m_viewModel || m_viewModel->isErashtakaMode());
}

void HoroscopeSubGridWidget::showRows() {
    if (!m_viewModel)
        return;
    const QList<SubGridRow> rows = m_viewModel->subGridRows();
    // The lambda keeps its own copy of the rows, so the table goes on reading one consistent list
    // until the next replaceRows. The same text serves as tooltip, and a missing value reads as
    // empty.
    m_rows->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const SubGridRow& r = rows.at(row);
        return (column == 0 ? r.item : r.detail).value_or(QString());
    });
}

} // namespace nv::ui
