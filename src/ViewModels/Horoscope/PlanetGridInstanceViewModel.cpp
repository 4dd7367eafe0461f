/*
 * Fills one widget's grid and turns it into clipboard text or CSV. A rebuild asks the host for the
 * linked division, takes that division's tables from the store and keeps the rows of the current
 * selection in m_gridRows. Both exports read those kept rows, not the tables, so they give what
 * the last successful rebuild left. The selection has to be stored before a rebuild, which looks
 * the rows up by m_gridMode.
 */
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"

#include "Core/Text/CsvField.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/PlanetRowNames.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/ExportFile.h"
#include "ViewModels/Kit/GridClipboard.h"

#include <QDateTime>

namespace nv::ui {

namespace {

/// A header title stays bare unless it would break the line into other fields.
QString headerField(const QString& title) {
    static const QString special = QStringLiteral(",\"\r\n");
    for (const QChar c : title) {
        // One such character is enough to have the whole title quoted; `House` stays bare, `House,
        // Pada` does not.
        if (special.contains(c))
            return CsvField::quoted(title);
    }
    return title;
}

} // namespace

PlanetGridInstanceViewModel::PlanetGridInstanceViewModel(WidgetModelHost* host,
                                                         std::optional<QString> linkedChartId,
                                                         QObject* parent)
    : LinkedWidgetModelBase(host, std::move(linkedChartId), parent) {
    m_setGridMode = new Command(
        [this](const QVariant& mode) {
            // The selection goes first because rebuildGrid reads it; in the other order the grid
            // would show the rows of the previous one.
            setGridMode(static_cast<MainGridMode>(mode.toInt()));
            rebuildGrid();
        },
        {}, this);
    m_copyMainGrid = new Command([this](const QVariant&) { GridClipboard::copy(gridText()); }, {}, this);
    m_exportMainGridCsv = new Command([this](const QVariant&) { exportCsv(); }, {}, this);
}

void PlanetGridInstanceViewModel::setGridMode(MainGridMode mode) {
    setField(m_gridMode, mode, "GridMode", &PlanetGridInstanceViewModel::gridModeChanged);
}

NatalChartDivisionOption PlanetGridInstanceViewModel::getLinkedDivision() const {
    // Without a host there is no linked widget to ask, so the store's default division stands in.
    if (!host())
        return VargaTablesStore::defaultOption();
    return host()->linkedDivision(linkedChartId());
}

void PlanetGridInstanceViewModel::rebuildGrid() {
    if (!m_result)
        return;
    // Read afresh at each rebuild, so a change of division in the linked widget is picked up
    // without being stored here.
    const NatalChartDivisionOption division = getLinkedDivision();
    // Asking starts the fetch; its arrival (VargaLoadedMessage for this chart) rebuilds.
    if (!VargaTablesStore::ready(m_result, division))
        return;
    const VargaTables tables = VargaTablesStore::get(m_result, division);
    // The pointer is reached through `tables`, so that local has to live until the rows are copied
    // below.
    const QList<TathKalaGridRowDto>* rows = tables.gridRows ? tables.gridRows->find(m_gridMode) : nullptr;
    // Loaded tables with no entry for the selection empty the grid, whereas the early returns
    // above leave the old rows in place.
    setGridRows(rows ? *rows : QList<TathKalaGridRowDto>());
}

void PlanetGridInstanceViewModel::setGridRows(QList<TathKalaGridRowDto> rows) {
    if (setField(m_gridRows, std::move(rows), "GridRows"))
        emit gridRowsChanged();
}

const QStringList& PlanetGridInstanceViewModel::columnTitleKeys() {
    // Titles and values are matched by position alone: a column added, removed or moved here needs
    // the same change in cells().
    static const QStringList keys{
        QStringLiteral("NvString.Main.Grid.Planet"),    QStringLiteral("NvString.Table.Sign"),
        QStringLiteral("NvString.Main.Grid.Longitude"), QStringLiteral("NvString.Main.Grid.House"),
        QStringLiteral("NvString.Main.Grid.Nakshatra"), QStringLiteral("NvString.Main.Grid.Pada"),
        QStringLiteral("NvString.Main.Grid.Lord"),      QStringLiteral("NvString.Main.Grid.Sub"),
        QStringLiteral("NvString.Main.Grid.SubSub"),    QStringLiteral("NvString.Main.Grid.Avastha"),
        QStringLiteral("NvString.Main.Grid.Sayanadi"),  QStringLiteral("NvString.Main.Grid.Status"),
    };
    return keys;
}

QStringList PlanetGridInstanceViewModel::cells(const TathKalaGridRowDto& row) {
    QStringList out;
    out.reserve(12);
    // The order is that of columnTitleKeys(). An absent value still takes its place as an empty
    // string, so a row without a sign has its longitude in the third cell all the same.
    for (const std::optional<QString>* cell :
         {&row.planet, &row.sign, &row.longitude, &row.house, &row.nakshatra, &row.pada, &row.lord, &row.sub,
          &row.subSub, &row.avastha, &row.sayanadi, &row.status})
        out.append(cell->value_or(QString()));
    return out;
}

QStringList PlanetGridInstanceViewModel::shownCells(const TathKalaGridRowDto& row) {
    // The names are replaced in the row before it is split, which leaves cells() with the server's
    // words for the copy and the CSV.
    return cells(PlanetRowNames::shown(row));
}

QString PlanetGridInstanceViewModel::gridText() const {
    QList<QStringList> rows;
    rows.reserve(m_gridRows.size());
    for (const TathKalaGridRowDto& row : m_gridRows)
        rows.append(cells(row));
    return GridClipboard::tabText(columnTitleKeys(), rows);
}

QString PlanetGridInstanceViewModel::csvHeader(const QStringList& titles) {
    QStringList fields;
    // The titles `Planet` and `Sign, Pada` make two fields, because the comma of the second is
    // inside quotes.
    for (const QString& title : titles)
        fields.append(headerField(title));
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString PlanetGridInstanceViewModel::csvText() const {
    // No header is written on its own: exportCsv takes the empty text as the sign that there is
    // nothing to save.
    if (m_gridRows.isEmpty())
        return {};
    QStringList titles;
    // Looked up at each call, so the header follows the language in use at the time of the export.
    for (const QString& key : columnTitleKeys())
        titles.append(LocalizationService::getString(key));
    QString text = csvHeader(titles);
    for (const TathKalaGridRowDto& row : m_gridRows) {
        QStringList fields;
        for (const QString& cell : cells(row))
            fields.append(CsvField::quoted(cell));
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

QString PlanetGridInstanceViewModel::suggestedFileName(const QDateTime& now) const {
    // `MM` is the month and `mm` the minute: a grid without a linked chart, exported at 14:07,
    // gets a name that starts with `PlanetGrid_D-1_` and ends with `_1407.csv`.
    return QStringLiteral("PlanetGrid_") + linkedChartId().value_or(QStringLiteral("D-1")) +
           QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".csv");
}

void PlanetGridInstanceViewModel::exportCsv() {
    // The text is taken now: the grid may change while the dialog is open.
    const QString text = csvText();
    if (text.isEmpty())
        return;
    // The callback holds its own copy of the text and not `this`, so it can still write after the
    // widget is gone.
    Messenger::instance().send(
        RequestFileSaveMessage(suggestedFileName(QDateTime::currentDateTime()), QStringLiteral("csv"),
                               [text](const std::optional<QString>& path) {
                                   // An absent or empty path ends the export without a file.
                                   if (path && !path->isEmpty())
                                       ExportFile::writeAndReport(*path, text, /*byteOrderMark=*/true);
                               }));
}

} // namespace nv::ui
