#pragma once

#include "Models/Horoscope/NatalChartStyle.h"
#include "Core/Time/DateTime.h"
#include "Models/Chart/AspectGridRow.h"
#include "Models/Chart/MainInfoSection.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/PanchangaDto.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/SpecialPoint.h"
#include "Models/Chart/SubGridRow.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Chart/YogaSummaryRow.h"
#include "Models/Dasa/DasaMode.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "ViewModels/Dashboard/DashboardViewModelBase.h"
#include "ViewModels/Horoscope/DasaAnswerKey.h"
#include "ViewModels/Horoscope/DasaGridRow.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"

#include <QBrush>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace nv::ui {

class AspectInstanceViewModel;
class AspectsViewModel;
class AstronomyViewModel;
class AsyncCommand;
class ChartInstanceViewModel;
class ChartsViewModel;
class Command;
class DasaInstanceViewModel;
class PlanetGridInstanceViewModel;
class SubGridInstanceViewModel;
class YogaInstanceViewModel;

/// The main tab's preset layouts.
enum class MainLayoutPreset { Full = 0, Simple = 1, LargePrint = 2 };

/// The main horoscope tab: takes every calculated chart, waits for the chosen divisional chart, and
/// derives what the tab shows from it (the houses, the birth header, the grids and rows, the dasa strip)
/// and hands the chart on to the Charts, Aspects and Astronomy tabs. One per main window. It is also
/// the view model of the tab's dashboard and the owner of its widget models.
class MainHoroscopeViewModel : public DashboardViewModelBase, public WidgetModelHost {
    Q_OBJECT
    Q_PROPERTY(QString birthName READ birthName NOTIFY birthChanged)
    Q_PROPERTY(QString birthInitial READ birthInitial NOTIFY birthChanged)
    Q_PROPERTY(QString birthDate READ birthDate NOTIFY birthChanged)
    Q_PROPERTY(QString birthTime READ birthTime NOTIFY birthChanged)
    Q_PROPERTY(QString birthPlace READ birthPlace NOTIFY birthChanged)
    Q_PROPERTY(QString ascendantName READ ascendantName NOTIFY birthChanged)
    Q_PROPERTY(QString ascendantSputa READ ascendantSputa NOTIFY birthChanged)
    Q_PROPERTY(QString selectedDivisionName READ selectedDivisionName NOTIFY selectedDivisionChanged)
    Q_PROPERTY(int selectedChartStyle READ selectedChartStyleIndex NOTIFY selectedChartStyleChanged)
    Q_PROPERTY(int firstRashiSign READ firstRashiSign NOTIFY chartChanged)
    Q_PROPERTY(int lastClickedHouseNumber READ lastClickedHouseNumber WRITE setLastClickedHouseNumber NOTIFY
                   lastClickedHouseNumberChanged)
    Q_PROPERTY(QString subGridTitle READ subGridTitle NOTIFY rowsChanged)
    Q_PROPERTY(bool isVimsottariDasa READ isVimsottariDasa NOTIFY dasaModeChanged)
    Q_PROPERTY(bool isYoginiDasa READ isYoginiDasa NOTIFY dasaModeChanged)
    Q_PROPERTY(bool isNaarayanaDasa READ isNaarayanaDasa NOTIFY dasaModeChanged)
    Q_PROPERTY(QString dasaModeName READ dasaModeName NOTIFY dasaModeChanged)
    Q_PROPERTY(QString dasaSummary READ dasaSummary NOTIFY dasaChanged)
    Q_PROPERTY(QString dasaPath READ dasaPath NOTIFY dasaChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Request = std::shared_ptr<const TathKalaCalculationRequest>;

    using ChartInstanceMap = OrderedMap<QString, ChartInstanceViewModel*>;
    using DasaInstanceMap = OrderedMap<QString, DasaInstanceViewModel*>;

    explicit MainHoroscopeViewModel(QObject* parent = nullptr);
    ~MainHoroscopeViewModel() override;

    // ---- dashboard ----
    [[nodiscard]] QString layoutFileName() const override;
    [[nodiscard]] DashboardLayoutSettings defaultLayout() const override;
    /// New placements with new ids on every call.
    [[nodiscard]] static DashboardLayoutSettings getLayoutPreset(MainLayoutPreset preset);
    [[nodiscard]] QList<DashboardWidgetType> supportedWidgetTypes() const override;
    [[nodiscard]] DashboardWidgetRequest createWidgetControl(const WidgetPlacement& placement,
                                                             const WidgetSettingsMap& settings) override;
    void captureWidgetSettings(const QList<WidgetPlacement>& placements, WidgetSettingsMap& target) override;
    /// The chart model kept under `chartId`, created on first use; later calls return it unchanged.
    ChartInstanceViewModel* ensureChartInstance(const QString& chartId,
                                                const std::shared_ptr<WidgetSettings>& settings);
    /// One chart model per chart id, in the order they were made; entries are never removed.
    [[nodiscard]] const ChartInstanceMap& chartInstances() const { return m_chartInstances; }
    /// The dasa model of a widget; a new one when the widget's link changed.
    DasaInstanceViewModel* ensureDasaInstance(const QString& widgetId, const std::optional<QString>& linkedChartId,
                                              const std::shared_ptr<WidgetSettings>& settings);
    /// One dasa model per widget id; entries are never removed.
    [[nodiscard]] const DasaInstanceMap& dasaInstances() const { return m_dasaInstances; }
    /// The aspect model of a widget; a model kept for another link is replaced, settings are applied
    /// only to a new model.
    AspectInstanceViewModel* ensureAspectInstance(const QUuid& widgetId,
                                                  const std::optional<QString>& linkedChartId,
                                                  const std::shared_ptr<WidgetSettings>& settings);
    /// The yoga model of a widget, made on first use and always found again.
    YogaInstanceViewModel* ensureYogaInstance(const QUuid& widgetId);
    /// The sub-grid model of a widget; a model kept for another link is replaced, the saved mode is
    /// applied only to a new model (and a chart held brings it back to erashtaka).
    SubGridInstanceViewModel* ensureSubGridInstance(const QUuid& widgetId,
                                                    const std::optional<QString>& linkedChartId,
                                                    const std::shared_ptr<WidgetSettings>& settings);
    /// The planet-grid model of a widget; a model kept for another link is replaced. It keeps no settings.
    PlanetGridInstanceViewModel* ensurePlanetGridInstance(const QUuid& widgetId,
                                                          const std::optional<QString>& linkedChartId);
    /// By widget id in the hyphenated lower-case form.
    [[nodiscard]] const OrderedMap<QString, AspectInstanceViewModel*>& aspectInstances() const {
        return m_aspectInstances;
    }
    [[nodiscard]] const OrderedMap<QString, YogaInstanceViewModel*>& yogaInstances() const {
        return m_yogaInstances;
    }
    [[nodiscard]] const OrderedMap<QString, SubGridInstanceViewModel*>& subGridInstances() const {
        return m_subGridInstances;
    }
    [[nodiscard]] const OrderedMap<QString, PlanetGridInstanceViewModel*>& planetGridInstances() const {
        return m_planetGridInstances;
    }

    [[nodiscard]] std::optional<NatalChartDivisionOption>
    chartDivision(const QString& chartId) const override;
    [[nodiscard]] NatalChartDivisionOption ownerDivision() const override { return m_selectedDivision; }

    /// The parameter is the `MainLayoutPreset` number; nothing is built while no dashboard listens.
    Command* applyLayoutPresetCommand();
    /// Asks the dashboard to reload the saved layout; text size and edit mode stay.
    Command* restoreSavedLayoutCommand();

    /// The 44 divisional charts the tab offers, named in the current language.
    [[nodiscard]] static QList<NatalChartDivisionOption> buildDivisionOptions();
    /// The sign exchanges of the rasi tables, in order; empty without them.
    [[nodiscard]] static QList<ParivartanaPair> parivartanaOf(const TathKalaCalculationResult& result);
    /// "6 Deg 54' N, 79 Deg 52' E".
    [[nodiscard]] static QString formatCoordinatePair(double latitude, double longitude);
    /// Degrees and minutes to two decimals with the suffix of the value's side; minutes that round to
    /// 60 carry into the degrees. Not a number takes the negative suffix.
    [[nodiscard]] static QString formatCoordinate(double value, const QString& positiveKey,
                                                  const QString& negativeKey);
    /// "1985 March 07".
    [[nodiscard]] static QString formatBirthDate(const DateTime& moment);

    // ---- chart intake and display ----
    [[nodiscard]] const QList<NatalChartDivisionOption>& divisions() const { return m_divisions; }
    [[nodiscard]] const NatalChartDivisionOption& selectedDivision() const { return m_selectedDivision; }
    /// None is ignored (a selector being refilled pushes none).
    void setSelectedDivision(const std::optional<NatalChartDivisionOption>& option);
    [[nodiscard]] QString selectedDivisionName() const { return m_selectedDivision.toString(); }
    [[nodiscard]] static QList<NatalChartStyle> chartStyles();
    [[nodiscard]] NatalChartStyle selectedChartStyle() const { return m_selectedChartStyle; }
    [[nodiscard]] int selectedChartStyleIndex() const { return static_cast<int>(m_selectedChartStyle); }
    void setSelectedChartStyle(NatalChartStyle style);
    [[nodiscard]] const QBrush& chartForeground() const { return m_chartForeground; }
    [[nodiscard]] const QBrush& chartLineBrush() const { return m_chartLineBrush; }
    [[nodiscard]] const QBrush& chartHighlightBrush() const { return m_chartHighlightBrush; }

    [[nodiscard]] const QList<NatalChartHouse>& natalChartHouses() const { return m_natalChartHouses; }
    [[nodiscard]] const std::optional<PanchangaDto>& panchanga() const { return m_panchanga; }
    [[nodiscard]] int firstRashiSign() const { return m_firstRashiSign; }
    [[nodiscard]] const std::optional<QString>& firstRashiLabel() const { return m_firstRashiLabel; }
    [[nodiscard]] const std::optional<QList<ParivartanaPair>>& parivartanaExchanges() const {
        return m_parivartanaExchanges;
    }
    [[nodiscard]] const QList<TathKalaGridRowDto>& gridRows() const { return m_gridRows; }
    [[nodiscard]] const QList<MainInfoSection>& leftRailSections() const { return m_leftRailSections; }
    void setLeftRailSections(const QList<MainInfoSection>& sections);
    [[nodiscard]] const QList<AspectGridRow>& aspectRows() const { return m_aspectRows; }
    [[nodiscard]] const QList<YogaSummaryRow>& yogaRows() const { return m_yogaRows; }
    [[nodiscard]] const std::optional<YogaSummaryRow>& selectedYoga() const { return m_selectedYoga; }
    void setSelectedYoga(const std::optional<YogaSummaryRow>& yoga);
    [[nodiscard]] QString subGridTitle() const { return m_subGridTitle; }
    [[nodiscard]] const QList<SubGridRow>& subGridRows() const { return m_subGridRows; }
    [[nodiscard]] const QList<SpecialPoint>& arudhas() const { return m_arudhas; }

    [[nodiscard]] QString birthName() const { return m_birthName; }
    void setBirthName(const QString& name) { m_birthName = name; }
    /// "?" for a blank name, else its first non-blank character in upper case.
    [[nodiscard]] QString birthInitial() const;
    [[nodiscard]] QString birthDate() const { return m_birthDate; }
    [[nodiscard]] QString birthTime() const { return m_birthTime; }
    [[nodiscard]] QString birthPlace() const { return m_birthPlace; }
    [[nodiscard]] QString ascendantName() const { return m_ascendantName; }
    [[nodiscard]] QString ascendantSputa() const { return m_ascendantSputa; }

    [[nodiscard]] int lastClickedHouseNumber() const { return m_lastClickedHouseNumber; }
    void setLastClickedHouseNumber(int house);

    [[nodiscard]] ChartsViewModel* chartsTab() const { return m_chartsTab; }
    [[nodiscard]] AspectsViewModel* aspectsTab() const { return m_aspectsTab; }
    [[nodiscard]] AstronomyViewModel* astronomyTab() const { return m_astronomyTab; }

    /// The chart last handed over (shown, or waiting for its division).
    [[nodiscard]] const Result& currentResult() const { return m_currentResult; }
    [[nodiscard]] const Request& currentRequest() const { return m_currentRequest; }

    void updateFromResults(Result result, Request request);
    /// Runs a handler's work, this view model's or one of its widget models'; a failure goes to the
    /// status bar instead of the sender.
    void guarded(const std::function<void()>& work);
    void applyDisplaySettings(const DisplayChartSettings& settings);

    // ---- dasa strip ----
    [[nodiscard]] DasaMode selectedDasaMode() const { return m_dasaMode; }
    [[nodiscard]] bool isVimsottariDasa() const { return m_dasaMode == DasaMode::Vimsottari; }
    [[nodiscard]] bool isYoginiDasa() const { return m_dasaMode == DasaMode::Yogini; }
    [[nodiscard]] bool isNaarayanaDasa() const { return m_dasaMode == DasaMode::Naarayana; }
    [[nodiscard]] QString dasaModeName() const;
    [[nodiscard]] const QList<DasaPeriodDto>& dasaRows() const { return m_dasaRows; }
    /// The strip's rows as the dasa views draw them, marked against the chart's moment.
    [[nodiscard]] QList<DasaGridRow> dasaDisplayRows() const;
    [[nodiscard]] QString dasaSummary() const { return m_dasaSummary; }
    [[nodiscard]] QString dasaPath() const { return m_dasaPath; }

    /// Nothing happens before a chart or when the mode is already chosen.
    void selectVimsottariDasa() { selectDasa(DasaMode::Vimsottari); }
    void selectYoginiDasa() { selectDasa(DasaMode::Yogini); }
    void selectNaarayanaDasa() { selectDasa(DasaMode::Naarayana); }
    /// Offers the plain-text report of the current chart for saving; nothing without a chart.
    void printText();

    /// The strip's request; none for a Vimsottari or Yogini chart without the Moon.
    [[nodiscard]] static std::optional<DasaRequest>
    buildDasaRequest(const TathKalaCalculationResult& result, const TathKalaCalculationRequest& request,
                     DasaMode mode);
    /// "Running: <name> until <end>" for the period running at `moment`, else the mode's name.
    [[nodiscard]] QString buildDasaSummary(const QList<DasaPeriodDto>& rows, const DateTime& moment) const;
    /// "Vimsottari Maha Dasa".
    [[nodiscard]] QString buildDasaPath() const;

    /// The last dasa refresh; it never fails.
    [[nodiscard]] QCoro::Task<void>& lastDasaRefresh() { return m_lastDasaRefresh; }

    Command* selectVimsottariDasaCommand() const { return m_selectVimsottari; }
    Command* selectYoginiDasaCommand() const { return m_selectYogini; }
    Command* selectNaarayanaDasaCommand() const { return m_selectNaarayana; }
    Command* newHoroscopeCommand() const { return m_newHoroscope; }
    Command* saveHoroscopeCommand() const { return m_saveHoroscope; }
    Command* printCommand() const { return m_print; }
    Command* showShadvargaCommand() const { return m_showShadvarga; }
    Command* showAnalysisCommand() const;
    Command* showInformationCommand() const;
    Command* showZoomedGridCommand() const { return m_showZoomedGrid; }
    Command* showDasaForChartCommand() const { return m_showDasaForChart; }
    Command* copyChartToClipboardCommand() const { return m_copyChart; }
    Command* printTextCommand() const { return m_printText; }
    /// For tests: the clock the text report and its suggested file name read.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    Command* showAstronomyInformationCommand() const { return m_showAstronomy; }
    Command* showAspectsCommand() const { return m_showAspects; }

signals:
    void divisionsChanged();
    void selectedDivisionChanged();
    void selectedChartStyleChanged();
    void chartBrushesChanged();
    void chartChanged();
    void rowsChanged();
    void birthChanged();
    void lastClickedHouseNumberChanged();
    void dasaModeChanged();
    void dasaChanged();

private:
    void loadChartData();
    void updateChartRotation();
    void refreshLocalization();
    /// The division options, and each chart's division, named in the present language.
    void relabelDivisions();
    void onVargaLoaded(const std::shared_ptr<const ChartDto>& chart);
    void onSettingsChanged(const DisplayChartSettings& settings);

    /// The tables of a division once they are in; none while they load (asking starts the fetch).
    [[nodiscard]] static std::optional<VargaTables> tablesIfReady(const Result& result,
                                                                  const NatalChartDivisionOption& option);
    [[nodiscard]] QList<YogaSummaryRow> buildYogaRows(const TathKalaCalculationResult& result) const;

    QCoro::Task<void> showAnalysisAsync();
    QCoro::Task<void> showInformationAsync();

    void selectDasa(DasaMode mode);
    void setDasaMode(DasaMode mode);
    QCoro::Task<void> refreshDasaAsync();
    /// What the strip would ask for this chart: held periods that answered it serve again.
    [[nodiscard]] std::optional<DasaAnswerKey> dasaKeyOf(const TathKalaCalculationResult& result,
                                                         const TathKalaCalculationRequest& request) const;
    void resetDasaNavigation(const DateTime& moment);

    template <class T> void setList(T& field, T value, const char* name) {
        // Lists announce every new list, equal or not.
        emit propertyChanging(QString::fromLatin1(name));
        field = std::move(value);
        emit propertyChanged(QString::fromLatin1(name));
    }

    QList<NatalChartDivisionOption> m_divisions;
    NatalChartDivisionOption m_selectedDivision;
    NatalChartStyle m_selectedChartStyle = NatalChartStyle::SunIrregular;
    QBrush m_chartForeground;
    QBrush m_chartLineBrush;
    QBrush m_chartHighlightBrush;
    QList<NatalChartHouse> m_natalChartHouses;
    std::optional<PanchangaDto> m_panchanga;
    int m_firstRashiSign = 1;
    std::optional<QString> m_firstRashiLabel;
    std::optional<QList<ParivartanaPair>> m_parivartanaExchanges;
    QList<TathKalaGridRowDto> m_gridRows;
    QList<MainInfoSection> m_leftRailSections;
    QList<AspectGridRow> m_aspectRows;
    QList<YogaSummaryRow> m_yogaRows;
    std::optional<YogaSummaryRow> m_selectedYoga;
    QString m_subGridTitle;
    QList<SubGridRow> m_subGridRows;
    QList<SpecialPoint> m_arudhas;

    QString m_birthName;
    bool m_birthNameIsPlaceholder = true;
    QString m_birthDate;
    QString m_birthTime;
    QString m_birthPlace;
    QString m_ascendantName;
    QString m_ascendantSputa;
    int m_lastClickedHouseNumber = 1;

    ChartsViewModel* m_chartsTab = nullptr;
    AspectsViewModel* m_aspectsTab = nullptr;
    AstronomyViewModel* m_astronomyTab = nullptr;

    Result m_currentResult;
    // The chart whose arrival last set the chart styles.
    Result m_styledResult;
    Request m_currentRequest;
    // The language the shown chart was last mapped in; a language switch whose chart came again in the new
    // language before this model heard of the switch needs no second mapping.
    QString m_mappedCulture;
    // The language the division options were named in.
    QString m_divisionsCulture;
    DisplayChartSettings m_displaySettings;

    DasaMode m_dasaMode = DasaMode::Vimsottari;
    QList<DasaPeriodDto> m_dasaRows;
    QList<DasaPeriodDto> m_mahaPeriods;
    // What m_mahaPeriods answered; empty while a newer fetch is under way or after a failure.
    std::optional<DasaAnswerKey> m_mahaAnswered;
    std::optional<DateTime> m_dasaMoment;
    QString m_dasaSummary;
    QString m_dasaPath;
    int m_dasaGeneration = 0;
    QCoro::Task<void> m_lastDasaRefresh;

    Command* m_selectVimsottari = nullptr;
    Command* m_selectYogini = nullptr;
    Command* m_selectNaarayana = nullptr;
    ChartInstanceMap m_chartInstances;
    DasaInstanceMap m_dasaInstances;
    OrderedMap<QString, AspectInstanceViewModel*> m_aspectInstances;
    OrderedMap<QString, YogaInstanceViewModel*> m_yogaInstances;
    OrderedMap<QString, SubGridInstanceViewModel*> m_subGridInstances;
    OrderedMap<QString, PlanetGridInstanceViewModel*> m_planetGridInstances;

    Command* m_newHoroscope = nullptr;
    Command* m_saveHoroscope = nullptr;
    Command* m_print = nullptr;
    Command* m_showShadvarga = nullptr;
    AsyncCommand* m_showAnalysis = nullptr;
    AsyncCommand* m_showInformation = nullptr;
    Command* m_showZoomedGrid = nullptr;
    Command* m_showDasaForChart = nullptr;
    Command* m_applyLayoutPreset = nullptr;
    Command* m_restoreSavedLayout = nullptr;
    Command* m_copyChart = nullptr;
    Command* m_printText = nullptr;
    std::function<QDateTime()> m_clock;
    Command* m_showAstronomy = nullptr;
    Command* m_showAspects = nullptr;
};

} // namespace nv::ui
