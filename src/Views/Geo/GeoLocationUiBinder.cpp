/*
 * Keeps a dialog's country, place, coordinate and zone controls in step with the places service. A
 * new country loads its place list, and a place picked or typed in full goes through
 * applyPlaceData, which writes the coordinates and then the zone for the dialog's moment. The
 * getters read the controls back, so a value edited by hand counts. The handlers of the boxes'
 * signals do nothing while m_suppressEvents is set, which lets the binder write to the boxes
 * itself. A place in the selected country is preferred in lookups, with Sri Lanka standing in when
 * no country is selected.
 */
#include "Views/Geo/GeoLocationUiBinder.h"

#include "Services/Geo/GeoNamesService.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Views/Controls/NumericStepper.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

const QString sriLanka = QStringLiteral("LK");
constexpr double sriLankaStandardZone = 5.5;
// The most names the place box offers at once.
constexpr int suggestionLimit = 1000;

// Sets the flag for a scope and clears it on the way out, whatever it was before.
class Suppress {
public:
    // Holds a reference, so the flag must outlive the guard. Copying is deleted because the end of
    // a copy would clear the flag while the first guard is still in scope.
    explicit Suppress(bool& flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~Suppress() { m_flag = false; }
    Suppress(const Suppress&) = delete;
    Suppress& operator=(const Suppress&) = delete;

private:
    bool& m_flag;
};

void writeInteger(ui::NumericStepper* stepper, long long value) {
    if (stepper)
        stepper->setValue(Decimal(value));
}

void writeSign(QComboBox* box, bool negative) {
    if (box)
        box->setCurrentIndex(negative ? 1 : 0);
}

// A missing control and an empty one both count as 0, so a half-filled row still gives a number.
double readNumber(const ui::NumericStepper* stepper) {
    if (!stepper)
        return 0.0;
    const auto value = stepper->value();
    return value ? value->toDouble() : 0.0;
}

// A missing box, or one with nothing selected, counts as positive.
bool isNegative(const QComboBox* box) {
    return box && box->currentIndex() == 1;
}

// The boxes hold magnitudes and the sign is put on the sum: 6, 55 and 38 give about 6.9272, or
// -6.9272 with the direction at index 1. A sign on the degrees alone would be lost for values
// between -1 and 0.
double readDms(const QComboBox* direction, const ui::NumericStepper* degrees,
               const ui::NumericStepper* minutes, const ui::NumericStepper* seconds) {
    const double x = readNumber(degrees) + readNumber(minutes) / 60.0 + readNumber(seconds) / 3600.0;
    return isNegative(direction) ? -x : x;
}

double readHoursMinutes(const QComboBox* sign, const ui::NumericStepper* hours,
                        const ui::NumericStepper* minutes) {
    const double x = readNumber(hours) + readNumber(minutes) / 60.0;
    return isNegative(sign) ? -x : x;
}

// Minutes are deliberately not carried into hours: 5.9999 shows as 5 h 60 min.
void writeZone(QComboBox* sign, ui::NumericStepper* hours, ui::NumericStepper* minutes, double zone) {
    // Splitting the absolute value leaves the sign to its own box: -3.5 becomes minus, 3 h, 30
    // min, and -0.5 keeps its minus although its hours are 0.
    const double x = std::abs(zone);
    const double wholeHours = std::trunc(x);
    writeSign(sign, zone < 0);
    writeInteger(hours, static_cast<long long>(wholeHours));
    writeInteger(minutes, static_cast<long long>(std::nearbyint((x - wholeHours) * 60.0)));
}

// Compares whole names without regard to case. Among places of the same name the first in the list
// wins, so the list's order matters.
std::optional<PlaceItem> firstNamed(const QList<PlaceItem>& places, const QString& name) {
    for (const auto& place : places)
        if (place.name.compare(name, Qt::CaseInsensitive) == 0)
            return place;
    return std::nullopt;
}

} // namespace

