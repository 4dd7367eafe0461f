#pragma once

#include "Core/Async/CancellationToken.h"
#include "Core/Time/DateTime.h"
#include "Models/Chart/MainInfoSection.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Horoscope/NatalChartStyle.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "ViewModels/Dashboard/DashboardViewModelBase.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"

#include <QBrush>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace nv {
struct HoroscopeSettingsChangedMessage;
}

namespace nv::ui {

class AspectInstanceViewModel;
class Command;
class DasaInstanceViewModel;
class PlanetGridInstanceViewModel;
class SubGridInstanceViewModel;
class TathKalaChartSource;

/// The Tath Kala tab: the chart of a chosen moment at the astrologer's place beside the transit
/// (gochara) chart against the birth chart. It holds the moment as six date-time fields, asks the
/// server for the chart on every real change (only the latest answer is applied, and the next step's
/// chart is fetched ahead), and turns the applied answer into what the tab shows. One per main window.
/// It is also the view model of the tab's dashboard and the owner of its widget models, which it feeds
/// every applied answer; having no chart widget models, it lets linked widgets fall back to the Rashi
/// division.
class TathKalaViewModel : public DashboardViewModelBase, public WidgetModelHost {
    Q_OBJECT
    Q_PROPERTY(int day READ day WRITE setDay NOTIFY dateTimeChanged)
    Q_PROPERTY(int month READ month WRITE setMonth NOTIFY dateTimeChanged)
    Q_PROPERTY(
        int selectedMonthIndex READ selectedMonthIndex WRITE setSelectedMonthIndex NOTIFY dateTimeChanged)
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY dateTimeChanged)
    Q_PROPERTY(int selectedHourIndex READ selectedHourIndex WRITE setSelectedHourIndex NOTIFY dateTimeChanged)
    Q_PROPERTY(
        int selectedMinuteIndex READ selectedMinuteIndex WRITE setSelectedMinuteIndex NOTIFY dateTimeChanged)
    Q_PROPERTY(
        int selectedSecondIndex READ selectedSecondIndex WRITE setSelectedSecondIndex NOTIFY dateTimeChanged)
    Q_PROPERTY(bool showBhavaChart READ showBhavaChart WRITE setShowBhavaChart NOTIFY showBhavaChartChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString temporaryAscendantName READ temporaryAscendantName NOTIFY chartsChanged)
    Q_PROPERTY(QString temporaryAscendantSputa READ temporaryAscendantSputa NOTIFY chartsChanged)
    Q_PROPERTY(QString transitAscendantName READ transitAscendantName NOTIFY chartsChanged)
    Q_PROPERTY(QString transitAscendantSputa READ transitAscendantSputa NOTIFY chartsChanged)
    Q_PROPERTY(QString temporaryChartTypeName READ temporaryChartTypeName NOTIFY chartsChanged)
    Q_PROPERTY(QString transitChartTypeName READ transitChartTypeName NOTIFY chartsChanged)
    Q_PROPERTY(int gocharaFirstRashiSign READ gocharaFirstRashiSign NOTIFY chartsChanged)
    Q_PROPERTY(
        QString selectedNatalDivisionName READ selectedNatalDivisionName NOTIFY selectedNatalDivisionChanged)
    Q_PROPERTY(int selectedChartStyle READ selectedChartStyleIndex NOTIFY selectedChartStyleChanged)
    Q_PROPERTY(QString infoRailName READ infoRailName NOTIFY infoRailChanged)
    Q_PROPERTY(QString infoRailInitial READ infoRailInitial NOTIFY infoRailChanged)
    Q_PROPERTY(QString infoRailDate READ infoRailDate NOTIFY infoRailChanged)
    Q_PROPERTY(QString infoRailTime READ infoRailTime NOTIFY infoRailChanged)
    Q_PROPERTY(QString infoRailPlace READ infoRailPlace NOTIFY infoRailChanged)
    Q_PROPERTY(int lastClickedHouseNumber READ lastClickedHouseNumber WRITE setLastClickedHouseNumber NOTIFY
                   lastClickedHouseNumberChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Request = std::shared_ptr<const TathKalaCalculationRequest>;
    /// The present local moment; the computer's clock unless a test fixes it.
    using Clock = std::function<DateTime()>;

    static constexpr std::int64_t OneHour = 3600 * DateTime::TicksPerSecond;
    static constexpr std::int64_t OneDay = DateTime::TicksPerDay;

    /// Loads the clock's moment into the fields, which starts the first calculation at once.
    explicit TathKalaViewModel(Clock clock = {}, QObject* parent = nullptr);
    ~TathKalaViewModel() override;

    // ---- the moment ----
    [[nodiscard]] int day() const { return m_day; }
    [[nodiscard]] int month() const { return m_selectedMonthIndex + 1; }
    [[nodiscard]] int selectedMonthIndex() const { return m_selectedMonthIndex; }
    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] int selectedHourIndex() const { return m_selectedHourIndex; }
    [[nodiscard]] int selectedMinuteIndex() const { return m_selectedMinuteIndex; }
    [[nodiscard]] int selectedSecondIndex() const { return m_selectedSecondIndex; }
    [[nodiscard]] bool showBhavaChart() const { return m_showBhavaChart; }
    [[nodiscard]] QString status() const { return m_status; }
    void setDay(int value);
    /// Below 1 selects January, above 12 December.
    void setMonth(int value);
    void setSelectedMonthIndex(int value);
    void setYear(int value);
    void setSelectedHourIndex(int value);
    void setSelectedMinuteIndex(int value);
    void setSelectedSecondIndex(int value);
    void setShowBhavaChart(bool value);

