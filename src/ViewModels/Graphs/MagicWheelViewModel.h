#pragma once

#include "Core/Text/Decimal.h"
#include "Core/Time/DateTime.h"
#include "Models/Graphs/MagicWheelPositionRow.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Transit/MagicWheelTrack.h"
#include "ViewModels/ViewModelBase.h"

#include <QBrush>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace nv {
class CancellationSource;
}

namespace nv::ui {

class Command;
class MagicWheelBodyOption;

/// The magic wheel: a time window, the step of the tracks and the bodies to track, the tracks the server
/// sends, and the positions of all twelve bodies at the pointed moment with the texts beside the wheel.
/// The moment moves only by the user's hand; each move fetches the positions for it.
class MagicWheelViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString startText READ startText NOTIFY startDateTimeChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY endDateTimeChanged)
    /// An nv::Decimal, or invalid when empty: the numeric stepper's binding form.
    Q_PROPERTY(QVariant timeZoneHours READ timeZoneHoursVariant WRITE setTimeZoneHoursVariant NOTIFY
                   timeZoneHoursChanged)
    Q_PROPERTY(QVariant stepValue READ stepValueVariant WRITE setStepValueVariant NOTIFY stepValueChanged)
    Q_PROPERTY(int stepUnitIndex READ stepUnitIndex WRITE setStepUnitIndex NOTIFY stepUnitIndexChanged)
    Q_PROPERTY(double timeProgress READ timeProgress WRITE setTimeProgress NOTIFY timeProgressChanged)
    Q_PROPERTY(double pointerDegree READ pointerDegree WRITE setPointerDegree NOTIFY pointerDegreeChanged)
    Q_PROPERTY(QString pointerText READ pointerText NOTIFY pointerTextChanged)
    Q_PROPERTY(QString currentTimeText READ currentTimeText NOTIFY currentTimeTextChanged)
    Q_PROPERTY(QString hoverText READ hoverText NOTIFY hoverTextChanged)
    Q_PROPERTY(bool showTrines READ showTrines WRITE setShowTrines NOTIFY showTrinesChanged)
    Q_PROPERTY(bool showSquares READ showSquares WRITE setShowSquares NOTIFY showSquaresChanged)
    Q_PROPERTY(bool showSextiles READ showSextiles WRITE setShowSextiles NOTIFY showSextilesChanged)
