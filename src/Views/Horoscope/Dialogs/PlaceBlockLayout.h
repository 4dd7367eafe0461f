#pragma once

#include <QList>

class QComboBox;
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
    /// Adds the three groups to `rows`; the fields start empty and the lists at index 0.
    PlaceBlockLayout(QWidget* parent, QVBoxLayout* rows);

    /// Widens every first-column label to the widest and every sign list to the widest, so the boxes
    /// line up group to group; again after a language switch.
    void alignColumns();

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
};

} // namespace nv::ui
