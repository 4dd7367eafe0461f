/*
 * Shows the aspect rows of one mode for the division of the linked chart. The mode and the
 * division choose the rows: recompute asks VargaTablesStore for the division's tables, picks the
 * list for the mode and hands it to setAspectRows. A mode change and the refreshTables hook both
 * lead there. The title and the copied text are built on demand from the mode and the rows held.
 */
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"

#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/GridClipboard.h"

namespace nv::ui {

AspectInstanceViewModel::AspectInstanceViewModel(WidgetModelHost* host, std::optional<QString> linkedChartId,
                                                 QObject* parent)
    : LinkedWidgetModelBase(host, std::move(linkedChartId), parent) {
    m_selectAspectMode = new Command(
        [this](const QVariant& mode) { setAspectMode(static_cast<AspectGridMode>(mode.toInt())); }, {}, this);
    m_copyAspectGrid = new Command([this](const QVariant&) { copyAspectGrid(); }, {}, this);
    // The title is looked up on every read, so announcing it is enough; the rows need no
    // recomputing.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        notifyChanged("AspectPanelTitle");
        emit aspectPanelTitleChanged();
    });
}

QString AspectInstanceViewModel::aspectPanelTitle() const {
    // Also the title for a number that matches no case, which applySettings could bring in through
    // its cast.
    const char* key = "NvString.Main.Context.GrahaDrushti";
    switch (m_aspectMode) {
    case AspectGridMode::RashiDrushti:
        key = "NvString.Main.Context.RashiDrushti";
        break;
    case AspectGridMode::GrahaYoga:
        key = "NvString.Main.Context.GrahaYoga";
        break;
    case AspectGridMode::Combust:
        key = "NvString.Main.Context.AsthaCombust";
        break;
    case AspectGridMode::GrahaDrushti:
        break;
    }
    return LocalizationService::getString(QString::fromLatin1(key));
}

void AspectInstanceViewModel::setAspectMode(AspectGridMode mode) {
    // The mode must be stored before the calls below, because both the title and recompute read
    // m_aspectMode.
    if (!setField(m_aspectMode, mode, "AspectMode", &AspectInstanceViewModel::aspectModeChanged))
        return;
    notifyChanged("AspectPanelTitle");
    emit aspectPanelTitleChanged();
    recompute();
}

void AspectInstanceViewModel::applySettings(const WidgetSettings& settings) {
    // Written straight to the field, so the rows still belong to the former mode until recompute
    // runs. Settings without a mode keep the present one.
    if (settings.aspectMode)
        m_aspectMode = static_cast<AspectGridMode>(*settings.aspectMode);
}

WidgetSettings AspectInstanceViewModel::captureSettings() const {
    WidgetSettings settings;
    settings.aspectMode = static_cast<int>(m_aspectMode);
    return settings;
}

NatalChartDivisionOption AspectInstanceViewModel::getDivision() const {
    if (!host())
        return VargaTablesStore::defaultOption();
    return host()->linkedDivision(linkedChartId());
}

void AspectInstanceViewModel::recompute() {
    // Without a chart the rows are emptied, so those of an earlier chart do not linger.
    if (!m_result) {
        setAspectRows({});
        return;
    }
    const NatalChartDivisionOption division = getDivision();
    // Asking starts the fetch; its arrival (VargaLoadedMessage for this chart) recomputes.
    if (!VargaTablesStore::ready(m_result, division))
        return;
    const VargaTables tables = VargaTablesStore::get(m_result, division);
    // Null when the division has no aspects or none for this mode; the rows are then cleared,
    // unlike while tables are loading.
    const QList<AspectGridRow>* rows = tables.aspects ? tables.aspects->find(m_aspectMode) : nullptr;
    setAspectRows(rows ? *rows : QList<AspectGridRow>());
}

void AspectInstanceViewModel::setAspectRows(QList<AspectGridRow> rows) {
    // Rows equal to those shown emit nothing, so repeated recomputing does not disturb the view.
    if (setField(m_aspectRows, std::move(rows), "AspectRows"))
        emit aspectRowsChanged();
}

QString AspectInstanceViewModel::gridText() const {
    QList<QStringList> cells;
    cells.reserve(m_aspectRows.size());
    // Absent values become empty cells, so each line keeps three columns in the header's order:
    // from, to, type.
    for (const AspectGridRow& row : m_aspectRows)
        cells.append({row.from.value_or(QString()), row.to.value_or(QString()), row.type.value_or(QString())});
    return GridClipboard::tabText({QStringLiteral("NvString.Main.Table.From"), QStringLiteral("NvString.Main.Table.To"),
                                   QStringLiteral("NvString.Main.Table.Type")},
                                  cells);
}

void AspectInstanceViewModel::copyAspectGrid() {
    GridClipboard::copy(gridText());
}

} // namespace nv::ui