    /// The moment of the fields, or the text saying why they do not make one. A remembered precise
    /// moment stands in while the fields show its whole seconds.
    [[nodiscard]] bool tryValidateDateTime(DateTime& moment, QString& errorText) const;
    /// Validates and, when the fields make a moment, starts its calculation.
    void validateCalculationInput();
    void setCurrentDate();
    /// Moves the moment by `ticks` (signed); the next prefetch looks this far ahead.
    void stepDateTime(std::int64_t ticks);
    /// The astrologer's place for this session only; later settings changes keep it.
    void setSessionLocation(const LocationTimeSettings& location);
    /// A copy of the session place; only `setSessionLocation` changes it.
    [[nodiscard]] LocationTimeSettings sessionLocation() const { return m_sessionLocation; }
    /// A moment with a fraction of a second (the annual chart's) that the fields stand for while they
    /// show its whole seconds.
    void rememberPreciseMoment(const DateTime& moment) { m_preciseMoment = moment; }

    /// The latest calculation started; it never fails.
    [[nodiscard]] QCoro::Task<void>& lastCalculation() { return m_lastCalculation; }

    // ---- the charts ----
    [[nodiscard]] const QList<NatalChartHouse>& temporaryChartHouses() const {
        return m_temporaryChartHouses;
    }
    [[nodiscard]] const QList<NatalChartHouse>& transitChartHouses() const { return m_transitChartHouses; }
    [[nodiscard]] QString temporaryAscendantName() const { return m_temporaryAscendantName; }
    [[nodiscard]] QString temporaryAscendantSputa() const { return m_temporaryAscendantSputa; }
    [[nodiscard]] QString transitAscendantName() const { return m_transitAscendantName; }
    [[nodiscard]] QString transitAscendantSputa() const { return m_transitAscendantSputa; }
    [[nodiscard]] QString temporaryChartTypeName() const { return m_temporaryChartTypeName; }
    [[nodiscard]] QString transitChartTypeName() const { return m_transitChartTypeName; }
    [[nodiscard]] int gocharaFirstRashiSign() const { return m_gocharaFirstRashiSign; }