// The controls are borrowed, not owned, and any of them may be null. Building the binder already
// fills them: with an empty place box and places to list, the first place is applied at once,
// which calls the moment provider. Whatever that provider reads must therefore exist before the
// binder is built.
GeoLocationUiBinder::GeoLocationUiBinder(
    QComboBox* countryBox, QLineEdit* placeBox, QComboBox* latitudeDirection,
    ui::NumericStepper* latitudeDegrees, ui::NumericStepper* latitudeMinutes,
    ui::NumericStepper* latitudeSeconds, QComboBox* longitudeDirection, ui::NumericStepper* longitudeDegrees,
    ui::NumericStepper* longitudeMinutes, ui::NumericStepper* longitudeSeconds, QComboBox* zoneSign,
    ui::NumericStepper* zoneHours, ui::NumericStepper* zoneMinutes, QComboBox* daylightSavingSign,
    ui::NumericStepper* daylightSavingHours, ui::NumericStepper* daylightSavingMinutes,
    MomentProvider momentProvider, bool sriLankaCorrection, const IGeoNamesService* service, QObject* parent)
    : QObject(parent)
    , m_countryBox(countryBox)
    , m_placeBox(placeBox)
    , m_latitudeDirection(latitudeDirection)
    , m_latitudeDegrees(latitudeDegrees)
    , m_latitudeMinutes(latitudeMinutes)
    , m_latitudeSeconds(latitudeSeconds)
    , m_longitudeDirection(longitudeDirection)
    , m_longitudeDegrees(longitudeDegrees)
    , m_longitudeMinutes(longitudeMinutes)
    , m_longitudeSeconds(longitudeSeconds)
    , m_zoneSign(zoneSign)
    , m_zoneHours(zoneHours)
    , m_zoneMinutes(zoneMinutes)
    , m_daylightSavingSign(daylightSavingSign)
    , m_daylightSavingHours(daylightSavingHours)
    , m_daylightSavingMinutes(daylightSavingMinutes)
    , m_momentProvider(std::move(momentProvider))
    , m_sriLankaCorrection(sriLankaCorrection)
    , m_service(service ? service : &GeoNamesService::instance()) {
    initialize();
}

// Takes 6.9271 to 6 degrees, 55 minutes (from 55.626) and 38 seconds (from 37.56). The sign is
// dropped, so callers must keep it themselves.
GeoLocationUiBinder::Dms GeoLocationUiBinder::decomposeCoordinate(double value) {
    const double x = std::abs(value);
    const double degrees = std::floor(x);
    const double f = (x - degrees) * 60.0;
    const double minutes = std::floor(f);
    Dms dms{static_cast<int>(degrees), static_cast<int>(minutes),
            static_cast<int>(std::nearbyint((f - minutes) * 60.0))};
    // Rounding can bring the seconds to 60, and the carry may run on: 79.99999 first gives 79, 59,
    // 60, then 79, 60, 0 and at last 80, 0, 0. The seconds must be carried before the minutes.
    if (dms.seconds == 60) {
        dms.seconds = 0;
        ++dms.minutes;
    }
    if (dms.minutes == 60) {
        dms.minutes = 0;
        ++dms.degrees;
    }
    return dms;
}

// Fills the boxes first and connects their signals last, so the first filling does not run the
// handlers.
void GeoLocationUiBinder::initialize() {
    Suppress suppress(m_suppressEvents);
    m_countries = m_service->getCountries();
    if (m_countryBox) {
        m_countryBox->clear();
        // Rows are added in the order of m_countries, and selectedCountry uses the box's index to
        // look into that list. Sorting or filtering one without the other would select the wrong
        // country.
        for (const auto& country : m_countries)
            m_countryBox->addItem(country.toString(), country.iso);
    }
    if (!m_countries.isEmpty()) {
        // Without Sri Lanka in the list the first country is selected.
        qsizetype index = 0;
        for (qsizetype i = 0; i < m_countries.size(); ++i)
            if (m_countries.at(i).iso == sriLanka) {
                index = i;
                break;
            }
        if (m_countryBox)
            m_countryBox->setCurrentIndex(static_cast<int>(index));
        loadPlacesForCountry(m_countries.at(index).iso);
    }
    if (m_countryBox)
        connect(m_countryBox, &QComboBox::currentIndexChanged, this, [this] { onCountryChanged(); });
    if (m_placeBox) {
        // The connection is made to the completer the box has now, or to a new one created here;
        // one installed later would not report its picks to the binder.
        connect(completer(), qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& text) { onPlaceSelectionChanged(text); });
        connect(m_placeBox, &QLineEdit::textChanged, this,
                [this](const QString& text) { onPlaceTextChanged(text); });
    }
}

QCompleter* GeoLocationUiBinder::completer() {
    QCompleter* completer = m_placeBox->completer();
    if (!completer) {
        completer = new QCompleter(m_placeBox);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_placeBox->setCompleter(completer);
    }
    return completer;
}

