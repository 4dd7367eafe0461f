/*
 * Lets the user edit the place, coordinates and zone of one chart and hands the edited location
 * back, storing it as the default too when the box is ticked. The constructor builds the widgets,
 * attaches the binder to them and then loads the starting location; the order matters because each
 * step uses what the one before it made. Apply reads the widgets into m_result, saves and
 * announces the settings if asked, and only then closes. Closing runs through done(), which drops
 * the result unless the dialog was accepted.
 */
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"

#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"
#include "Views/Horoscope/Dialogs/PlaceBlockLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace nv::ui {

// An empty clock is replaced here by one that gives the present time, so later code calls m_clock
// without checking it.
TathKalaSettingsWindow::TathKalaSettingsWindow(const std::optional<LocationTimeSettings>& location,
                                               bool showMakeDefault, QWidget* parent,
                                               GeoLocationUiBinder::MomentProvider clock,
                                               const IGeoNamesService* places)
    : QDialog(parent)
    , m_settings(HoroscopeSettingsStore().load())
    , m_passed(location)
    , m_clock(clock ? std::move(clock)
                    : GeoLocationUiBinder::MomentProvider([] { return DateTime::now(); })) {
    buildLayout();
    m_chkMakeDefault->setVisible(showMakeDefault);
    m_chkMakeDefault->setChecked(false);
    // The binder works on the widgets of m_place, so buildLayout() must have run before this.
    m_binder = new GeoLocationUiBinder(
        m_place->country, m_place->place, m_place->latitudeDirection, m_place->latitudeDegrees,
        m_place->latitudeMinutes, m_place->latitudeSeconds, m_place->longitudeDirection,
        m_place->longitudeDegrees, m_place->longitudeMinutes, m_place->longitudeSeconds, m_place->zoneSign,
        m_place->zoneHours, m_place->zoneMinutes, m_place->daylightSavingSign, m_place->daylightSavingHours,
        m_place->daylightSavingMinutes, m_clock, m_settings.calculation.timeZoneCorrection, places, this);
    // A location passed by the opener goes before the saved default one, here and again in
    // readLocation().
    loadCurrentSettings(m_passed.value_or(m_settings.locationTime));
    m_place->alignColumns();
}

// Defined here and not in the header because m_place is a unique_ptr to a type the header only
// declares; deleting it needs the full type.
TathKalaSettingsWindow::~TathKalaSettingsWindow() = default;

void TathKalaSettingsWindow::buildLayout() {
    setObjectName(QStringLiteral("TathKalaSettingsWindow"));
    QVBoxLayout* rows =
        DialogLayout::formDialog(this, QStringLiteral("NvString.Dialog.TathKalaSettings.Title"));
    // The cast is unchecked: it relies on formDialog() having given the dialog a vertical box
    // layout. The footer goes into this outer layout, below the form's own rows.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    rows->parentWidget()->setMinimumWidth(460);
    m_place = std::make_unique<PlaceBlockLayout>(this, rows);
    // The layout's own values, until a location is loaded.
    m_place->showLayoutValues();

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 12, 0, 0);
    footer->setSpacing(8);
    m_chkMakeDefault = new QCheckBox(this);
    m_chkMakeDefault->setObjectName(QStringLiteral("ChkMakeDefault"));
    Bind::text(m_chkMakeDefault, QStringLiteral("NvString.TathKala.MakeDefaultLocation"));
    footer->addWidget(m_chkMakeDefault, 0, Qt::AlignVCenter);
    QPushButton* cancel =
        DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    QPushButton* apply = DialogLayout::button(this, "ApplyButton", QStringLiteral("NvString.Action.Apply"));
    StyleClasses::add(apply, QStringLiteral("accent"));
    footer->addLayout(DialogLayout::buttonRow(0, {cancel, apply}), 1);
    outer->addLayout(footer);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(apply, &QPushButton::clicked, this, [this] { applyClick(); });

    // Translated texts change their width with the language, so the columns are aligned again.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { m_place->alignColumns(); });
}

// With neither a country nor a place name the binder's selection is left as it is, and only the
// coordinates and zone are shown. The selection must come first, because it fills the same fields
// that the stored values then overwrite.
void TathKalaSettingsWindow::loadCurrentSettings(const LocationTimeSettings& location) {
    const QString country = location.countryCode.value_or(QString());
    const QString place = location.placeName.value_or(QString());
    if (!country.isEmpty() || !place.isEmpty())
        m_binder->selectCountryAndPlace(country, place);
    // The stored coordinates and zone win over the database's entry for the place.
    m_place->showCoordinatesAndZone(location);
}

LocationTimeSettings TathKalaSettingsWindow::readLocation() const {
    // Starting from a copy of the loaded location keeps the values of members that are not written
    // below.
    LocationTimeSettings location = m_passed.value_or(m_settings.locationTime);
    location.countryCode = m_binder->getSelectedCountryIso();
    location.placeName = m_binder->getSelectedPlaceName();
    // The zone row as shown, not the binder's total: that would put the island's historical time or the
    // daylight-saving part in place of the standard zone the Tath Kala chart uses.
    m_place->readCoordinatesAndZone(location);
    return location;
}

// The window stays open when reading throws or when the settings could not be saved, so the user
// can try again or cancel. After a failed save m_result is already filled, and done() clears it if
// the user then cancels.
void TathKalaSettingsWindow::applyClick() {
    try {
        m_result = readLocation();
        if (m_chkMakeDefault->isChecked() && !makeDefault(*m_result))
            return;
    } catch (const std::exception& error) {
        Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
            QStringLiteral("NvString.Status.Error"), QString::fromUtf8(error.what()))});
        return;
    }
    // Set before accept(), so that code run by the dialog's closing signals already sees the
    // outcome.
    m_outcome = true;
    accept();
}

bool TathKalaSettingsWindow::makeDefault(const LocationTimeSettings& location) {
    // The window's own copy is updated as well, since makeCurrentLocation() takes the settings by
    // value and changes only its copy.
    m_settings.locationTime = location;
    const std::optional<QString> error = makeCurrentLocation(m_settings, location, m_clock());
    if (!error)
        return true;
    Messenger::instance().send(
        UpdateStatusBarMessage{LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error)});
    return false;
}

std::optional<QString> TathKalaSettingsWindow::makeCurrentLocation(HoroscopeSettings settings,
                                                                   const LocationTimeSettings& location,
                                                                   const DateTime& now) {
    settings.locationTime = location;
    // A failed write still leaves these settings in force for this run, so every listener follows them.
    const std::optional<QString> error = HoroscopeSettingsStore().save(settings);
    // The settings are moved into one constant object that the message shares with its listeners,
    // so `settings` must not be read below this line; the save above had to come first.
    auto shared = std::make_shared<const HoroscopeSettings>(std::move(settings));
    Messenger& messenger = Messenger::instance();
    messenger.send(HoroscopeRuntimeSummaryMessage{HoroscopeSettingsRuntime::buildRuntimeSummary(*shared)});
    messenger.send(
        HoroscopeSettingsChangedMessage{shared, shared->displayCharts.defaultChartStyle,
                                        HoroscopeSettingsRuntime::createDefaultRequest(*shared, now)});
    return error;
}

void TathKalaSettingsWindow::cancelClick() {
    m_outcome = false;
    reject();
}

// Both accept() and reject() end here, and Escape goes through reject(). The result is cleared
// before the base class closes the dialog and emits its signals, so a listener finds no location
// after a rejection.
void TathKalaSettingsWindow::done(int result) {
    if (result != QDialog::Accepted)
        m_result.reset();
    QDialog::done(result);
}

} // namespace nv::ui