    [[nodiscard]] const QList<NatalChartDivisionOption>& natalDivisionOptions() const {
        return m_natalDivisionOptions;
    }
    [[nodiscard]] const NatalChartDivisionOption& selectedNatalDivision() const {
        return m_selectedNatalDivision;
    }
    [[nodiscard]] QString selectedNatalDivisionName() const { return m_selectedNatalDivision.toString(); }
    void selectNatalDivision(const NatalChartDivisionOption& option);
    [[nodiscard]] NatalChartStyle selectedChartStyle() const { return m_selectedChartStyle; }
    [[nodiscard]] int selectedChartStyleIndex() const { return static_cast<int>(m_selectedChartStyle); }
    void setSelectedChartStyle(NatalChartStyle style);
    [[nodiscard]] const QBrush& chartForeground() const { return m_chartForeground; }
    [[nodiscard]] const QBrush& chartLineBrush() const { return m_chartLineBrush; }

    [[nodiscard]] QString infoRailName() const { return m_infoRailName; }
    [[nodiscard]] QString infoRailInitial() const;
    [[nodiscard]] QString infoRailDate() const { return m_infoRailDate; }
    [[nodiscard]] QString infoRailTime() const { return m_infoRailTime; }
    [[nodiscard]] QString infoRailPlace() const { return m_infoRailPlace; }
    [[nodiscard]] const QList<MainInfoSection>& infoRailSections() const { return m_infoRailSections; }

    /// The answer last applied and its request; none before the first.
    [[nodiscard]] const Result& lastResult() const { return m_lastResult; }
    [[nodiscard]] const Request& lastRequest() const { return m_lastRequest; }

    void applyResult(const Request& request, const Result& result, const DateTime& moment);
    void recomputeNatalChartHouses();
    void applyDisplaySettings(const DisplayChartSettings& display);
    void refreshLocalization();
    void rebuildInfoRail(const TathKalaCalculationResult& result, const TathKalaCalculationRequest& request);

    // ---- dashboard ----
    [[nodiscard]] QString layoutFileName() const override;
    /// The date-time widget over the info rail, the two charts, the dasa, sub-grid and aspect stack and
    /// the planet grid under the charts; new ids on every call.
    [[nodiscard]] DashboardLayoutSettings defaultLayout() const override;
    [[nodiscard]] QList<DashboardWidgetType> supportedWidgetTypes() const override;
    [[nodiscard]] DashboardWidgetRequest createWidgetControl(const WidgetPlacement& placement,
                                                             const WidgetSettingsMap& settings) override;
    /// Dasa, aspect, then sub-grid entries under their widget ids; the other widgets keep nothing.
    void captureWidgetSettings(const QList<WidgetPlacement>& placements, WidgetSettingsMap& target) override;
    /// The dasa model of a widget: the one kept while the widget's link is the same, else a new one,
    /// fed at once when an answer has been applied.
    DasaInstanceViewModel* ensureDasaInstance(const QUuid& widgetId, const std::optional<QString>& linkedChartId,
                                              const std::shared_ptr<WidgetSettings>& settings);
    /// The aspect model of a widget, by the same rules.
    AspectInstanceViewModel* ensureAspectInstance(const QUuid& widgetId,
                                                  const std::optional<QString>& linkedChartId,
                                                  const std::shared_ptr<WidgetSettings>& settings);
    /// The sub-grid model of a widget, by the same rules; a new one shows the applied answer's
    /// erashtaka list.
    SubGridInstanceViewModel* ensureSubGridInstance(const QUuid& widgetId,
                                                    const std::optional<QString>& linkedChartId,
                                                    const std::shared_ptr<WidgetSettings>& settings);
    /// The planet-grid model of a widget, by the same rules; its body selection is never saved.
    PlanetGridInstanceViewModel* ensurePlanetGridInstance(const QUuid& widgetId,
                                                          const std::optional<QString>& linkedChartId);
    /// By widget id in the hyphenated lower-case form.
    [[nodiscard]] const OrderedMap<QString, DasaInstanceViewModel*>& dasaInstances() const {
        return m_dasaInstances;
    }
    [[nodiscard]] const OrderedMap<QString, AspectInstanceViewModel*>& aspectInstances() const {
        return m_aspectInstances;
    }
    [[nodiscard]] const OrderedMap<QString, SubGridInstanceViewModel*>& subGridInstances() const {
        return m_subGridInstances;
    }
    [[nodiscard]] const OrderedMap<QString, PlanetGridInstanceViewModel*>& planetGridInstances() const {
        return m_planetGridInstances;
    }
    /// The tab keeps no chart widget models: no chart id names a division.
    [[nodiscard]] std::optional<NatalChartDivisionOption> chartDivision(const QString&) const override {
        return std::nullopt;
    }
    /// The Rashi division.
    [[nodiscard]] NatalChartDivisionOption ownerDivision() const override;
    /// What a chart widget draws: the chart of the moment, or the gochara chart.
    [[nodiscard]] TathKalaChartSource* chartSource(bool momentChart) const;

