#pragma once

#include "Core/Time/DateTime.h"
#include "Services/Geo/CountryItem.h"
#include "Services/Geo/PlaceItem.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QCompleter;
class QLineEdit;

namespace nv {

class IGeoNamesService;

namespace ui {
class NumericStepper;
}

/// Drives the place block of the birth-data, horary and location dialogs: fills the country and place
/// lists from the places service, writes a chosen place's coordinates and zone into the boxes, and
/// reads back decimal coordinates and the total zone offset for the calculation request.
///
/// The place box is a line edit whose completer lists the country's place names; picking a suggestion
/// is the place selection. A dialog that wants its own filtering installs its completer before the
/// binder is built. Typing a name the country's loaded list lacks looks it up in the database, so every
/// place can be reached. Direction and sign boxes read index 1 as south, west or minus.
class GeoLocationUiBinder : public QObject {
    Q_OBJECT
public:
    /// The local date and time the zone is wanted for.
    using MomentProvider = std::function<DateTime()>;

    /// The daylight-saving trio takes part only when all three of its controls are given. No moment
    /// provider means the present local time; no service means GeoNamesService::instance().
    GeoLocationUiBinder(QComboBox* countryBox, QLineEdit* placeBox, QComboBox* latitudeDirection,
                        ui::NumericStepper* latitudeDegrees, ui::NumericStepper* latitudeMinutes,
                        ui::NumericStepper* latitudeSeconds, QComboBox* longitudeDirection,
                        ui::NumericStepper* longitudeDegrees, ui::NumericStepper* longitudeMinutes,
                        ui::NumericStepper* longitudeSeconds, QComboBox* zoneSign,
                        ui::NumericStepper* zoneHours, ui::NumericStepper* zoneMinutes,
                        QComboBox* daylightSavingSign, ui::NumericStepper* daylightSavingHours,
                        ui::NumericStepper* daylightSavingMinutes, MomentProvider momentProvider,
                        bool sriLankaCorrection, const IGeoNamesService* service = nullptr,
                        QObject* parent = nullptr);

    /// A code or a name, either ignoring case; then the place, applied with its coordinates and zone.
    void selectCountryAndPlace(const QString& countryIsoOrName, const QString& placeName);
    void setCoordinates(double latitude, double longitude);
    void setTimeZone(double totalOffsetHours, double daylightSavingHours);
    /// Names in the place box the listed place at a position the boxes were given from elsewhere: the place
    /// called `name` when it lies within a few arc minutes of it (a stored place keeps rounded
    /// coordinates), else a place at that very degree, minute and second; else the box is emptied. The
    /// boxes themselves are not touched.
    void namePlaceAt(double latitude, double longitude, const QString& name);
    /// Recomputes the zone boxes for the current place, for when the dialog's date or time changes.
    void refreshTimeZone();

    [[nodiscard]] double getLatitude() const;
    [[nodiscard]] double getLongitude() const;
    /// With the correction on and Sri Lanka selected, the island's historical time for the moment
    /// replaces whatever the zone boxes show.
    [[nodiscard]] double getTotalTimeZoneOffset() const;
    [[nodiscard]] QString getSelectedCountryName() const;
    [[nodiscard]] QString getSelectedCountryIso() const;
    [[nodiscard]] QString getSelectedPlaceName() const;
    [[nodiscard]] bool isSriLankaSelected() const;

    struct Dms {
        int degrees = 0;
        int minutes = 0;
        int seconds = 0;
        bool operator==(const Dms&) const = default;
    };
    /// Whole degrees, minutes and rounded seconds of |value|, seconds and minutes carried at 60.
    [[nodiscard]] static Dms decomposeCoordinate(double value);

private:
    void initialize();
    void loadPlacesForCountry(const QString& iso);
    void applyPlaceByName(const QString& name);
    void applyPlaceData(const PlaceItem& place);
    void updateTimeZoneForPlace(const PlaceItem& place);
    void writeCoordinates(double latitude, double longitude);
    void onCountryChanged();
    void onPlaceSelectionChanged(const QString& selected);
    void onPlaceTextChanged(const QString& text);
    void suggestFor(const QString& name);
    void showSuggestions(const QList<PlaceItem>& places);

    [[nodiscard]] std::optional<CountryItem> selectedCountry() const;
    [[nodiscard]] QString selectedCountryCodeOrSriLanka() const;
    [[nodiscard]] DateTime moment() const;
    [[nodiscard]] bool hasDaylightSavingTrio() const;
    [[nodiscard]] QCompleter* completer();

    QComboBox* m_countryBox;
    QLineEdit* m_placeBox;
    QComboBox* m_latitudeDirection;
    ui::NumericStepper* m_latitudeDegrees;
    ui::NumericStepper* m_latitudeMinutes;
    ui::NumericStepper* m_latitudeSeconds;
    QComboBox* m_longitudeDirection;
    ui::NumericStepper* m_longitudeDegrees;
    ui::NumericStepper* m_longitudeMinutes;
    ui::NumericStepper* m_longitudeSeconds;
    QComboBox* m_zoneSign;
    ui::NumericStepper* m_zoneHours;
    ui::NumericStepper* m_zoneMinutes;
    QComboBox* m_daylightSavingSign;
    ui::NumericStepper* m_daylightSavingHours;
    ui::NumericStepper* m_daylightSavingMinutes;
    MomentProvider m_momentProvider;
    bool m_sriLankaCorrection;
    const IGeoNamesService* m_service;

    QList<CountryItem> m_countries;
    QList<PlaceItem> m_places;
    // The database's places for a typed name the loaded list lacks; empty while the loaded list serves.
    QList<PlaceItem> m_typedPlaces;
    bool m_offersTyped = false;
    // A plain flag, not a counter: an inner operation that clears it ends the outer one's suppression.
    bool m_suppressEvents = false;
};

} // namespace nv
