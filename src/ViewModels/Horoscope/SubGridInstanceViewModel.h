#pragma once

#include "Models/Chart/SubGridMode.h"
#include "Models/Chart/SubGridRow.h"
#include "Models/Dashboard/WidgetSettings.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "ViewModels/Horoscope/LinkedWidgetModelBase.h"

#include <QList>
#include <QString>

namespace nv::ui {

class Command;

/// One sub-grid widget of a dashboard: the erashtaka, tara, vedha or viparitha vedha list of the
/// division its linked chart widget shows (the rasi chart when there is no such widget). Every new
/// chart brings it back to the erashtaka list, from which Saturn's vehicle can be opened.
class SubGridInstanceViewModel : public LinkedWidgetModelBase {
    Q_OBJECT
    Q_PROPERTY(QString subGridTitle READ subGridTitle NOTIFY subGridTitleChanged)
    Q_PROPERTY(int subGridMode READ subGridModeIndex NOTIFY subGridModeChanged)
    Q_PROPERTY(bool isErashtakaMode READ isErashtakaMode NOTIFY subGridModeChanged)

public:
    SubGridInstanceViewModel(WidgetModelHost* host, std::optional<QString> linkedChartId,
                             QObject* parent = nullptr);

    [[nodiscard]] const QList<SubGridRow>& subGridRows() const { return m_subGridRows; }
    [[nodiscard]] const QString& subGridTitle() const { return m_subGridTitle; }
    [[nodiscard]] SubGridMode subGridMode() const { return m_subGridMode; }
    [[nodiscard]] int subGridModeIndex() const { return static_cast<int>(m_subGridMode); }
    [[nodiscard]] bool isErashtakaMode() const { return m_subGridMode == SubGridMode::Erashtaka; }
    /// A new mode retitles the widget and takes its rows.
    void setSubGridMode(SubGridMode mode);

    /// Restores a saved widget's mode without notifications or new rows.
    void applySettings(const WidgetSettings& settings);
    [[nodiscard]] WidgetSettings captureSettings() const;

    /// The division of the linked chart widget; none when the owner has no such widget.
    [[nodiscard]] std::optional<NatalChartDivisionOption> getLinkedDivision() const;
    /// A new chart: back to the erashtaka list.
    void updateFromResult(Result result) override;
    /// Titles the widget for `mode` and takes its rows; while the tables load the rows shown stay.
    void updateRows(SubGridMode mode);
    /// The mode's name in the current language; an unknown mode is named as erashtaka.
    [[nodiscard]] static QString titleOf(SubGridMode mode);
    /// "Item"/"Detail" and one line per row, tab-separated; empty without rows.
    [[nodiscard]] QString gridText() const;

    /// The parameter is the `SubGridMode` number.
    Command* selectSubGridModeCommand() const { return m_selectSubGridMode; }
    /// Opens Saturn's vehicle of the chart shown, only in erashtaka mode.
    Command* showVahanaInfoCommand() const { return m_showVahanaInfo; }
    Command* copySubGridCommand() const { return m_copySubGrid; }

signals:
    void subGridRowsChanged();
    void subGridTitleChanged();
    void subGridModeChanged();

protected:
    void refreshTables() override { updateRows(m_subGridMode); }

private:
    void setSubGridRows(QList<SubGridRow> rows);
    void setSubGridTitle(const QString& title);
    void showVahanaInfo();

    QList<SubGridRow> m_subGridRows;
    QString m_subGridTitle;
    SubGridMode m_subGridMode = SubGridMode::Erashtaka;
    Command* m_selectSubGridMode = nullptr;
    Command* m_showVahanaInfo = nullptr;
    Command* m_copySubGrid = nullptr;
};

} // namespace nv::ui