    // ---- highlights on the chart of the moment ----
    [[nodiscard]] int lastClickedHouseNumber() const { return m_lastClickedHouseNumber; }
    void setLastClickedHouseNumber(int house);
    /// None: nothing is highlighted.
    [[nodiscard]] const std::optional<QList<int>>& highlightedHouseNumbers() const { return m_highlighted; }
    void toggleHighlightAragala();
    void toggleHighlightVirodharagala();
    void showRashiAspects();

    // ---- annual chart and the moment as a birth chart ----
    /// Asks for the age of the annual chart; without a birth chart and its Sun it says so instead.
    void onAnnualChart();
    /// Starts the annual chart of `age`.
    void applyVarshapala(int age);
    /// Moves the fields to the age-th solar return after birth and calculates it; a failure is reported
    /// and leaves the fields as they were.
    QCoro::Task<void> applyVarshapalaAsync(int age);
    /// The annual chart last started; it never fails.
    [[nodiscard]] QCoro::Task<void>& lastVarshapala() { return m_lastVarshapala; }
    /// Sends the moment (the clock's when the fields make none) to the main tab as a birth chart and
    /// shows that tab.
    void markVargaChartPending();

    Command* currentDateCommand() const { return m_currentDate; }
    Command* stepPrevDayCommand() const { return m_stepPrevDay; }
    Command* stepNextDayCommand() const { return m_stepNextDay; }
    Command* stepPrevHourCommand() const { return m_stepPrevHour; }
    Command* stepNextHourCommand() const { return m_stepNextHour; }
    /// Parameter: the index of the option in `natalDivisionOptions`.
    Command* selectNatalDivisionCommand() const { return m_selectNatalDivision; }
    /// Parameter: the `NatalChartStyle` number.
    Command* selectChartStyleCommand() const { return m_selectChartStyle; }
    /// Parameter: the text of what the pointer is over; it goes to the status bar.
    Command* hoverChangedCommand() const { return m_hoverChanged; }
    Command* annualChartCommand() const { return m_annualChart; }
    Command* withVargaChartCommand() const { return m_withVargaChart; }
    /// Parameter: the clicked house number.
    Command* houseClickedCommand() const { return m_houseClicked; }
    Command* toggleHighlightAragalaCommand();
    Command* toggleHighlightVirodharagalaCommand();
    Command* showRashiAspectsCommand();

signals:
    void dateTimeChanged();
    void showBhavaChartChanged();
    void statusChanged();
    void chartsChanged();
    void selectedNatalDivisionChanged();
    void natalDivisionOptionsChanged();
    void selectedChartStyleChanged();
    void chartBrushesChanged();
    void infoRailChanged();
    void lastClickedHouseNumberChanged();
    void highlightChanged();

private:
    bool setMomentField(int& field, int value, const char* name);
    void setStatus(const QString& text);
    void loadMoment(const DateTime& moment);
    void onSettingsChanged(const HoroscopeSettingsChangedMessage& message);
    void onVargaLoaded(const std::shared_ptr<const ChartDto>& chart);
    /// Runs a handler's work; a failure is reported instead of leaving the handler.
    void guarded(const std::function<void()>& work);
    [[nodiscard]] TathKalaCalculationRequest buildRequest(const DateTime& moment) const;
    [[nodiscard]] std::shared_ptr<const ChartDto> shownChart() const;
    /// True when the Tath Kala ascendant texts were brought to the shown division.
    bool updateTemporaryAscendant(const std::shared_ptr<const ChartDto>& chart);