// Replaces the loaded list and drops the names found for typed text, which belonged to the country
// before.
void GeoLocationUiBinder::loadPlacesForCountry(const QString& iso) {
    m_places = m_service->getPlacesForCountry(iso, suggestionLimit);
    m_typedPlaces.clear();
    m_offersTyped = false;
    if (!m_placeBox)
        return;
    showSuggestions(m_places);
    // Text already in the box is kept and its place is not applied here; only a blank box takes
    // the country's first place, with its coordinates and zone.
    if (m_placeBox->text().trimmed().isEmpty() && !m_places.isEmpty()) {
        const PlaceItem first = m_places.first();
        m_placeBox->setText(first.name);
        applyPlaceData(first);
    }
}

void GeoLocationUiBinder::onCountryChanged() {
    if (m_suppressEvents || !selectedCountry())
        return;
    loadPlacesForCountry(selectedCountry()->iso);
    // Needed because loading the list leaves the zone alone when the place box already holds text.
    refreshTimeZone();
}

void GeoLocationUiBinder::onPlaceSelectionChanged(const QString& selected) {
    if (m_suppressEvents)
        return;
    applyPlaceByName(selected);
}

// Reuses the completer's string list when it has one; any other model is replaced by a new list
// owned by the completer. The place box must exist.
void GeoLocationUiBinder::showSuggestions(const QList<PlaceItem>& places) {
    QStringList names;
    names.reserve(places.size());
    for (const auto& place : places)
        names << place.name;
    QCompleter* list = completer();
    if (auto* model = qobject_cast<QStringListModel*>(list->model()))
        model->setStringList(names);
    else
        list->setModel(new QStringListModel(names, list));
}

void GeoLocationUiBinder::onPlaceTextChanged(const QString& text) {
    if (m_suppressEvents)
        return;
    const QString name = text.trimmed();
    if (name.isEmpty())
        return;
    // Comes before the lookups because it fills or clears m_typedPlaces, which the second lookup
    // reads. A partly typed name only changes the suggestions; the coordinates and zone follow
    // once the text equals a whole name.
    suggestFor(name);
    if (const auto place = firstNamed(m_places, name))
        applyPlaceData(*place);
    else if (const auto typed = firstNamed(m_typedPlaces, name))
        applyPlaceData(*typed);
}

void GeoLocationUiBinder::suggestFor(const QString& name) {
    QCompleter* list = completer();
    // The test below follows the completer's own filter, so the service is asked only when the
    // loaded list has nothing to suggest for the text.
    const bool anywhere = list->filterMode() & Qt::MatchContains;
    const auto offers = [&](const PlaceItem& place) {
        return anywhere ? place.name.contains(name, Qt::CaseInsensitive)
                        : place.name.startsWith(name, Qt::CaseInsensitive);
    };
    // The country's loaded list holds only its first names: past them, the database is asked for the
    // names that begin with what was typed, so that every place of the country can be reached.
    if (std::any_of(m_places.cbegin(), m_places.cend(), offers)) {
        // Puts the country's list back only if typed results had replaced it, which spares
        // rebuilding up to a thousand names at each keystroke.
        if (m_offersTyped) {
            m_typedPlaces.clear();
            m_offersTyped = false;
            showSuggestions(m_places);
        }
        return;
    }
    m_typedPlaces = m_service->findPlacesStartingWith(name, selectedCountryCodeOrSriLanka(), suggestionLimit);
    m_offersTyped = true;
    showSuggestions(m_typedPlaces);
    // The line edit asked its completer before the list changed; it asks again over the new one.
    if (m_placeBox->hasFocus() && !m_typedPlaces.isEmpty()) {
        // Opens the list only while the user is in the box; text set by the program brings up no
        // popup.
        list->setCompletionPrefix(m_placeBox->text());
        list->complete();
    }
}

// Tries the selected country in the service, then the loaded list, then the service with no
// country given. A place found by the last step sets coordinates and zone but leaves the country
// box as it is. With no match, nothing changes.
void GeoLocationUiBinder::applyPlaceByName(const QString& name) {
    auto place = m_service->findPlace(name, selectedCountryCodeOrSriLanka());
    if (!place)
        place = firstNamed(m_places, name);
    if (!place)
        place = m_service->findPlace(name, std::nullopt);
    if (place)
        applyPlaceData(*place);
}

void GeoLocationUiBinder::applyPlaceData(const PlaceItem& place) {
    Suppress suppress(m_suppressEvents);
    writeCoordinates(place.latitude, place.longitude);
    updateTimeZoneForPlace(place);
}

