#pragma once

#include "Core/Text/Decimal.h"
#include "Core/Time/DateTime.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "ViewModels/ViewModelBase.h"

#include <functional>
#include <optional>

namespace nv::ui {

class Command;

/// The KP horary question being asked: the querent's number, the moment of the question and the place,
/// and whether that place also becomes the user's current location. The KP tab casts from what it hands
/// back.
class HoraryQuestionViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int horaryNumber READ horaryNumber NOTIFY numberChanged)
    Q_PROPERTY(QString questionTimeText READ questionTimeText NOTIFY questionTimeChanged)
    Q_PROPERTY(bool useAsCurrentLocation READ useAsCurrentLocation WRITE setUseAsCurrentLocation NOTIFY
                   useAsCurrentLocationChanged)

public:
    using Clock = std::function<DateTime()>;
    using Number = std::optional<Decimal>;

    /// `number` kept within 1 to 249; `place` is the base of `toLocation()`. No clock: the computer's.
    HoraryQuestionViewModel(int number, const DateTime& questionTime, const LocationTimeSettings& place,
                            Clock clock = {}, QObject* parent = nullptr);

    [[nodiscard]] const Number& number() const { return m_number; }
    void setNumber(const Number& number);
    /// The number box read as a whole number: none is 1, halves go to even, kept within 1 to 249.
    [[nodiscard]] int horaryNumber() const;

    [[nodiscard]] const DateTime& questionTime() const { return m_questionTime; }
    void setQuestionTime(const DateTime& moment);
    [[nodiscard]] QString questionTimeText() const;

    [[nodiscard]] int latitudeDirection() const { return m_place.tathKalaLatitudeDirection; }
    void setLatitudeDirection(int value);
    [[nodiscard]] double latitudeDegrees() const { return m_place.tathKalaLatitudeDegrees; }
    void setLatitudeDegrees(double value);
    [[nodiscard]] double latitudeMinutes() const { return m_place.tathKalaLatitudeMinutes; }
    void setLatitudeMinutes(double value);
    [[nodiscard]] double latitudeSeconds() const { return m_place.tathKalaLatitudeSeconds; }
    void setLatitudeSeconds(double value);
    [[nodiscard]] int longitudeDirection() const { return m_place.tathKalaLongitudeDirection; }
    void setLongitudeDirection(int value);
    [[nodiscard]] double longitudeDegrees() const { return m_place.tathKalaLongitudeDegrees; }
    void setLongitudeDegrees(double value);
    [[nodiscard]] double longitudeMinutes() const { return m_place.tathKalaLongitudeMinutes; }
    void setLongitudeMinutes(double value);
    [[nodiscard]] double longitudeSeconds() const { return m_place.tathKalaLongitudeSeconds; }
    void setLongitudeSeconds(double value);
    [[nodiscard]] int timeZoneSign() const { return m_place.tathKalaTimeZoneSign; }
    void setTimeZoneSign(int value);
    [[nodiscard]] int timeZoneHours() const { return m_place.tathKalaTimeZoneHours; }
    void setTimeZoneHours(int value);
    [[nodiscard]] int timeZoneMinutes() const { return m_place.tathKalaTimeZoneMinutes; }
    void setTimeZoneMinutes(int value);

    [[nodiscard]] bool useAsCurrentLocation() const { return m_useAsCurrentLocation; }
    void setUseAsCurrentLocation(bool use);

    /// The question asked at the clock's present moment.
    void now();
    Command* nowCommand();

    /// The base place with the eleven coordinate and zone fields as entered; its name, country and
    /// sunrise definition stay, so a moved position keeps the old name. The base place is not touched.
    [[nodiscard]] LocationTimeSettings toLocation() const;

signals:
    void numberChanged();
    void questionTimeChanged();
    void placeChanged();
    void useAsCurrentLocationChanged();

private:
    void setPart(double& field, double value, const char* name);
    void setPart(int& field, int value, const char* name);

    Clock m_clock;
    // A copy of the base place: only the eleven fields change in it.
    LocationTimeSettings m_place;
    Number m_number;
    DateTime m_questionTime;
    bool m_useAsCurrentLocation = false;
    Command* m_now = nullptr;
};

} // namespace nv::ui
