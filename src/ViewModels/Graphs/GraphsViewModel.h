#pragma once

#include "ViewModels/ViewModelBase.h"

#include <QBrush>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace nv {
class CancellationSource;
}

namespace nv::ui {

class AsyncCommand;
class Command;
class GraphSeriesList;
class PlanetOption;

/// The Graphs tab: its mode (transit graph or magic wheel), the transit graph's range, bodies and grid,
/// and the curves and reports of the last transit calculation. One per main window.
class GraphsViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int selectedViewModeIndex READ selectedViewModeIndex WRITE setSelectedViewModeIndex NOTIFY
                   selectedViewModeIndexChanged)
    Q_PROPERTY(bool isTransitMode READ isTransitMode NOTIFY selectedViewModeIndexChanged)
    Q_PROPERTY(bool isMagicWheelMode READ isMagicWheelMode NOTIFY selectedViewModeIndexChanged)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY startDateChanged)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY endDateChanged)
    Q_PROPERTY(int xSegments READ xSegments WRITE setXSegments NOTIFY xSegmentsChanged)
    Q_PROPERTY(int ySegments READ ySegments WRITE setYSegments NOTIFY ySegmentsChanged)
    Q_PROPERTY(QString transitEvents READ transitEvents NOTIFY transitEventsChanged)
    Q_PROPERTY(QString positionChanges READ positionChanges NOTIFY positionChangesChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool isCalculating READ isCalculating NOTIFY isCalculatingChanged)
public:
    /// The present moment with its offset from UTC; the computer's clock unless a test fixes it.
    using Clock = std::function<QDateTime()>;

    explicit GraphsViewModel(Clock clock = {}, QObject* parent = nullptr);
    ~GraphsViewModel() override;

    [[nodiscard]] int selectedViewModeIndex() const { return m_selectedViewModeIndex; }
    void setSelectedViewModeIndex(int index);
    [[nodiscard]] bool isTransitMode() const { return m_selectedViewModeIndex == 0; }
    [[nodiscard]] bool isMagicWheelMode() const { return m_selectedViewModeIndex == 1; }
    void selectViewMode(int index) { setSelectedViewModeIndex(index); }

    [[nodiscard]] QDateTime startDate() const { return m_startDate; }
    [[nodiscard]] QDateTime endDate() const { return m_endDate; }
    /// A value with the same instant as the present one changes nothing.
    void setStartDate(const QDateTime& value);
    void setEndDate(const QDateTime& value);
    [[nodiscard]] int xSegments() const { return m_xSegments; }
    [[nodiscard]] int ySegments() const { return m_ySegments; }
    void setXSegments(int value);
    void setYSegments(int value);

    /// Rebuilt (new objects) on every language change; the selection is kept.
    [[nodiscard]] const QList<PlanetOption*>& planetOptions() const { return m_planetOptions; }
    [[nodiscard]] GraphSeriesList* series() const { return m_series; }
    [[nodiscard]] const QString& transitEvents() const { return m_transitEvents; }
    [[nodiscard]] const QString& positionChanges() const { return m_positionChanges; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool isCalculating() const { return m_isCalculating; }

    /// Parameter: the mode index.
    Command* selectViewModeCommand();
    AsyncCommand* calculateCommand();
    Command* stopCommand();

    /// One transit graph calculation; ends when it has. A failure other than a cancellation goes to the
    /// status bar; none leaves this task.
    QCoro::Task<void> calculateAsync();
    void stop();
    void initializePlanetOptions();
    /// The line colour of a body code: its magic-wheel track colour, grey for a code not among the twelve.
    [[nodiscard]] static QBrush getPlanetColor(const QString& code);

signals:
    void selectedViewModeIndexChanged();
    void startDateChanged();
    void endDateChanged();
    void xSegmentsChanged();
    void ySegmentsChanged();
    void planetOptionsChanged();
    void transitEventsChanged();
    void positionChangesChanged();
    void progressChanged();
    void isCalculatingChanged();

private:
    void setIsCalculating(bool value);
    void setProgress(double value);
    void setTransitEvents(const QString& value);
    void setPositionChanges(const QString& value);

    int m_selectedViewModeIndex = 0;
    QDateTime m_startDate;
    QDateTime m_endDate;
    int m_xSegments = 50;
    int m_ySegments = 36;
    QList<PlanetOption*> m_planetOptions;
    GraphSeriesList* m_series = nullptr;
    QString m_transitEvents;
    QString m_positionChanges;
    double m_progress = 0;
    bool m_isCalculating = false;
    std::shared_ptr<CancellationSource> m_source;
    Command* m_selectViewMode = nullptr;
    AsyncCommand* m_calculate = nullptr;
    Command* m_stop = nullptr;
};

} // namespace nv::ui
