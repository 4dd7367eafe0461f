#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaResultRowDto.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace nv {
class CancellationSource;
}

namespace nv::ui {

class AsyncCommand;
class Command;
class SrudhiFilterOptionViewModel;

/// The Litha module: the inputs of a muhurtha search or an almanac table, the twenty srudhi kinds of the
/// filter, the last rows of each sub-mode with their selected row, and the run under way. Runs never
/// overlap: one asked for while another is busy does nothing, and only Stop cancels. The first search
/// starts when the module is first shown. One per main window (the resource "LithaVm").
class LithaWorkspaceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int selectedSubModeIndex READ selectedSubModeIndex WRITE setSelectedSubModeIndex NOTIFY
                   selectedSubModeIndexChanged)
    Q_PROPERTY(bool isMuhurthaMode READ isMuhurthaMode NOTIFY selectedSubModeIndexChanged)
    Q_PROPERTY(bool isAlmanacMode READ isAlmanacMode NOTIFY selectedSubModeIndexChanged)
    Q_PROPERTY(int dinaThithiMethodIndex READ dinaThithiMethodIndex WRITE setDinaThithiMethodIndex NOTIFY
                   dinaThithiMethodIndexChanged)
    Q_PROPERTY(bool filterBySrudhi READ filterBySrudhi WRITE setFilterBySrudhi NOTIFY filterBySrudhiChanged)
    Q_PROPERTY(bool removeVishaKarana READ removeVishaKarana WRITE setRemoveVishaKarana NOTIFY
                   removeVishaKaranaChanged)
    Q_PROPERTY(
        bool removeVishaYoga READ removeVishaYoga WRITE setRemoveVishaYoga NOTIFY removeVishaYogaChanged)
    Q_PROPERTY(bool removeDagdaThithi READ removeDagdaThithi WRITE setRemoveDagdaThithi NOTIFY
                   removeDagdaThithiChanged)
    Q_PROPERTY(bool showHora READ showHora WRITE setShowHora NOTIFY showHoraChanged)
    Q_PROPERTY(int selectedSpecialNakathIndex READ selectedSpecialNakathIndex WRITE
                   setSelectedSpecialNakathIndex NOTIFY selectedSpecialNakathIndexChanged)
    Q_PROPERTY(int selectedAlmanacModeIndex READ selectedAlmanacModeIndex WRITE setSelectedAlmanacModeIndex
                   NOTIFY selectedAlmanacModeIndexChanged)
    Q_PROPERTY(bool showGatiFormat READ showGatiFormat WRITE setShowGatiFormat NOTIFY showGatiFormatChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(QString locationSummary READ locationSummary NOTIFY locationSummaryChanged)

public:
    /// The present local moment; the computer's clock unless a test fixes it.
    using Clock = std::function<QDateTime()>;
    using MuhurthaRows = std::shared_ptr<const QList<MuhurthaResultRowDto>>;
    using AlmanacRows = std::shared_ptr<const QList<LithaAlmanacRowDto>>;

    /// Reads the stored method and place; calculates nothing until the module is first shown.
    explicit LithaWorkspaceViewModel(Clock clock = {}, QObject* parent = nullptr);
    ~LithaWorkspaceViewModel() override;

    [[nodiscard]] int selectedSubModeIndex() const { return m_selectedSubModeIndex; }
    void setSelectedSubModeIndex(int value);
    [[nodiscard]] bool isMuhurthaMode() const { return m_selectedSubModeIndex == 0; }
    [[nodiscard]] bool isAlmanacMode() const { return m_selectedSubModeIndex == 1; }
    /// First and last day of the range as local midnights with their offset; none when cleared.
    [[nodiscard]] const std::optional<QDateTime>& startDate() const { return m_startDate; }
    void setStartDate(const std::optional<QDateTime>& value);
    [[nodiscard]] const std::optional<QDateTime>& endDate() const { return m_endDate; }
    void setEndDate(const std::optional<QDateTime>& value);
    [[nodiscard]] int dinaThithiMethodIndex() const { return m_dinaThithiMethodIndex; }
    /// Also stores the method in the settings file, so the next start begins with it.
    void setDinaThithiMethodIndex(int value);
    [[nodiscard]] bool filterBySrudhi() const { return m_filterBySrudhi; }
    void setFilterBySrudhi(bool value);
    [[nodiscard]] bool removeVishaKarana() const { return m_removeVishaKarana; }
    void setRemoveVishaKarana(bool value);
    [[nodiscard]] bool removeVishaYoga() const { return m_removeVishaYoga; }
    void setRemoveVishaYoga(bool value);
    [[nodiscard]] bool removeDagdaThithi() const { return m_removeDagdaThithi; }
    void setRemoveDagdaThithi(bool value);
    [[nodiscard]] bool showHora() const { return m_showHora; }
    void setShowHora(bool value);
    [[nodiscard]] int selectedSpecialNakathIndex() const { return m_selectedSpecialNakathIndex; }
    void setSelectedSpecialNakathIndex(int value);
    [[nodiscard]] int selectedAlmanacModeIndex() const { return m_selectedAlmanacModeIndex; }
    void setSelectedAlmanacModeIndex(int value);
    [[nodiscard]] bool showGatiFormat() const { return m_showGatiFormat; }
    void setShowGatiFormat(bool value);
    [[nodiscard]] bool isBusy() const { return m_isBusy; }
    [[nodiscard]] double progressValue() const { return m_progressValue; }
    [[nodiscard]] const QString& locationSummary() const { return m_locationSummary; }

    /// The twenty kinds in code order; the list and its entries never change, only names and ticks.
    [[nodiscard]] const QList<SrudhiFilterOptionViewModel*>& srudhiOptions() const { return m_srudhiOptions; }
    /// Never null; each run that succeeds brings a new list object.
    [[nodiscard]] const MuhurthaRows& muhurthaResults() const { return m_muhurthaResults; }
    [[nodiscard]] const std::optional<MuhurthaResultRowDto>& selectedMuhurthaRow() const {
        return m_selectedMuhurthaRow;
    }
    void setSelectedMuhurthaRow(const std::optional<MuhurthaResultRowDto>& row);
    [[nodiscard]] const AlmanacRows& almanacResults() const { return m_almanacResults; }
    [[nodiscard]] const std::optional<LithaAlmanacRowDto>& selectedAlmanacRow() const {
        return m_selectedAlmanacRow;
    }
    void setSelectedAlmanacRow(const std::optional<LithaAlmanacRowDto>& row);

    Command* selectAuspiciousSrudhiOnlyCommand();
    Command* selectAllSrudhiCommand();
    /// Not runnable while its own run or any other run is busy.
    AsyncCommand* calculateCommand();
    Command* cancelCalculationCommand();
    Command* castHoroscopeNowCommand();

    /// One run of the current sub-mode (any index but 0 is the almanac). Does nothing while a run is busy.
    /// Never fails: a failure other than a cancellation is told in the status bar once the run is idle.
    QCoro::Task<void> calculateAsync();
    void cancelCalculation();
    void selectAuspiciousSrudhiOnly();
    void selectAllSrudhi();
    /// The middle of the selected muhurtha, the selected almanac row's moment, or now, as a new chart.
    void castHoroscopeNow();
    void castHoroscopeAtMoment(const DateTime& moment);
    void updateLocationSummary(const LocationTimeSettings& location);

    /// "6.90°, 79.87° (GMT +05:30)": the place and zone in the current culture's numbers.
    [[nodiscard]] static QString locationSummaryOf(const LocationTimeSettings& location);
    /// `date` at 00:00 local time, with the local zone's offset at that moment.
    [[nodiscard]] static QDateTime localMidnight(QDate date);

signals:
    void selectedSubModeIndexChanged();
    void startDateChanged();
    void endDateChanged();
    void dinaThithiMethodIndexChanged();
    void filterBySrudhiChanged();
    void removeVishaKaranaChanged();
    void removeVishaYogaChanged();
    void removeDagdaThithiChanged();
    void showHoraChanged();
    void selectedSpecialNakathIndexChanged();
    void selectedAlmanacModeIndexChanged();
    void showGatiFormatChanged();
    void isBusyChanged();
    void progressValueChanged();
    void locationSummaryChanged();
    void muhurthaResultsChanged();
    void selectedMuhurthaRowChanged();
    void almanacResultsChanged();
    void selectedAlmanacRowChanged();

private:
    void startSearch();
    void setIsBusy(bool value);
    void setProgressValue(double value);
    void relabelSrudhiOptions();
    void onDinaThithiMethodIndexChanged(int value);

    Clock m_clock;
    int m_selectedSubModeIndex = 0;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_endDate;
    int m_dinaThithiMethodIndex = 1;
    bool m_filterBySrudhi = true;
    bool m_removeVishaKarana = true;
    bool m_removeVishaYoga = true;
    bool m_removeDagdaThithi = true;
    bool m_showHora = false;
    int m_selectedSpecialNakathIndex = 0;
    int m_selectedAlmanacModeIndex = 0;
    bool m_showGatiFormat = false;
    bool m_isBusy = false;
    double m_progressValue = 0;
    QString m_locationSummary;
    QList<SrudhiFilterOptionViewModel*> m_srudhiOptions;
    MuhurthaRows m_muhurthaResults;
    std::optional<MuhurthaResultRowDto> m_selectedMuhurthaRow;
    AlmanacRows m_almanacResults;
    std::optional<LithaAlmanacRowDto> m_selectedAlmanacRow;

    Command* m_selectAuspiciousCommand = nullptr;
    Command* m_selectAllCommand = nullptr;
    AsyncCommand* m_calculateCommand = nullptr;
    Command* m_cancelCommand = nullptr;
    Command* m_castCommand = nullptr;

    std::shared_ptr<CancellationSource> m_source;
    QCoro::Task<void> m_pendingSearch;
    bool m_started = false;
};

} // namespace nv::ui
