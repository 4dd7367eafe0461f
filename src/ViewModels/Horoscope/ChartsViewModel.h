#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Horoscope/NatalChartStyle.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "ViewModels/ViewModelBase.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>

#include <memory>
#include <optional>

namespace nv::ui {

class ChartSlotViewModel;
class Command;
class SarvatobhadraCell;

enum class ChartsViewMode { Gallery = 0, Sudarshana = 1, Sarvatobhadra = 2 };

/// The Charts tab: the current chart as a gallery of twelve divisional charts, as the Sudarshana
/// chakra, or as the Sarvatobhadra grid with the bodies in their nakshatras and the lines of a chosen
/// nakshatra marked.
class ChartsViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int selectedViewMode READ selectedViewModeIndex NOTIFY selectedViewModeChanged)
    Q_PROPERTY(bool isGalleryMode READ isGalleryMode NOTIFY selectedViewModeChanged)
    Q_PROPERTY(bool isSudarshanaMode READ isSudarshanaMode NOTIFY selectedViewModeChanged)
    Q_PROPERTY(bool isSarvatobhadraMode READ isSarvatobhadraMode NOTIFY selectedViewModeChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Cell = QPoint; // x: column, y: row

    static constexpr int gridSide = 9;
    static inline const QColor selectionColor{0xC0, 0xFF, 0xC0};

    explicit ChartsViewModel(QObject* parent = nullptr);

    [[nodiscard]] const DisplayChartSettings& displaySettings() const { return m_displaySettings; }
    [[nodiscard]] const Result& calculationResult() const { return m_result; }

    [[nodiscard]] ChartsViewMode selectedViewMode() const { return m_mode; }
    [[nodiscard]] int selectedViewModeIndex() const { return static_cast<int>(m_mode); }
    void setSelectedViewMode(ChartsViewMode mode);
    [[nodiscard]] bool isGalleryMode() const { return m_mode == ChartsViewMode::Gallery; }
    [[nodiscard]] bool isSudarshanaMode() const { return m_mode == ChartsViewMode::Sudarshana; }
    [[nodiscard]] bool isSarvatobhadraMode() const { return m_mode == ChartsViewMode::Sarvatobhadra; }

    [[nodiscard]] NatalChartStyle defaultChartStyle() const { return m_defaultChartStyle; }
    [[nodiscard]] const QBrush& chartForeground() const { return m_chartForeground; }
    [[nodiscard]] const QBrush& chartLineBrush() const { return m_chartLineBrush; }
    [[nodiscard]] const QBrush& chartHighlightBrush() const { return m_chartHighlightBrush; }

    [[nodiscard]] const QList<ChartSlotViewModel*>& gallerySlots() const { return m_slots; }
    /// Row-major: the cell of row r and column c is at 9·r + c.
    [[nodiscard]] const QList<SarvatobhadraCell*>& sarvatobhadraCells() const { return m_cells; }
    [[nodiscard]] SarvatobhadraCell* cellAt(int row, int column) const;

    void updateResult(const Result& result);
    void updateSettings(const DisplayChartSettings& display);
    void refreshSlots();
    void initializeSlots();
    /// The gallery's twelve divisions, named in the current language.
    [[nodiscard]] static QList<NatalChartDivisionOption> getDefaultDivisions();

    void initializeSarvatobhadra();
    void updateSarvatobhadra();
    void selectSarvaCell(const SarvatobhadraCell* cell);
    /// The captions of the 53 cells that are not nakshatras, in the current language, keyed by
    /// (column, row).
    [[nodiscard]] static QHash<Cell, QString> getSarvaStaticCaptions();
    [[nodiscard]] static QColor getCellDefaultBackground(int row, int column);
    /// 32 for no or one UTF-16 unit, 20 for two or three, 14 for more.
    [[nodiscard]] static double captionSize(const QString& caption);

    /// The parameter is the mode number.
    Command* selectViewModeCommand();
    /// The parameter is a `SarvatobhadraCell*`.
    Command* selectSarvaCellCommand();

signals:
    void selectedViewModeChanged();
    void chartBrushesChanged();
    void calculationResultChanged();
    /// The slot objects were replaced.
    void gallerySlotsChanged();
    void sarvatobhadraCellsChanged();

private:
    void setNakCell(int row, int column, const QString& name);
    void highlightLine(int row, int column, int rowStep, int columnStep);
    void noteMappedCulture();

    DisplayChartSettings m_displaySettings;
    Result m_result;
    // The culture the slots and cells last took their texts from m_result in.
    QString m_mappedCulture;
    ChartsViewMode m_mode = ChartsViewMode::Gallery;
    NatalChartStyle m_defaultChartStyle = NatalChartStyle::SunIrregular;
    QBrush m_chartForeground;
    QBrush m_chartLineBrush;
    QBrush m_chartHighlightBrush;
    QList<ChartSlotViewModel*> m_slots;
    QList<SarvatobhadraCell*> m_cells;
    Command* m_selectViewMode = nullptr;
    Command* m_selectSarvaCell = nullptr;
};

} // namespace nv::ui
