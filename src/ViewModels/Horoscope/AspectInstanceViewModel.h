#pragma once

#include "Models/Chart/AspectGridMode.h"
#include "Models/Chart/AspectGridRow.h"
#include "Models/Dashboard/WidgetSettings.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "ViewModels/Horoscope/LinkedWidgetModelBase.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

class Command;

/// One aspect widget of a dashboard: the aspects, sign aspects, conjunctions or combustions of the
/// division its linked chart widget shows, recomputed when that chart changes division or when the
/// division's tables arrive, and copied as tab-separated text.
class AspectInstanceViewModel : public LinkedWidgetModelBase {
    Q_OBJECT
    Q_PROPERTY(QString aspectPanelTitle READ aspectPanelTitle NOTIFY aspectPanelTitleChanged)
    Q_PROPERTY(int aspectMode READ aspectModeIndex NOTIFY aspectModeChanged)

public:
    /// `host` answers which division the linked chart shows; it must outlive the model (it owns it).
    AspectInstanceViewModel(WidgetModelHost* host, std::optional<QString> linkedChartId,
                            QObject* parent = nullptr);

    void setResult(Result result) { m_result = std::move(result); }

    [[nodiscard]] const QList<AspectGridRow>& aspectRows() const { return m_aspectRows; }
    [[nodiscard]] AspectGridMode aspectMode() const { return m_aspectMode; }
    [[nodiscard]] int aspectModeIndex() const { return static_cast<int>(m_aspectMode); }
    /// A new mode retitles the widget and recomputes; the mode shown changes nothing.
    void setAspectMode(AspectGridMode mode);
    /// The mode's name in the current language, read anew on every call.
    [[nodiscard]] QString aspectPanelTitle() const;

    /// Restores a saved widget's mode without notifications or recomputing.
    void applySettings(const WidgetSettings& settings);
    [[nodiscard]] WidgetSettings captureSettings() const;

    /// The linked chart widget's division, else the host's own.
    [[nodiscard]] NatalChartDivisionOption getDivision() const;
    /// Rows of the current mode from the division's tables; while they load the rows shown stay.
    void recompute();
    /// The header line and one line per row, tab-separated, every line ended by a line feed; empty
    /// without rows.
    [[nodiscard]] QString gridText() const;

    /// The parameter is the `AspectGridMode` number.
    Command* selectAspectModeCommand() const { return m_selectAspectMode; }
    Command* copyAspectGridCommand() const { return m_copyAspectGrid; }

signals:
    void aspectRowsChanged();
    void aspectModeChanged();
    void aspectPanelTitleChanged();

protected:
    void refreshTables() override { recompute(); }

private:
    void setAspectRows(QList<AspectGridRow> rows);
    void copyAspectGrid();

    QList<AspectGridRow> m_aspectRows;
    AspectGridMode m_aspectMode = AspectGridMode::GrahaDrushti;
    Command* m_selectAspectMode = nullptr;
    Command* m_copyAspectGrid = nullptr;
};

} // namespace nv::ui
