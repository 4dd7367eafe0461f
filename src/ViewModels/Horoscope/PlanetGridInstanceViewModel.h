#pragma once

#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "ViewModels/Horoscope/LinkedWidgetModelBase.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nv::ui {

class Command;

/// One planet-grid widget of a dashboard: the twelve-column body table of the division its linked
/// chart widget shows, in one of seven body selections, copied as tab-separated text or exported as
/// CSV. It always starts with the basic bodies; the selection is not saved.
class PlanetGridInstanceViewModel : public LinkedWidgetModelBase {
    Q_OBJECT
    Q_PROPERTY(int gridMode READ gridModeIndex NOTIFY gridModeChanged)

public:
    PlanetGridInstanceViewModel(WidgetModelHost* host, std::optional<QString> linkedChartId,
                                QObject* parent = nullptr);

    void setResult(Result result) { m_result = std::move(result); }

    [[nodiscard]] const QList<TathKalaGridRowDto>& gridRows() const { return m_gridRows; }
    [[nodiscard]] MainGridMode gridMode() const { return m_gridMode; }
    [[nodiscard]] int gridModeIndex() const { return static_cast<int>(m_gridMode); }
    /// Stores the selection only; `setGridModeCommand` also rebuilds.
    void setGridMode(MainGridMode mode);

    /// The linked chart widget's division, else the owner's.
    [[nodiscard]] NatalChartDivisionOption getLinkedDivision() const;
    /// The rows of the selection from the division's tables; without a chart, or while the tables load,
    /// the rows shown stay.
    void rebuildGrid();

    /// The localization keys of the twelve column titles, in column order.
    [[nodiscard]] static const QStringList& columnTitleKeys();
    /// The twelve texts of a row as the server wrote them, in column order; an absent text is empty. The
    /// copy and the CSV export write these.
    [[nodiscard]] static QStringList cells(const TathKalaGridRowDto& row);
    /// The same cells as the grid shows them: the server's key words by their display names.
    [[nodiscard]] static QStringList shownCells(const TathKalaGridRowDto& row);
    /// Header line and rows, tab-separated, every line ended by a line feed; empty without rows.
    [[nodiscard]] QString gridText() const;
    /// The CSV header line of `titles`: a title stays bare unless it holds a comma, a quote or a line
    /// break, which would split it; then it is quoted as a value is.
    [[nodiscard]] static QString csvHeader(const QStringList& titles);
    /// Header line of the localized titles, then every value quoted; empty without rows.
    [[nodiscard]] QString csvText() const;
    /// "PlanetGrid_<linked chart id or D-1>_yyyyMMdd_HHmm.csv" for the moment `now`.
    [[nodiscard]] QString suggestedFileName(const QDateTime& now) const;

    /// The parameter is the `MainGridMode` number; the selection shown is rebuilt as well.
    Command* setGridModeCommand() const { return m_setGridMode; }
    Command* copyMainGridCommand() const { return m_copyMainGrid; }
    Command* exportMainGridCsvCommand() const { return m_exportMainGridCsv; }

signals:
    void gridRowsChanged();
    void gridModeChanged();

protected:
    void refreshTables() override { rebuildGrid(); }

private:
    void setGridRows(QList<TathKalaGridRowDto> rows);
    void exportCsv();

    QList<TathKalaGridRowDto> m_gridRows;
    MainGridMode m_gridMode = MainGridMode::BasicBody;
    Command* m_setGridMode = nullptr;
    Command* m_copyMainGrid = nullptr;
    Command* m_exportMainGridCsv = nullptr;
};

} // namespace nv::ui
