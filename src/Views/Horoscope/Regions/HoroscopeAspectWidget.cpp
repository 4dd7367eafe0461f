/*
 * Shows aspect rows in a three-column table under a titled head band, with a context menu for
 * choosing the mode and copying. The constructor builds the frame, table and menu offer;
 * setViewModel then ties title and rows to the view model's changes. Rows flow one way, from the
 * view model through showRows() into the table model, and the menu acts only through the view
 * model's commands.
 */
#include "Views/Horoscope/Regions/HoroscopeAspectWidget.h"

#include "Models/Chart/AspectGridMode.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QMenu>
#include <QTableView>

namespace nv::ui {

namespace {

constexpr int rowHeight = 32;

} // namespace

HoroscopeAspectWidget::HoroscopeAspectWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HoroscopeAspectWidget"));
    m_headLabel = addHeadBand().label;

    m_rows = new LocalizedTableModel({QStringLiteral("NvString.Main.Table.From"),
                                      QStringLiteral("NvString.Main.Table.To"),
                                      QStringLiteral("NvString.Main.Table.Type")},
                                     this);
    // Each column at least as wide as its longest text; a narrow slot scrolls across rather than cut a
    // body's name or an aspect's type.
    m_table = addTable(m_rows, QStringLiteral("aspects"), QStringLiteral("0.8*,0.8*,*"),
                       ResizableTableColumns::Overflow::Grow);
    m_table->setObjectName(QStringLiteral("AspectTable"));
    m_table->setContentsMargins(12, 4, 12, 8);
    setSingleLineRows(m_table, rowHeight);

    offerWidgetMenu([this] { buildMenu(); });
}

// Clears the menu first, so it can run again for another view model. Without one the entries are
// still made, but with null commands.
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
    m_viewModel = viewModel;
    // A menu made earlier still holds the previous view model's commands and must be rebuilt.
    // m_viewModel is assigned before this because buildMenu() reads it.
    if (madeWidgetMenu())
        buildMenu();
    // `binding` is the context object of the connections below, so they end when it is destroyed.
    // A null one means there is nothing to follow.
    QObject* binding = rebind(viewModel, m_rows);
    if (!binding)
        return;
    Bind::watch(viewModel, "aspectPanelTitle", binding,
                [this] { m_headLabel->setText(m_viewModel ? m_viewModel->aspectPanelTitle() : QString()); });
    connect(viewModel, &AspectInstanceViewModel::aspectRowsChanged, binding, [this] { showRows(); });
    // The signal reports only later changes, so the present rows are shown once by hand.
    showRows();
}

AspectInstanceViewModel* HoroscopeAspectWidget::viewModel() const {
    return m_viewModel;
}

void HoroscopeAspectWidget::showRows() {
    if (!m_viewModel)
        return;
    QList<QStringList> texts;
    // Cell order must match the From, To, Type headers given to the table model. A missing value
    // becomes an empty cell, so each row keeps its three texts.
    for (const AspectGridRow& row : m_viewModel->aspectRows())
        texts.append(
            {row.from.value_or(QString()), row.to.value_or(QString()), row.type.value_or(QString())});
    showTexts(m_rows, std::move(texts));
}

} // namespace nv::ui
