/*
 * Collects a person's name, sex, birth moment and place, and on OK sends them as a calculation
 * request through the messenger. The constructor builds the controls, hands the place and zone
 * ones to a binder, then fills the form from the current chart's request or, when there is none,
 * from the stored settings. Afterwards a change to a date or time field makes the binder refresh
 * the time zone, and the binder reads the moment back through zoneMoment(). On OK the fields are
 * read again, and the coordinates and zone come from the binder.
 */
#include "Views/Horoscope/Dialogs/BirthDataWindow.h"

#include "Core/Text/DecimalRounding.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Geo/GeoLocationUiBinder.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"
#include "Views/Horoscope/Dialogs/PlaceBlockLayout.h"

#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>


namespace nv::ui {

namespace {

// What the field shows is what counts.
std::optional<int> shownWhole(const NumericStepper* field, int whenEmpty) {
    // An empty field yields whenEmpty, so the optional returned here holds a value in every case
    // and callers may dereference it.
    return field->shownWhole().value_or(whenEmpty);
}

// Direction 1 means the negative side. The sign goes on the finished sum, so minutes and seconds
// count the same way as the degrees: 33, 51 and 36 give 33 + 0.85 + 0.01 = 33.86, or -33.86 with
// direction 1.
double sexagesimal(int direction, double degrees, double minutes, double seconds) {
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return direction == 1 ? -value : value;
}

} // namespace

BirthDataWindow::BirthDataWindow(QWidget* parent, const IGeoNamesService* places)
    : QDialog(parent) {
    // Stays set until the form is filled, so that value changes made by the loading code don't
    // reach the binder, which doesn't exist while the layout is built.
    m_loading = true;
    // Read before the binder is made, which takes the time zone correction from it; the stored
    // place also comes from this copy.
    m_settings = HoroscopeSettingsStore().load();
    buildLayout();

    // The binder is given the control pointers themselves, so buildLayout() has to run first. The
    // callback lets it ask for the birth moment whenever it needs one, instead of keeping a copy.
    m_binder = new GeoLocationUiBinder(
        m_cmbCountry, m_txtPlace, m_cmbLatDir, m_numLatDeg, m_numLatMin, m_numLatSec, m_cmbLonDir,
        m_numLonDeg, m_numLonMin, m_numLonSec, m_cmbTzSign, m_numTzHour, m_numTzMin, m_cmbDsSign, m_numDsHour,
        m_numDsMin, [this] { return zoneMoment(); }, m_settings.calculation.timeZoneCorrection, places, this);
    // Just one of these two calls fills the form: the first returns at once without a request, the
    // second returns at once with one.
    loadLastRequest();
    applyLocationDefaultsWhenNoRequest();
    alignLabelColumns();
    m_loading = false;
}

BirthDataWindow::~BirthDataWindow() = default;

void BirthDataWindow::buildLayout() {
    setObjectName(QStringLiteral("BirthDataWindow"));
    QVBoxLayout* rows = DialogLayout::formDialog(this, QStringLiteral("NvString.Dialog.BirthData.Title"));
    // The cast relies on formDialog() having installed a QVBoxLayout on the dialog. The button row
    // goes into this outer layout, the form's sections into rows.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    // Identity.
    auto* identity = DialogLayout::grid(8, 6);
    identity->setColumnMinimumWidth(0, PlaceBlockLayout::labelColumnWidth);
    identity->setColumnStretch(1, 1);
    identity->addWidget(DialogLayout::label(this, "NvString.Field.Name"), 0, 0);
    // The translated sample name is ordinary editable text. It stays until the user types or a
    // chart with metadata is loaded.
    m_txtName = new QLineEdit(LocalizationService::getString(QStringLiteral("NvString.Field.SampleName")), this);
    m_txtName->setObjectName(QStringLiteral("TxtName"));
    identity->addWidget(m_txtName, 0, 1);
    identity->addWidget(DialogLayout::label(this, "NvString.Field.ChartType"), 1, 0);
    auto* sexRow = new QHBoxLayout;
    sexRow->setSpacing(12);
    m_optMale = new QRadioButton(this);
    m_optMale->setObjectName(QStringLiteral("OptMale"));
    Bind::text(m_optMale, QStringLiteral("NvString.Field.Male"));
    // Radio buttons with the same parent exclude each other, so checking one is enough to clear
    // the other, here and when a chart is loaded.
    m_optMale->setChecked(true);
    m_optFemale = new QRadioButton(this);
    m_optFemale->setObjectName(QStringLiteral("OptFemale"));
    Bind::text(m_optFemale, QStringLiteral("NvString.Field.Female"));
    QPushButton* currentDate =
        DialogLayout::button(this, "CurrentDateButton", QStringLiteral("NvString.Field.CurrentDate"));
    currentDate->setMinimumWidth(112);
    connect(currentDate, &QPushButton::clicked, this, [this] { currentDateClick(); });
    sexRow->addWidget(m_optMale);
    sexRow->addWidget(m_optFemale);
    sexRow->addWidget(currentDate);
    sexRow->addStretch(1);
    identity->addLayout(sexRow, 1, 1);
    rows->addLayout(identity);

    // Birth date and time.
    QVBoxLayout* moment =
        DialogLayout::group(this, rows, "BirthDateTimeGroup", "NvString.Section.BirthDateTime");
    auto* date = DialogLayout::grid(8, 4);
    date->setColumnStretch(0, 1);
    date->addWidget(DialogLayout::columnHeading(this, "NvString.Field.Year"), 0, 0);
    date->addWidget(DialogLayout::columnHeading(this, "NvString.Field.Month"), 0, 1);
    date->addWidget(DialogLayout::columnHeading(this, "NvString.Field.Day"), 0, 2);
    m_numYear = DialogLayout::stepper(this, "NumYear", -3000, 3000, 1900);
    m_numMonth = DialogLayout::stepper(this, "NumMonth", 1, 12, 1);
    // The range is the same for each month, so the fields can spell a date such as 31 April;
    // tryGetBirthDateTime() turns that away.
    m_numDay = DialogLayout::stepper(this, "NumDay", 1, 31, 1);
    date->addWidget(m_numYear, 1, 0);
    date->addWidget(m_numMonth, 1, 1);
    date->addWidget(m_numDay, 1, 2);
    moment->addLayout(date);
    auto* time = DialogLayout::grid(8, 4);
    for (int column = 0; column < 3; ++column)
        time->setColumnStretch(column, 1);
    time->addWidget(DialogLayout::columnHeading(this, "NvString.Field.Hour"), 0, 0);
    time->addWidget(DialogLayout::columnHeading(this, "NvString.Field.Minute"), 0, 1);
    time->addWidget(DialogLayout::columnHeading(this, "NvString.Field.Second"), 0, 2);
    m_numHour = DialogLayout::stepper(this, "NumHour", 0, 23, 12);
    m_numMinute = DialogLayout::stepper(this, "NumMinute", 0, 59, 0);
    m_numSecond = DialogLayout::stepper(this, "NumSecond", 0, 59, 0);
    time->addWidget(m_numHour, 1, 0);
    time->addWidget(m_numMinute, 1, 1);
    time->addWidget(m_numSecond, 1, 2);
    moment->addLayout(time);
    // The zone offset can depend on the time of day as well as the date, so all six fields lead to
    // the same handler.
    for (NumericStepper* field : {m_numYear, m_numMonth, m_numDay, m_numHour, m_numMinute, m_numSecond})
        connect(field, &NumericStepper::valueChanged, this, [this] { birthDateOrTimeValueChanged(); });

    // The block creates the place controls; the members below are shortcuts to the same widgets,
    // not further ones.
    m_place = std::make_unique<PlaceBlockLayout>(this, rows);
    m_cmbCountry = m_place->country;
    m_txtPlace = m_place->place;
    m_cmbLatDir = m_place->latitudeDirection;
    m_numLatDeg = m_place->latitudeDegrees;
    m_numLatMin = m_place->latitudeMinutes;
    m_numLatSec = m_place->latitudeSeconds;
    m_cmbLonDir = m_place->longitudeDirection;
    m_numLonDeg = m_place->longitudeDegrees;
    m_numLonMin = m_place->longitudeMinutes;
    m_numLonSec = m_place->longitudeSeconds;
    m_cmbTzSign = m_place->zoneSign;
    m_numTzHour = m_place->zoneHours;
    m_numTzMin = m_place->zoneMinutes;
    m_cmbDsSign = m_place->daylightSavingSign;
    m_numDsHour = m_place->daylightSavingHours;
    m_numDsMin = m_place->daylightSavingMinutes;

    QPushButton* cancel =
        DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    QPushButton* ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    // Both buttons go through the dialog's own handlers rather than straight to reject() and
    // accept(), so that m_outcome is recorded too.
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    outer->addLayout(DialogLayout::buttonRow(12, {cancel, ok}));

    // Label widths change with the language, so the columns are lined up anew. With this as
    // context, the connection ends with the dialog.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { alignLabelColumns(); });
}

void BirthDataWindow::alignLabelColumns() {
    m_place->alignColumns();
}

void BirthDataWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape and lose what was typed, so the key is consumed here. Other
    // keys keep their usual effect.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- loading ----

void BirthDataWindow::loadLastRequest() {
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    if (!chart.request)
        return;
    const TathKalaCalculationRequest& request = *chart.request;
    setBirthMoment(request.targetDateTime);

    // Borrowed from chart, so valid only as long as that local lives. Metadata may be absent while
    // the request is there; moment, coordinates and zone are then still loaded.
    const HoroscopeFileMetadata* metadata = chart.metadata.get();
    const QString country = metadata ? metadata->country.value_or(QString()) : QString();
    const QString placeName = metadata ? metadata->placeE.value_or(QString()) : QString();
    const bool namesPlace = !country.isEmpty() || !placeName.isEmpty();
    // The place name sent must match the coordinates: a chart that names no place shows the stored
    // one, not whichever place the binder listed first.
    if (!namesPlace)
        selectStoredPlace();
    m_binder->setCoordinates(request.temporaryLatitude, request.temporaryLongitude);
    // A request carries one total offset, as okClick() writes it, so there is no split to restore:
    // 5.5 plus 1 hour was stored as 6.5 and returns as 6.5 and 0.
    m_binder->setTimeZone(request.timeZoneDifference, 0);
    if (!metadata)
        return;
    // Metadata without a name empties the field rather than leaving the sample name in it.
    m_txtName->setText(metadata->userName.value_or(QString()));
    (metadata->isMale ? m_optMale : m_optFemale)->setChecked(true);
    if (namesPlace)
        m_binder->selectCountryAndPlace(country, placeName);
}

void BirthDataWindow::applyLocationDefaultsWhenNoRequest() {
    if (CalculationBoundary::currentChart().request)
        return;
    const LocationTimeSettings& location = m_settings.locationTime;
    selectStoredPlace();
    m_binder->setCoordinates(sexagesimal(location.tathKalaLatitudeDirection, location.tathKalaLatitudeDegrees,
                                         location.tathKalaLatitudeMinutes, location.tathKalaLatitudeSeconds),
                             sexagesimal(location.tathKalaLongitudeDirection,
                                         location.tathKalaLongitudeDegrees, location.tathKalaLongitudeMinutes,
                                         location.tathKalaLongitudeSeconds));
    // Sign 1 makes the offset negative after hours and minutes are joined: 3 hours 30 minutes
    // become 3.5, then -3.5.
    const double zone = location.tathKalaTimeZoneHours + location.tathKalaTimeZoneMinutes / 60.0;
    m_binder->setTimeZone(location.tathKalaTimeZoneSign == 1 ? -zone : zone, 0);
}

void BirthDataWindow::selectStoredPlace() {
    const LocationTimeSettings& location = m_settings.locationTime;
    // A country or place missing from the settings is passed on as an empty string.
    m_binder->selectCountryAndPlace(location.countryCode.value_or(QString()),
                                    location.placeName.value_or(QString()));
}

// Outside loading, the fields change one by one and each change can refresh the zone midway. Going
// from 31 January to 15 February passes through 31 February, for which zoneMoment() gives the
// present time until the day is set too.
void BirthDataWindow::setBirthMoment(const DateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    m_numYear->setValue(Decimal(date.year()));
    m_numMonth->setValue(Decimal(date.month()));
    m_numDay->setValue(Decimal(date.day()));
    m_numHour->setValue(Decimal(time.hour()));
    m_numMinute->setValue(Decimal(time.minute()));
    m_numSecond->setValue(Decimal(time.second()));
}

// ---- the moment ----

std::optional<DateTime> BirthDataWindow::tryGetBirthDateTime() const {
    // Empty fields count as 1 January 2000, 12:00:00, part by part: a blank year with month 2 and
    // day 29 is valid, since 2000 is a leap year.
    const auto year = shownWhole(m_numYear, 2000);
    const auto month = shownWhole(m_numMonth, 1);
    const auto day = shownWhole(m_numDay, 1);
    const auto hour = shownWhole(m_numHour, 12);
    const auto minute = shownWhole(m_numMinute, 0);
    const auto second = shownWhole(m_numSecond, 0);
    // Tests the date as a whole, not just each part: 29 February 2023 fails although 29 and 2 are
    // both within their fields' ranges.
    if (*year < 1 || *year > 9999 || !QDate::isValid(*year, *month, *day) || *hour < 0 || *hour > 23 ||
        *minute < 0 || *minute > 59 || *second < 0 || *second > 59)
        return std::nullopt;
    return DateTime::fromParts(*year, *month, *day, *hour, *minute, *second);
}

DateTime BirthDataWindow::zoneMoment() const {
    // The binder needs a moment even while the fields spell no real date, so the present stands
    // in; okClick() does not use this fallback.
    return tryGetBirthDateTime().value_or(DateTime::now());
}

// ---- handlers ----

void BirthDataWindow::currentDateClick() {
    setBirthMoment(DateTime::now());
    // Asked for once more after all six fields are set, so the last refresh sees the complete new
    // moment.
    m_binder->refreshTimeZone();
}

void BirthDataWindow::birthDateOrTimeValueChanged() {
    if (!m_loading)
        m_binder->refreshTimeZone();
}

void BirthDataWindow::okClick() {
    const auto moment = tryGetBirthDateTime();
    // Without a valid moment nothing is sent and the dialog stays open with its entries.
    if (!moment)
        return;
    auto request = std::make_shared<TathKalaCalculationRequest>();
    request->targetDateTime = *moment;
    request->temporaryLatitude = m_binder->getLatitude();
    request->temporaryLongitude = m_binder->getLongitude();
    // Zone and daylight saving go out as one sum, which is why loadLastRequest() passes 0 for the
    // second part.
    request->timeZoneDifference = m_binder->getTotalTimeZoneOffset();
    request->sunriseFlags = 0;
    request->isNatal = false;
    auto metadata = std::make_shared<HoroscopeFileMetadata>();
    metadata->placeE = m_binder->getSelectedPlaceName();
    metadata->country = m_binder->getSelectedCountryName();
    metadata->userName = m_txtName->text();
    metadata->isMale = m_optMale->isChecked();
    metadata->prov = QString();
    metadata->placeS = QString();
    metadata->info = QString();
    try {
        Messenger::instance().send(CalculateHoroscopeMessage{std::move(request), std::move(metadata)});
    } catch (...) {
        // The chart is on its way or failed on its own; either way this dialog's work is done.
    }
    // Set before accept(), which emits the dialog's finishing signals, so a listener already finds
    // the outcome; cancelClick() keeps the same order.
    m_outcome = true;
    accept();
}

void BirthDataWindow::cancelClick() {
    m_outcome = false;
    reject();
}

} // namespace nv::ui