public:
    using SettingsSupplier = std::function<HoroscopeSettings()>;
    /// The present local moment; the computer's clock unless a test fixes it.
    using Clock = std::function<DateTime()>;

    /// Takes the settings' zone and the clock's whole second as the start, then starts the first
    /// calculation. No supplier reads the saved settings each time.
    explicit MagicWheelViewModel(SettingsSupplier settings = {}, Clock clock = {}, QObject* parent = nullptr);
    ~MagicWheelViewModel() override;

    [[nodiscard]] const DateTime& startDateTime() const { return m_startDateTime; }
    [[nodiscard]] const DateTime& endDateTime() const { return m_endDateTime; }
    void setStartDateTime(const DateTime& value);
    void setEndDateTime(const DateTime& value);
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    /// The earlier end plus the pointed fraction of the last calculation's window.
    [[nodiscard]] DateTime currentDateTime() const;

    [[nodiscard]] const std::optional<Decimal>& timeZoneHours() const { return m_timeZoneHours; }
    void setTimeZoneHours(const std::optional<Decimal>& value);
    [[nodiscard]] const std::optional<Decimal>& stepValue() const { return m_stepValue; }
    void setStepValue(const std::optional<Decimal>& value);
    [[nodiscard]] QVariant timeZoneHoursVariant() const;
    void setTimeZoneHoursVariant(const QVariant& value);
    [[nodiscard]] QVariant stepValueVariant() const;
    void setStepValueVariant(const QVariant& value);
    /// Day, hour, minute, second in the language of construction.
    [[nodiscard]] const QStringList& stepUnits() const { return m_stepUnits; }
    [[nodiscard]] int stepUnitIndex() const { return m_stepUnitIndex; }
    void setStepUnitIndex(int value);

    [[nodiscard]] const QList<MagicWheelBodyOption*>& bodies() const { return m_bodies; }
    /// One per body index.
    [[nodiscard]] const QList<QBrush>& trackBrushes() const { return m_trackBrushes; }
    [[nodiscard]] static QList<QColor> trackColors();
    [[nodiscard]] const QList<MagicWheelTrack>& tracks() const { return m_tracks; }
    [[nodiscard]] const QList<MagicWheelPositionRow>& positions() const { return m_positions; }

    [[nodiscard]] double timeProgress() const { return m_timeProgress; }
    /// A new value also fetches the positions at the moment it points to.
    void setTimeProgress(double value);
    [[nodiscard]] double pointerDegree() const { return m_pointerDegree; }
    void setPointerDegree(double value);
    [[nodiscard]] const QString& pointerText() const { return m_pointerText; }
    [[nodiscard]] const QString& currentTimeText() const { return m_currentTimeText; }
    [[nodiscard]] std::optional<double> hoverDegree() const { return m_hoverDegree; }
    [[nodiscard]] std::optional<double> hoverProgress() const { return m_hoverProgress; }
    void setHoverDegree(std::optional<double> value);
    void setHoverProgress(std::optional<double> value);
    [[nodiscard]] const QString& hoverText() const { return m_hoverText; }
    [[nodiscard]] bool showTrines() const { return m_showTrines; }
    [[nodiscard]] bool showSquares() const { return m_showSquares; }
    [[nodiscard]] bool showSextiles() const { return m_showSextiles; }
    void setShowTrines(bool value);
    void setShowSquares(bool value);
    void setShowSextiles(bool value);

    [[nodiscard]] double rangeStartJd() const { return m_rangeStartJd; }
    [[nodiscard]] double rangeDays() const { return m_rangeDays; }

    Command* calculateCommand();
    /// Parameter: "-d", "+h"... (see shift).
    Command* shiftCommand();

    /// Starts a wheel calculation at once and joins it to the pending work.
    void calculate();
    /// One wheel calculation; a failure other than a cancellation goes to the status bar, none leaves it.
    QCoro::Task<void> calculateAsync();
    /// Fetches and shows the positions at one moment (Julian day, universal time).
    QCoro::Task<void> refreshPositionsAsync(double jdUt);
    /// Moves the pointed moment by one unit: the second character picks it ("h", "m", "s", else a day),
    /// a leading "-" goes back. Nothing for a text shorter than two characters or an empty window.
    void shift(const QString& parameter);
    /// Every calculation and refresh started so far; never fails.
    [[nodiscard]] QCoro::Task<void>& pendingWork() { return m_pending; }

    /// The sign name and the degree within the sign of a longitude, reduced to 0 to 360 first.
    [[nodiscard]] static QString signAndDegree(double longitude);

signals:
    void startDateTimeChanged();
    void endDateTimeChanged();
    void timeZoneHoursChanged();
    void stepValueChanged();
    void stepUnitIndexChanged();
    void tracksChanged();
    void positionsChanged();
    void timeProgressChanged();
    void pointerDegreeChanged();
    void pointerTextChanged();
    void currentTimeTextChanged();
    void hoverDegreeChanged();
    void hoverProgressChanged();
    void hoverTextChanged();
    void showTrinesChanged();
    void showSquaresChanged();
    void showSextilesChanged();

private:
    [[nodiscard]] double julianDay(const DateTime& moment) const;
    [[nodiscard]] DateTime earlierEnd() const;
    void setCurrentTimeText(const QString& value);
    void setPointerText(const QString& value);
    void updateHoverText();
    void showPositions(const QList<double>& longitudes);
    void join(QCoro::Task<void> work);
    void reportFailure(const std::exception_ptr& failure) const;

    SettingsSupplier m_settings;
    DateTime m_startDateTime;
    DateTime m_endDateTime;
    std::optional<Decimal> m_timeZoneHours;
    std::optional<Decimal> m_stepValue = Decimal(1);
    QStringList m_stepUnits;
    int m_stepUnitIndex = 1;
    QList<MagicWheelBodyOption*> m_bodies;
    QList<QBrush> m_trackBrushes;
    QList<MagicWheelTrack> m_tracks;
    QList<MagicWheelPositionRow> m_positions;
    double m_timeProgress = 0;
    double m_pointerDegree = 0;
    QString m_pointerText;
    QString m_currentTimeText;
    std::optional<double> m_hoverDegree;
    std::optional<double> m_hoverProgress;
    QString m_hoverText;
    bool m_showTrines = false;
    bool m_showSquares = false;
    bool m_showSextiles = false;
    double m_rangeStartJd = 0;
    double m_rangeDays = 0;
    QCoro::Task<void> m_pending;
    std::shared_ptr<CancellationSource> m_wheelSource;
    std::shared_ptr<CancellationSource> m_positionsSource;
    Command* m_calculate = nullptr;
    Command* m_shift = nullptr;
};

} // namespace nv::ui
