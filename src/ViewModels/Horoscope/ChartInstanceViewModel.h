/*
 * Declares the state behind a chart widget and the ways to change it. The owner supplies the
 * division list and the shared commands, and results come in through updateFromResult as shared
 * pointers to constant data. Getters return what the last completed recompute stored, so they can
 * lag behind selectedDivision while positions load. Views follow the signals, with chartChanged
 * covering houses, ascendant, exchanges, first sign and label together.
 */
#pragma once

#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Dashboard/WidgetSettings.h"
#include "Models/Horoscope/FirstRashiMode.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Horoscope/NatalChartStyle.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "ViewModels/ViewModelBase.h"

#include <QBrush>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nv::ui {

// Forward declarations suffice because the header holds only pointers to these types.
class Command;
class MainHoroscopeViewModel;

/// One rasi-chart widget of the main horoscope dashboard: which division it shows, in which style,
/// which sign stands first, which houses are highlighted, and the twelve houses the chart control
/// draws. Chart widgets with one chart id share one model.
class ChartInstanceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString selectedDivisionName READ selectedDivisionName NOTIFY selectedDivisionChanged)
    Q_PROPERTY(int selectedChartStyle READ selectedChartStyleIndex NOTIFY selectedChartStyleChanged)
    Q_PROPERTY(int firstRashiSign READ firstRashiSign NOTIFY chartChanged)
    Q_PROPERTY(QString ascendantName READ ascendantName NOTIFY chartChanged)
    Q_PROPERTY(QString ascendantSputa READ ascendantSputa NOTIFY chartChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;

    // The owner is also passed to the base as parent and is used without a null test, so it must
    // exist and outlive this model.
    ChartInstanceViewModel(QString chartId, MainHoroscopeViewModel* owner,
                           NatalChartDivisionOption initialDivision);

    [[nodiscard]] const QString& chartId() const { return m_chartId; }
    [[nodiscard]] MainHoroscopeViewModel* owner() const { return m_owner; }
    // Null until the first updateFromResult.
    [[nodiscard]] const Result& calculationResult() const { return m_result; }

    [[nodiscard]] const NatalChartDivisionOption& selectedDivision() const { return m_selectedDivision; }
    /// None and the division shown are ignored; a new one is announced to the linked widgets at once,
    /// even while its positions are still loading.
    void setSelectedDivision(const std::optional<NatalChartDivisionOption>& option);
    /// The same division named in the current language: nothing is recomputed and no division change is sent.
    void relabelDivision(const NatalChartDivisionOption& option);
    [[nodiscard]] QString selectedDivisionName() const { return m_selectedDivision.toString(); }

    [[nodiscard]] NatalChartStyle selectedChartStyle() const { return m_selectedChartStyle; }
    [[nodiscard]] int selectedChartStyleIndex() const { return static_cast<int>(m_selectedChartStyle); }
    void setSelectedChartStyle(NatalChartStyle style);

    [[nodiscard]] FirstRashiMode selectedFirstRashiMode() const { return m_firstRashiMode; }
    void setSelectedFirstRashiMode(FirstRashiMode mode);
    // A sign from 1 to 12, and 1 until a chart has been worked out.
    [[nodiscard]] int firstRashiSign() const { return m_firstRashiSign; }
    // None while the ascendant leads; in manual mode the last label stays.
    [[nodiscard]] const std::optional<QString>& firstRashiLabel() const { return m_firstRashiLabel; }

    // Empty until a division has been ready once. The reference shows the new list after the next
    // recompute.
    [[nodiscard]] const QList<NatalChartHouse>& natalChartHouses() const { return m_houses; }
    [[nodiscard]] QString ascendantName() const { return m_ascendantName; }
    [[nodiscard]] QString ascendantSputa() const { return m_ascendantSputa; }
    // Taken from the result as a whole, not from the selected division; none before the first
    // recompute.
    [[nodiscard]] const std::optional<QList<ParivartanaPair>>& parivartanaExchanges() const {
        return m_exchanges;
    }
    [[nodiscard]] const std::optional<QList<int>>& highlightedHouseNumbers() const { return m_highlighted; }

    [[nodiscard]] const QBrush& chartForeground() const { return m_chartForeground; }
    [[nodiscard]] const QBrush& chartLineBrush() const { return m_chartLineBrush; }
    [[nodiscard]] const QBrush& chartHighlightBrush() const { return m_chartHighlightBrush; }

    // The starting point of the highlight toggles.
    [[nodiscard]] int lastClickedHouseNumber() const { return m_lastClickedHouseNumber; }

    // Sets the default style and the brushes from the settings; it does not recompute the houses.
    void applyDisplaySettings(const DisplayChartSettings& display);
    /// Restores a saved widget without notifications or messages.
    void applySettings(const WidgetSettings& settings);
    // The counterpart of applySettings: division, style and first-sign mode are kept, while
    // highlights and the clicked house are not.
    [[nodiscard]] WidgetSettings captureSettings() const;
    // Call this with each new result. Passing the same pointer again redraws without resetting the
    // style the user chose.
    void updateFromResult(Result result, const DisplayChartSettings& display);
    void applyChartColors(const DisplayChartSettings& display);
    // Does nothing while the division's positions are missing, so it may be called at any time
    // after a result is set.
    void recomputeFromResult();
    // Works out the first sign and its label from the current mode, without rebuilding the houses.
    void updateChartRotation();

    void toggleHighlightAragala();
    void toggleHighlightVirodharagala();
    void showRashiAspects();

    /// "<short name> as first bhava"; none for the ascendant.
    [[nodiscard]] static std::optional<QString> firstRashiLabelOf(FirstRashiMode mode);

    // The parameter is the text for the status bar. As with the commands below, the object is made
    // on the first call and reused.
    Command* hoverChangedCommand();
    /// The parameter is the house number.
    Command* houseClickedCommand();
    /// The parameter is the `NatalChartStyle` number.
    Command* selectChartStyleCommand();
    /// The parameter is the `FirstRashiMode` number.
    Command* setFirstRashiModeCommand();
    Command* toggleHighlightAragalaCommand();
    Command* toggleHighlightVirodharagalaCommand();
    Command* showRashiAspectsCommand();
    // This and the following show commands run the owner's command of the same name.
    Command* showShadvargaCommand();
    Command* showInformationCommand();
    Command* showAstronomyInformationCommand();
    Command* showAspectsCommand();
    Command* showDasaForChartCommand();
    Command* showAnalysisCommand();
    Command* copyChartToClipboardCommand();

signals:
    void selectedDivisionChanged();
    void selectedChartStyleChanged();
    void selectedFirstRashiModeChanged();
    // Can come twice in one recompute: once when the first sign or label moves, and once at the
    // end when the houses are stored.
    void chartChanged();
    void highlightChanged();
    // Sent once per colour update, and only if at least one of the three brushes differs.
    void chartBrushesChanged();

private:
    // True when there is a chart and the selected division's positions are in.
    [[nodiscard]] bool divisionReady() const;
    // Both highlight paths end here; the aragala toggles pass false for ignoreOrder and the rashi
    // aspects pass true.
    void setHighlight(const QList<int>& houses, bool ignoreOrder);
    Command* command(Command*& slot, std::function<void(const QVariant&)> execute);
    Command* forward(Command*& slot, Command* (MainHoroscopeViewModel::*target)() const);

    QString m_chartId;
    MainHoroscopeViewModel* m_owner;
    // Shared and read-only. The address of the chart inside it also identifies which load messages
    // concern this model.
    Result m_result;
    NatalChartDivisionOption m_selectedDivision;
    NatalChartStyle m_selectedChartStyle = NatalChartStyle::SunIrregular;
    FirstRashiMode m_firstRashiMode = FirstRashiMode::Ascendant;
    int m_firstRashiSign = 1;
    std::optional<QString> m_firstRashiLabel;
    QList<NatalChartHouse> m_houses;
    QString m_ascendantName;
    QString m_ascendantSputa;
    std::optional<QList<ParivartanaPair>> m_exchanges;
    // None until the first highlight is set, which differs from an empty list.
    std::optional<QList<int>> m_highlighted;
    QBrush m_chartForeground;
    QBrush m_chartLineBrush;
    QBrush m_chartHighlightBrush;
    int m_lastClickedHouseNumber = 1;

    // The command slots start null, which is how command() knows that one has still to be created.
    Command* m_hoverChanged = nullptr;
    Command* m_houseClicked = nullptr;
    Command* m_selectChartStyle = nullptr;
    Command* m_setFirstRashiMode = nullptr;
    Command* m_toggleAragala = nullptr;
    Command* m_toggleVirodharagala = nullptr;
    Command* m_showRashiAspects = nullptr;
    Command* m_showShadvarga = nullptr;
    Command* m_showInformation = nullptr;
    Command* m_showAstronomy = nullptr;
    Command* m_showAspects = nullptr;
    Command* m_showDasaForChart = nullptr;
    Command* m_showAnalysis = nullptr;
    Command* m_copyChart = nullptr;
};

} // namespace nv::ui