void GeoLocationUiBinder::writeCoordinates(double latitude, double longitude) {
    const auto write = [](QComboBox* direction, ui::NumericStepper* degrees, ui::NumericStepper* minutes,
                          ui::NumericStepper* seconds, double value) {
        const Dms dms = decomposeCoordinate(value);
        // The sign comes from the original value, since decomposeCoordinate works on its
        // magnitude.
        writeSign(direction, value < 0);
        writeInteger(degrees, dms.degrees);
        writeInteger(minutes, dms.minutes);
        writeInteger(seconds, dms.seconds);
    };
    write(m_latitudeDirection, m_latitudeDegrees, m_latitudeMinutes, m_latitudeSeconds, latitude);
    write(m_longitudeDirection, m_longitudeDegrees, m_longitudeMinutes, m_longitudeSeconds, longitude);
}

void GeoLocationUiBinder::refreshTimeZone() {
    const QString name = m_placeBox ? m_placeBox->text().trimmed() : QString();
    auto place = m_service->findPlace(name, selectedCountryCodeOrSriLanka());
    // A name unknown in the selected country falls back to the first listed place, so the zone
    // still follows the country. Only the zone boxes are written here, not the coordinates.
    if (!place && !m_places.isEmpty())
        place = m_places.first();
    if (place)
        updateTimeZoneForPlace(*place);
}

void GeoLocationUiBinder::updateTimeZoneForPlace(const PlaceItem& place) {
    const DateTime when = moment();
    // The place's own country goes before the selected one, because a place found by name may lie
    // in another country.
    QString country = place.countryCode;
    if (country.isEmpty())
        country = getSelectedCountryIso();
    // Tested before the zone name, so a Sri Lankan place without one still gets its zone. The
    // result is the whole offset, so the daylight-saving boxes are set to zero; an old value there
    // would be added when the total is read.
    if (m_sriLankaCorrection && country.compare(sriLanka, Qt::CaseInsensitive) == 0) {
        const double zone = HoroscopeSettingsRuntime::applySriLankaHistoricalTimeZoneCorrection(
            when, true, true, sriLankaStandardZone);
        writeZone(m_zoneSign, m_zoneHours, m_zoneMinutes, zone);
        if (hasDaylightSavingTrio())
            writeZone(m_daylightSavingSign, m_daylightSavingHours, m_daylightSavingMinutes, 0.0);
        return;
    }
    // With no zone name, or no offset for it, the boxes keep what they show.
    if (place.timeZone.isEmpty())
        return;
    const auto offset = m_service->getTimeZoneOffset(place.timeZone, when.toQDateTime());
    if (!offset)
        return;
    // The standard part and the daylight-saving part are shown apart; their sum is read back.
    writeZone(m_zoneSign, m_zoneHours, m_zoneMinutes, offset->standardOffsetHours);
    if (hasDaylightSavingTrio())
        writeZone(m_daylightSavingSign, m_daylightSavingHours, m_daylightSavingMinutes,
                  offset->daylightSavingHours);
}

void GeoLocationUiBinder::selectCountryAndPlace(const QString& countryIsoOrName, const QString& placeName) {
    Suppress suppress(m_suppressEvents);
    if (!countryIsoOrName.isEmpty()) {
        qsizetype found = -1;
        // Codes are searched through the whole list before names, so a text that is a code is
        // never taken for a country's name. If neither matches, the current country and its places
        // stay.
        for (qsizetype i = 0; i < m_countries.size() && found < 0; ++i)
            if (m_countries.at(i).iso.compare(countryIsoOrName, Qt::CaseInsensitive) == 0)
                found = i;
        for (qsizetype i = 0; i < m_countries.size() && found < 0; ++i)
            if (m_countries.at(i).name.compare(countryIsoOrName, Qt::CaseInsensitive) == 0)
                found = i;
        if (found >= 0) {
            if (m_countryBox)
                m_countryBox->setCurrentIndex(static_cast<int>(found));
            // Called directly because onCountryChanged returns early while events are suppressed.
            loadPlacesForCountry(m_countries.at(found).iso);
        }
    }
    if (!placeName.isEmpty()) {
        // The name is shown as given, even when no place is found for it.
        if (m_placeBox)
            m_placeBox->setText(placeName);
        applyPlaceByName(placeName);
    }
}

