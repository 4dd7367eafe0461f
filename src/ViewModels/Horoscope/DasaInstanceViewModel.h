#pragma once

#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Dashboard/WidgetSettings.h"
#include "Models/Dasa/DasaMode.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "ViewModels/Horoscope/DasaAnswerKey.h"
#include "ViewModels/Horoscope/DasaGridRow.h"
#include "ViewModels/Horoscope/DasaNavigationFrame.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nv::ui {

class AsyncCommand;
class Command;
class WidgetModelHost;

/// One dasa widget: the periods of a chart in one dasa system, drilled from the maha periods down
/// five levels and back. Either it follows a host's chart and the division of the chart widget it is
/// linked to, or (the fixed Vimsottari model of the KP dashboards) it is fed a seed longitude and
/// moment and keeps its own year length and total years.
class DasaInstanceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int selectedDasaMode READ selectedDasaModeIndex NOTIFY dasaModeChanged)
    Q_PROPERTY(QString vimsottariSeed READ vimsottariSeed WRITE setVimsottariSeed NOTIFY vimsottariSeedChanged)
    Q_PROPERTY(int dasaLevel READ dasaLevel NOTIFY dasaLevelChanged)
    Q_PROPERTY(bool canNavigateBackDasa READ canNavigateBackDasa NOTIFY dasaLevelChanged)
    Q_PROPERTY(double daysPerYear READ daysPerYear WRITE setDaysPerYear NOTIFY daysPerYearChanged)
    Q_PROPERTY(double totalYears READ totalYears WRITE setTotalYears NOTIFY totalYearsChanged)
    Q_PROPERTY(QString dasaSummary READ dasaSummary NOTIFY dasaSummaryChanged)
    Q_PROPERTY(QString dasaPath READ dasaPath NOTIFY dasaPathChanged)
    Q_PROPERTY(QString dasaModeName READ dasaModeName NOTIFY dasaModeChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Request = std::shared_ptr<const TathKalaCalculationRequest>;

    /// A chart-following model; `host` (may be none) names the division of the linked chart widget.
    DasaInstanceViewModel(WidgetModelHost* host, std::optional<QString> linkedChartId,
                          QObject* parent = nullptr);
    /// The Vimsottari model of a KP dashboard, named by the text of `modeNameKey`.
    [[nodiscard]] static DasaInstanceViewModel* createFixedVimsottari(const QString& modeNameKey,
                                                                      QObject* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& linkedChartId() const { return m_linkedChartId; }
    [[nodiscard]] bool isFixedVimsottari() const { return m_isFixed; }
    [[nodiscard]] bool showModeOptions() const { return !m_isFixed; }

    [[nodiscard]] DasaMode selectedDasaMode() const { return m_mode; }
    [[nodiscard]] int selectedDasaModeIndex() const { return static_cast<int>(m_mode); }
    [[nodiscard]] bool isVimsottariDasa() const { return m_mode == DasaMode::Vimsottari; }
    [[nodiscard]] bool isYoginiDasa() const { return m_mode == DasaMode::Yogini; }
    [[nodiscard]] bool isNaarayanaDasa() const { return m_mode == DasaMode::Naarayana; }
    [[nodiscard]] QString dasaModeName() const;

    [[nodiscard]] QString vimsottariSeed() const { return m_seed; }
    /// A new seed fetches again while a Vimsottari chart is shown.
    void setVimsottariSeed(const QString& seed);

    [[nodiscard]] const QList<DasaPeriodDto>& dasaRows() const { return m_rows; }
    /// The rows marked against the chart's moment, then the closing row.
    [[nodiscard]] QList<DasaGridRow> dasaDisplayRows() const;
    [[nodiscard]] int dasaLevel() const { return m_level; }
    [[nodiscard]] bool canNavigateBackDasa() const { return m_level > 0; }
    [[nodiscard]] QString dasaSummary() const { return m_summary; }
    [[nodiscard]] QString dasaPath() const { return m_path; }

    [[nodiscard]] double daysPerYear() const { return m_daysPerYear; }
    /// A new value fetches the fixed model's periods again, keeping the drill path.
    void setDaysPerYear(double days);
    [[nodiscard]] double totalYears() const { return m_totalYears; }
    void setTotalYears(double years);

    // ---- host ----
    [[nodiscard]] const Result& result() const { return m_result; }
    void setResult(Result result) { m_result = std::move(result); }
    [[nodiscard]] const Request& request() const { return m_request; }
    void setRequest(Request request) { m_request = std::move(request); }
    /// The host's new chart: its maha periods are fetched from the top again, unless they answered this
    /// very chart, division and dasa request already (then the rows and the drill path stay).
    void updateFromResult(Result result, Request request);

    /// Restores saved options without notices (the view binds afterwards).
    void applySettings(const WidgetSettings& settings);
    [[nodiscard]] WidgetSettings captureSettings() const;

    /// Fetches the maha periods again; `keepPath` drills back down to the same periods by index.
    /// The task never fails: failures go to the status bar.
    QCoro::Task<void> refreshDasaAsync(bool keepPath);
    /// The fixed model's input: the KP chart's request and seed, and the periods it came with.
    void updateFromSeed(Request request, const std::optional<QList<DasaPeriodDto>>& periods,
                        double seedLongitude, double daysPerYear);
    void clearSeed();
    /// The last operation started.
    [[nodiscard]] QCoro::Task<void>& currentTask() { return m_currentTask; }
    /// Holds `task` as the last operation started.
    void start(QCoro::Task<void> task);

    // ---- commands ----
    void selectDasa(DasaMode mode);
    void drillIntoDasa(const std::optional<DasaPeriodDto>& period);
    void backDasa();
    void resetDasa();
    void setDasaYearLength(double days);
    void copyDasaGrid();
    void setDasaTimeAsTathKala(const std::optional<DasaGridRow>& row);
    QCoro::Task<void> showDasaEntryChartAsync(std::optional<DasaGridRow> row);

    Command* selectVimsottariDasaCommand() const { return m_selectVimsottari; }
    Command* selectYoginiDasaCommand() const { return m_selectYogini; }
    Command* selectNaarayanaDasaCommand() const { return m_selectNaarayana; }
    /// Parameter: the body code ("Mo", "Su", "Lg").
    Command* setVimsottariSeedCommand() const { return m_setSeed; }
    /// Parameter: a `DasaPeriodDto`.
    Command* drillIntoDasaCommand() const { return m_drill; }
    Command* resetDasaCommand() const { return m_reset; }
    Command* backDasaCommand() const { return m_back; }
    /// Parameter: a `DasaGridRow`.
    Command* setDasaTimeAsTathKalaCommand() const { return m_setTathKala; }
    /// Parameter: a `DasaGridRow`.
    AsyncCommand* showDasaEntryChartCommand() const { return m_showEntryChart; }
    /// Parameter: days per year.
    Command* setDasaYearLengthCommand() const { return m_setYearLength; }
    Command* copyDasaGridCommand() const { return m_copy; }

signals:
    void dasaModeChanged();
    void vimsottariSeedChanged();
    void dasaRowsChanged();
    void dasaLevelChanged();
    void daysPerYearChanged();
    void totalYearsChanged();
    void dasaSummaryChanged();
    void dasaPathChanged();

private:
    struct Seeded {};
    DasaInstanceViewModel(Seeded, const QString& modeNameKey, QObject* parent);
    void makeCommands();
    void setFixedNumber(double& field, double value, const char* name, void (DasaInstanceViewModel::*notify)());

    [[nodiscard]] QString linkedId() const;
    /// The maha request, the chart's division already loaded; none when there is nothing to ask for.
    [[nodiscard]] std::optional<DasaRequest>
    buildMahaRequest(const std::shared_ptr<const ChartDto>& chart,
                     const std::optional<NatalChartDivisionOption>& division) const;
    /// What the chart-following model would ask now, where that is known without waiting.
    [[nodiscard]] std::optional<DasaAnswerKey> mahaKeyIfReady() const;
    QCoro::Task<void> showFrameRowsAsync();
    void resetNavigation(const DateTime& moment);
    void showFrameHeader();
    void setRows(QList<DasaPeriodDto> rows);
    void setLevel(int level);
    void setTexts(const QString& path, const QString& summary);
    [[nodiscard]] QList<DasaPeriodDto> drilledPeriods() const;
    static void reportFailure(std::exception_ptr failure);

    WidgetModelHost* m_host = nullptr;
    std::optional<QString> m_linkedChartId;
    bool m_isFixed = false;
    QString m_fixedModeNameKey;

    DasaMode m_mode = DasaMode::Vimsottari;
    QString m_seed = QStringLiteral("Mo");
    QList<DasaPeriodDto> m_rows;
    int m_level = 0;
    double m_daysPerYear = 365.2425;
    double m_totalYears = 120.0;
    QString m_summary;
    QString m_path;

    Result m_result;
    Request m_request;
    QList<DasaPeriodDto> m_mahaPeriods;
    // What m_mahaPeriods answered; empty while a newer fetch is under way, after a failure, or for
    // supplied periods.
    std::optional<DasaAnswerKey> m_mahaAnswered;
    QList<DasaNavigationFrame> m_stack;
    QCoro::Task<void> m_currentTask;
    int m_generation = 0;
    bool m_hasSeed = false;
    double m_seedLongitude = 0;

    Command* m_selectVimsottari = nullptr;
    Command* m_selectYogini = nullptr;
    Command* m_selectNaarayana = nullptr;
    Command* m_setSeed = nullptr;
    Command* m_drill = nullptr;
    Command* m_reset = nullptr;
    Command* m_back = nullptr;
    Command* m_setTathKala = nullptr;
    AsyncCommand* m_showEntryChart = nullptr;
    Command* m_setYearLength = nullptr;
    Command* m_copy = nullptr;
};

} // namespace nv::ui
