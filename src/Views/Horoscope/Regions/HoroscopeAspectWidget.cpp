#include "Views/Horoscope/Regions/HoroscopeAspectWidget.h"

#include "Models/Chart/AspectGridMode.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>

namespace nv::ui {

namespace {

constexpr int rowHeight = 32;

/// From and To are shown whole (the cell clips them); only Type ends in an ellipsis.
class WholeTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideNone;
    }
};

} // namespace

HoroscopeAspectWidget::HoroscopeAspectWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HoroscopeAspectWidget"));
    m_headLabel = addHeadBand().label;

    m_rows = new LocalizedTableModel({QStringLiteral("NvString.Main.Table.From"),
                                      QStringLiteral("NvString.Main.Table.To"),
                                      QStringLiteral("NvString.Main.Table.Type")},
                                     this);
    m_table = addTable(m_rows, QStringLiteral("aspects"), QStringLiteral("0.8*,0.8*,*"));
    m_table->setObjectName(QStringLiteral("AspectTable"));
    m_table->setContentsMargins(12, 4, 12, 8);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->horizontalHeader()->setMinimumHeight(rowHeight);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    auto* whole = new WholeTextDelegate(m_table);
    m_table->setItemDelegateForColumn(0, whole);
    m_table->setItemDelegateForColumn(1, whole);

    buildMenu();
}

void HoroscopeAspectWidget::buildMenu() {
    widgetMenu()->clear();
    AspectInstanceViewModel* vm = m_viewModel;
    addModeEntries(vm ? vm->selectAspectModeCommand() : nullptr,
                   {{"NvString.Main.Context.GrahaDrushti", int(AspectGridMode::GrahaDrushti)},
                    {"NvString.Main.Context.RashiDrushti", int(AspectGridMode::RashiDrushti)},
                    {"NvString.Main.Context.GrahaYoga", int(AspectGridMode::GrahaYoga)},
                    {"NvString.Main.Context.AsthaCombust", int(AspectGridMode::Combust)}});
    addCopyEntry(vm ? vm->copyAspectGridCommand() : nullptr);
}

void HoroscopeAspectWidget::setViewModel(AspectInstanceViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    buildMenu();
    if (!viewModel) {
        m_rows->replaceRows(0, {});
        return;
    }
    m_binding = new QObject(this);
    Bind::watch(viewModel, "aspectPanelTitle", m_binding,
                [this] { m_headLabel->setText(m_viewModel ? m_viewModel->aspectPanelTitle() : QString()); });
    connect(viewModel, &AspectInstanceViewModel::aspectRowsChanged, m_binding, [this] { showRows(); });
    showRows();
}

AspectInstanceViewModel* HoroscopeAspectWidget::viewModel() const {
    return m_viewModel;
}

void HoroscopeAspectWidget::showRows() {
    if (!m_viewModel)
        return;
    const QList<AspectGridRow> rows = m_viewModel->aspectRows();
    m_rows->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const AspectGridRow& r = rows.at(row);
        const std::optional<QString>& cell = column == 0 ? r.from : column == 1 ? r.to : r.type;
        return cell.value_or(QString());
    });
}

} // namespace nv::ui