    QCoro::Task<void> calculateAndApplyAsync(TathKalaCalculationRequest request, DateTime moment);
    /// Writes the six fields from `moment` without validating each; the caller calculates.
    void writeMomentFields(const DateTime& moment);
    void feedWidgetModels();
    void setHighlight(const std::optional<QList<int>>& houses);

    Clock m_clock;
    int m_day = 0;
    int m_selectedMonthIndex = 0;
    int m_year = 0;
    int m_selectedHourIndex = 0;
    int m_selectedMinuteIndex = 0;
    int m_selectedSecondIndex = 0;
    bool m_showBhavaChart = false;
    QString m_status;

    LocationTimeSettings m_sessionLocation;
    bool m_hasSessionLocation = false;
    std::int64_t m_lastStep = OneDay;
    std::optional<DateTime> m_preciseMoment;
    std::shared_ptr<CancellationSource> m_calculation;
    QCoro::Task<void> m_lastCalculation;
    QCoro::Task<void> m_lastPrefetch;

    QList<NatalChartHouse> m_temporaryChartHouses;
    QList<NatalChartHouse> m_transitChartHouses;
    QString m_temporaryAscendantName;
    QString m_temporaryAscendantSputa;
    QString m_transitAscendantName;
    QString m_transitAscendantSputa;
    QString m_temporaryChartTypeName;
    QString m_transitChartTypeName;
    int m_gocharaFirstRashiSign = 1;
    QList<NatalChartDivisionOption> m_natalDivisionOptions;
    NatalChartDivisionOption m_selectedNatalDivision;
    NatalChartStyle m_selectedChartStyle = NatalChartStyle::SunIrregular;
    QBrush m_chartForeground;
    QBrush m_chartLineBrush;
    DisplayChartSettings m_displaySettings;

    QString m_infoRailName;
    QString m_infoRailDate;
    QString m_infoRailTime;
    QString m_infoRailPlace;
    QList<MainInfoSection> m_infoRailSections;

    Request m_lastRequest;
    Result m_lastResult;

    Command* m_currentDate = nullptr;
    Command* m_stepPrevDay = nullptr;
    Command* m_stepNextDay = nullptr;
    Command* m_stepPrevHour = nullptr;
    Command* m_stepNextHour = nullptr;
    Command* m_selectNatalDivision = nullptr;
    Command* m_selectChartStyle = nullptr;
    Command* m_hoverChanged = nullptr;
    Command* m_annualChart = nullptr;
    Command* m_withVargaChart = nullptr;
    Command* m_houseClicked = nullptr;
    Command* m_toggleAragala = nullptr;
    Command* m_toggleVirodharagala = nullptr;
    Command* m_showRashiAspects = nullptr;

    OrderedMap<QString, DasaInstanceViewModel*> m_dasaInstances;
    OrderedMap<QString, AspectInstanceViewModel*> m_aspectInstances;
    OrderedMap<QString, SubGridInstanceViewModel*> m_subGridInstances;
    OrderedMap<QString, PlanetGridInstanceViewModel*> m_planetGridInstances;
    TathKalaChartSource* m_momentChartSource = nullptr;
    TathKalaChartSource* m_gocharaChartSource = nullptr;
    int m_lastClickedHouseNumber = 1;
    std::optional<QList<int>> m_highlighted;
    QCoro::Task<void> m_lastVarshapala;
};

} // namespace nv::ui