void GeoLocationUiBinder::namePlaceAt(double latitude, double longitude, const QString& name) {
    if (!m_placeBox)
        return;
    // In degrees: 0.05 is three arc minutes, tested on latitude and longitude separately.
    constexpr double nearby = 0.05;
    const auto near = [&](const PlaceItem& p) {
        return std::abs(p.latitude - latitude) <= nearby && std::abs(p.longitude - longitude) <= nearby;
    };
    const auto same = [&](const PlaceItem& p) {
        // The signs are compared as well because the decomposed values have none: 6.9 north and
        // 6.9 south would otherwise be the same place.
        return (p.latitude < 0) == (latitude < 0) && (p.longitude < 0) == (longitude < 0) &&
               decomposeCoordinate(p.latitude) == decomposeCoordinate(latitude) &&
               decomposeCoordinate(p.longitude) == decomposeCoordinate(longitude);
    };
    auto found = std::find_if(m_places.cbegin(), m_places.cend(), [&](const PlaceItem& p) {
        return !name.isEmpty() && p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0 && near(p);
    });
    if (found == m_places.cend())
        found = std::find_if(m_places.cbegin(), m_places.cend(), same);
    // Without this the new text would count as typed, and the place's own coordinates would
    // overwrite the ones the caller gave.
    Suppress suppress(m_suppressEvents);
    m_placeBox->setText(found != m_places.cend() ? found->name : QString());
}

void GeoLocationUiBinder::setCoordinates(double latitude, double longitude) {
    Suppress suppress(m_suppressEvents);
    writeCoordinates(latitude, longitude);
}

void GeoLocationUiBinder::setTimeZone(double totalOffsetHours, double daylightSavingHours) {
    Suppress suppress(m_suppressEvents);
    // The zone boxes get the standard part only: a total of 6.5 with 1 hour of daylight saving
    // shows as 5 h 30 min and 1 h 0 min, which getTotalTimeZoneOffset adds up again.
    writeZone(m_zoneSign, m_zoneHours, m_zoneMinutes, totalOffsetHours - daylightSavingHours);
    if (hasDaylightSavingTrio())
        writeZone(m_daylightSavingSign, m_daylightSavingHours, m_daylightSavingMinutes, daylightSavingHours);
}

double GeoLocationUiBinder::getLatitude() const {
    return readDms(m_latitudeDirection, m_latitudeDegrees, m_latitudeMinutes, m_latitudeSeconds);
}

double GeoLocationUiBinder::getLongitude() const {
    return readDms(m_longitudeDirection, m_longitudeDegrees, m_longitudeMinutes, m_longitudeSeconds);
}

double GeoLocationUiBinder::getTotalTimeZoneOffset() const {
    double total = readHoursMinutes(m_zoneSign, m_zoneHours, m_zoneMinutes);
    if (hasDaylightSavingTrio())
        total += readHoursMinutes(m_daylightSavingSign, m_daylightSavingHours, m_daylightSavingMinutes);
    // The sum from the boxes is handed over as the value to use where the correction does not
    // apply.
    return HoroscopeSettingsRuntime::applySriLankaHistoricalTimeZoneCorrection(moment(), m_sriLankaCorrection,
                                                                               isSriLankaSelected(), total);
}

QString GeoLocationUiBinder::getSelectedCountryName() const {
    const auto country = selectedCountry();
    return country ? country->name : QString();
}

QString GeoLocationUiBinder::getSelectedCountryIso() const {
    const auto country = selectedCountry();
    return country ? country->iso : QString();
}

QString GeoLocationUiBinder::getSelectedPlaceName() const {
    return m_placeBox ? m_placeBox->text().trimmed() : QString();
}

bool GeoLocationUiBinder::isSriLankaSelected() const {
    return getSelectedCountryIso().compare(sriLanka, Qt::CaseInsensitive) == 0;
}

std::optional<CountryItem> GeoLocationUiBinder::selectedCountry() const {
    if (!m_countryBox)
        return std::nullopt;
    const int index = m_countryBox->currentIndex();
    // The index is -1 when nothing is selected, and it is checked against the list before use.
    if (index < 0 || index >= m_countries.size())
        return std::nullopt;
    return m_countries.at(index);
}

QString GeoLocationUiBinder::selectedCountryCodeOrSriLanka() const {
    const auto country = selectedCountry();
    return country ? country->iso : sriLanka;
}

// Asked anew at each call, so a changed date in the dialog counts the next time a zone is computed
// or read.
DateTime GeoLocationUiBinder::moment() const {
    return m_momentProvider ? m_momentProvider() : DateTime::now();
}

bool GeoLocationUiBinder::hasDaylightSavingTrio() const {
    return m_daylightSavingSign && m_daylightSavingHours && m_daylightSavingMinutes;
}

} // namespace nv
