#pragma once

#include <QList>

namespace nv {
struct LocationTimeSettings;
}

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace nv::ui {

class NumericStepper;

/// The place block of the dialogs that enter a place, laid out once: the birth place group (country, and
/// the place box whose suggestions contain the typed text), the coordinates group and the time zone group
/// with its daylight-saving row. The controls carry the names the dialogs' code uses ("CmbCountry",
/// "NumLatDeg"...).
class PlaceBlockLayout {
public:
    /// The least width of the label column, which the dialog's own rows above the block line up with.
    static constexpr int labelColumnWidth = 120;

    /// Adds the three groups to `rows`, the first headed by `placeHeadingKey`; the fields start empty and
    /// the lists at index 0.
    PlaceBlockLayout(QWidget* parent, QVBoxLayout* rows,
                     const char* placeHeadingKey = "NvString.Section.BirthPlace");

    /// The values the place dialogs show before a location is loaded: 6° 55′ N, 79° 51′ E, zone +5:30 and
    /// no daylight saving.
    void showLayoutValues();
    /// Shows the location's coordinates and zone row; the daylight-saving row is left as it is.
    void showCoordinatesAndZone(const LocationTimeSettings& location);
    /// Writes the coordinates and the zone row into `location`: the parts as doubles, the zone as the whole
    /// numbers shown (a stepper without a value counts as 0).
    void readCoordinatesAndZone(LocationTimeSettings& location) const;
    /// The zone row and the daylight-saving row added up in hours, each as the whole numbers shown.
    [[nodiscard]] double shownTotalZoneHours() const;

    /// Widens every first-column label to the widest and every sign list to the widest, so the boxes
    /// line up group to group; again after a language switch.
    void alignColumns();
    /// The first column is `width` wide in every group and a longer label wraps there instead of widening
    /// it; a single word wider than that widens the column to it.
    void wrapLabels(int width);
    /// The first column's width as last aligned.
    [[nodiscard]] int labelWidth() const { return m_labelWidth; }

    QComboBox* country = nullptr;
    QLineEdit* place = nullptr;
    QComboBox* latitudeDirection = nullptr;
    NumericStepper* latitudeDegrees = nullptr;
    NumericStepper* latitudeMinutes = nullptr;
    NumericStepper* latitudeSeconds = nullptr;
    QComboBox* longitudeDirection = nullptr;
    NumericStepper* longitudeDegrees = nullptr;
    NumericStepper* longitudeMinutes = nullptr;
    NumericStepper* longitudeSeconds = nullptr;
    QComboBox* zoneSign = nullptr;
    NumericStepper* zoneHours = nullptr;
    NumericStepper* zoneMinutes = nullptr;
    QComboBox* daylightSavingSign = nullptr;
    NumericStepper* daylightSavingHours = nullptr;
    NumericStepper* daylightSavingMinutes = nullptr;

private:
    QList<QLabel*> m_firstColumnLabels;
    QList<QGridLayout*> m_grids;
    /// The first column's width when its labels wrap; none: as wide as the widest label.
    int m_wrapWidth = 0;
    int m_labelWidth = labelColumnWidth;
};

} // namespace nv::ui
