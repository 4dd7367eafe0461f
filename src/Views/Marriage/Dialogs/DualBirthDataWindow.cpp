/*
 * Lays out two mirrored columns of birth data, fills them from requests, files or the current
 * chart, and turns them back into calculation requests with person records. Data enters a column
 * through populateFields and leaves through readData, which gives nothing when the fields hold no
 * valid date; saving and OK both depend on it. The date and time fields, the place block and its
 * binder meet in a Column, and m_filling is the shared switch that keeps programmatic changes of
 * the moment from recomputing the time zone. Construction has a fixed order: columns, then their
 * controls, then the binders over those controls, and only then any values.
 */
#include "Views/Marriage/Dialogs/DualBirthDataWindow.h"

#include "Core/Text/SafeFileName.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Marriage/MarriageFileManager.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/FileDialogs.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Geo/GeoLocationUiBinder.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"
#include "Views/Horoscope/Dialogs/PlaceBlockLayout.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace nv::ui {

namespace {

QString allFilesFilter() {
    return LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.AllFiles"));
}
QString horoscopeFilter() {
    return LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.Horoscope"));
}
QString marriageFilter() {
    return LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.Marriage"));
}

// Turns degrees, minutes and seconds into decimal degrees: 77, 30, 36 gives 77 + 0.5 + 0.01 =
// 77.51, and direction 1 makes it -77.51. The sign is applied to the finished sum, so the parts
// are expected to be non-negative and 0 degrees 30 minutes can still become -0.5.
double sexagesimal(int direction, double degrees, double minutes, double seconds) {
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return direction == 1 ? -value : value;
}

// Looks the key up at each call and keeps nothing, so a file dialog gets its title in the language
// current when it opens.
QString text(const char* key) {
    return LocalizationService::getString(QLatin1String(key));
}

constexpr int panelGap = 16;
// The floor for a column's width; arrangePair may raise it for both sides but does not go below
// it.
constexpr int panelMinimumWidth = 420;

/// A side's title and its buttons, which wrap below the title when the side is short of room: the row asks
/// only for its widest part, so a long label cannot make the window wider than the side's fields.
class HeadingRow final : public QWidget {
public:
    // The flow layout becomes this widget's own layout, through which buildColumn later adds the
    // title and buttons.
    explicit HeadingRow(QWidget* parent)
        : QWidget(parent) {
        auto* flow = new FlowLayout(4, 4, this);
        flow->setContentsMargins(0, 0, 0, 0);
    }

    // The height is the one the flow needs at that narrow width, with its items wrapped, so the
    // two numbers of the hint belong together.
    QSize sizeHint() const override {
        const int width = layout()->minimumSize().width();
        return {width, layout()->heightForWidth(width)};
    }
};

} // namespace

// One person's controls and place block; the two columns differ only in their names and defaults.
struct DualBirthDataWindow::Column {
    // Goes into the object names, either in place of '%' or after the third character, so that the
    // twin controls of the two sides can be told apart.
    QString prefix; // "Girl" or "Boy"
    QString defaultName;
    // Both the stepper's starting year and the year assumed when its field shows no whole number.
    int defaultYear = 1990;
    bool isMale = false;
    // These widgets belong to their Qt parents, not to the Column, and the pointers are null until
    // buildColumn has run.
    QLineEdit* name = nullptr;
    NumericStepper* year = nullptr;
    NumericStepper* month = nullptr;
    NumericStepper* day = nullptr;
    NumericStepper* hour = nullptr;
    NumericStepper* minute = nullptr;
    NumericStepper* second = nullptr;
    std::unique_ptr<PlaceBlockLayout> place;
    // Stays null until the constructor has built the layout, because it is made over the controls
    // of the place block.
    GeoLocationUiBinder* binder = nullptr;

    // The order matters: setMoment pairs this list by index with the parts of a date and time.
    QList<NumericStepper*> moment() const { return {year, month, day, hour, minute, second}; }
    // Writes the fields one by one, so the column passes through mixed states: going from 31
    // January to 28 February it briefly reads 31 February, which tryGetDateTime rejects. Callers
    // that bring their own time zone must set m_filling first.
    void setMoment(const DateTime& value) const {
        const QDate date = value.date();
        const QTime time = value.time();
        const int parts[] = {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
        const QList<NumericStepper*> fields = moment();
        for (int i = 0; i < 6; ++i)
            fields[i]->setValue(Decimal(parts[i]));
    }
};

DualBirthDataWindow::DualBirthDataWindow(const std::optional<TathKalaCalculationRequest>& girlRequest,
                                         const std::optional<HoroscopeFileMetadata>& girlMetadata,
                                         const std::optional<TathKalaCalculationRequest>& boyRequest,
                                         const std::optional<HoroscopeFileMetadata>& boyMetadata,
                                         QWidget* parent, const IGeoNamesService* places)
    : QDialog(parent) {
    // Must hold until the binders exist and all values are in, since a field change would
    // otherwise make dateOrTimeValueChanged call through a null binder or replace a stored zone.
    m_filling = true;
    m_settings = HoroscopeSettingsStore().load();
    // The columns come before buildLayout, which reads their prefixes and default names and years
    // and stores the control pointers in them.
    m_columns[Girl] = std::make_unique<Column>(Column{QStringLiteral("Girl"), QStringLiteral("Bride"), 1990, false});
    m_columns[Boy] = std::make_unique<Column>(Column{QStringLiteral("Boy"), QStringLiteral("Groom"), 1988, true});
    buildLayout();
    for (Person person : {Girl, Boy}) {
        Column& c = *m_columns[person];
        PlaceBlockLayout& p = *c.place;
        // The binder gets a callback rather than a date, so it reads the column's moment afresh
        // whenever it asks; fields without a valid date count as the current time.
        c.binder = new GeoLocationUiBinder(
            p.country, p.place, p.latitudeDirection, p.latitudeDegrees, p.latitudeMinutes, p.latitudeSeconds,
            p.longitudeDirection, p.longitudeDegrees, p.longitudeMinutes, p.longitudeSeconds, p.zoneSign,
            p.zoneHours, p.zoneMinutes, p.daylightSavingSign, p.daylightSavingHours, p.daylightSavingMinutes,
            [this, person] { return tryGetDateTime(person).value_or(DateTime::now()); },
            m_settings.calculation.timeZoneCorrection, places, this);
    }
    // Defaults go in first and a request then overwrites them. A side without a request keeps the
    // default location and its column's starting date, noon on 1 January 1990 or 1988.
    applyLocationDefaultsToBoth();
    if (girlRequest)
        populateFields(Girl, *girlRequest, girlMetadata);
    if (boyRequest)
        populateFields(Boy, *boyRequest, boyMetadata);
    // The place blocks are aligned before arrangePair, because that measures the finished width of
    // each side.
    for (const auto& column : m_columns)
        column->place->alignColumns();
    arrangePair();
    // From here on, a change to the date or time refreshes that column's time zone.
    m_filling = false;
}

// Defined here, where Column is complete; the header only declares it, and destroying a unique_ptr
// to an incomplete type would not compile.
DualBirthDataWindow::~DualBirthDataWindow() = default;

// ---- layout ----

void DualBirthDataWindow::buildLayout() {
    setObjectName(QStringLiteral("DualBirthDataWindow"));
    QVBoxLayout* rows = DialogLayout::formDialog(this, QStringLiteral("NvString.Dialog.DualBirthData.Title"));
    // The columns go into the rows of the scrolling form, while this is the dialog's own layout;
    // the button bar added to it therefore stays in view when the form scrolls.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    m_pair = new QBoxLayout(QBoxLayout::LeftToRight);
    m_pair->setContentsMargins(0, 0, 0, 0);
    m_pair->setSpacing(panelGap);
    for (Person person : {Girl, Boy}) {
        m_panels[person] = buildColumn(person);
        // Equal stretch shares any spare width evenly between the sides.
        m_pair->addWidget(m_panels[person], 1);
    }
    rows->addLayout(m_pair);

    QPushButton* open = DialogLayout::button(this, "OpenVrhmButton", QStringLiteral("NvString.Marriage.OpenVrhm"));
    QPushButton* save = DialogLayout::button(this, "SaveVrhmButton", QStringLiteral("NvString.Marriage.SaveVrhm"));
    QPushButton* cancel = DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    QPushButton* ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    for (QPushButton* file : {open, save})
        file->setMinimumWidth(120);
    connect(open, &QPushButton::clicked, this, [this] { openVrhmClick(); });
    connect(save, &QPushButton::clicked, this, [this] { saveVrhmClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    auto* files = new QHBoxLayout;
    files->setSpacing(8);
    files->addWidget(open);
    files->addWidget(save);
    files->addStretch(1);
    auto* answer = new QHBoxLayout;
    answer->setSpacing(8);
    answer->addStretch(1);
    answer->addWidget(cancel);
    answer->addWidget(ok);
    // The file buttons and the answer buttons are separate rows inside one box, so arrangePair can
    // put one pair below the other just by turning the box's direction.
    m_bar = new QBoxLayout(QBoxLayout::LeftToRight);
    m_bar->setContentsMargins(0, 12, 0, 0);
    m_bar->setSpacing(8);
    m_bar->addLayout(files);
    m_bar->addLayout(answer);
    outer->addLayout(m_bar);

    // Translated labels differ in length, so the alignment and then the arrangement are worked out
    // again, in the same order as in the constructor.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        for (const auto& column : m_columns)
            column->place->alignColumns();
        arrangePair();
    });
}

void DualBirthDataWindow::arrangePair() {
    // The two sides stand equally wide, side by side when the screen has room for both, else the groom's
    // below the bride's with the form scrolling, rather than the window running off the screen; Cancel and
    // OK likewise go below the file buttons when the row of four is still too wide.
    int panel = panelMinimumWidth;
    // The wider side decides for both: hints of 380 and 510 give 510 each, while 380 and 400 stay
    // at the minimum of 420.
    for (QWidget* side : m_panels)
        panel = std::max(panel, side->layout()->totalSizeHint().width());
    for (QWidget* side : m_panels)
        side->setMinimumWidth(panel);
    // Searching direct children only finds the dialog's own scroll area and not one nested deeper
    // in the form.
    auto* scroller = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    const int room = DialogLayout::room(this).width();
    const auto refit = [this, scroller] {
        // The form's scroll area says whether it will need its scroll bar beside the form, and its height
        // follows the rows of buttons below it.
        m_pair->parentWidget()->layout()->invalidate();
        scroller->updateGeometry();
        layout()->invalidate();
    };
    // Layouts cache their size hints, so without the refit this would report the width of the
    // previous arrangement.
    const auto wanted = [this, &refit] {
        refit();
        return layout()->totalSizeHint().width();
    };
    // Each run starts again from the widest arrangement, so shorter labels or a larger screen
    // bring the sides back next to each other.
    m_pair->setDirection(QBoxLayout::LeftToRight);
    m_bar->setDirection(QBoxLayout::LeftToRight);
    if (wanted() <= room)
        return;
    // Two sides of 420 with the gap of 16 need 856 pixels before margins, so a room of 800 puts
    // them one below the other.
    m_pair->setDirection(QBoxLayout::TopToBottom);
    if (wanted() > room) {
        m_bar->setDirection(QBoxLayout::TopToBottom);
        // The direction changed after the last measurement, so the cached sizes have to be dropped
        // once more.
        refit();
    }
}

// Creates one side's controls and records them in its Column. The binder does not exist yet, so
// nothing here may use it.
QWidget* DualBirthDataWindow::buildColumn(Person person) {
    Column& c = *m_columns[person];
    // Puts the prefix where the '%' stands: "Load%Vrhf" becomes "LoadGirlVrhf" for the bride's
    // side.
    const auto named = [&c](QWidget* widget, const char* role) {
        widget->setObjectName(QString::fromLatin1(role).replace(QLatin1Char('%'), c.prefix));
    };
    auto* panel = new QFrame(this);
    named(panel, "%Panel");
    StyleClasses::add(panel, QStringLiteral("mainPanel"));
    panel->setMinimumWidth(panelMinimumWidth);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(10);

    auto* headingRow = new HeadingRow(panel);
    QLayout* title = headingRow->layout();
    auto* heading = new QLabel(headingRow);
    ThemeBind::text(heading, QStringLiteral("NvFontSizeControl"), {}, QFont::Bold);
    Bind::text(heading, person == Girl ? QStringLiteral("NvString.Marriage.Girl") : QStringLiteral("NvString.Marriage.Boy"));
    title->addWidget(heading);
    // The handler comes in as a member function pointer, so the three buttons share this code. The
    // inner lambda copies person and click because it outlives this function, unlike the outer
    // one, which may capture by reference.
    const auto smallButton = [&](const char* role, const char* key, void (DualBirthDataWindow::*click)(Person)) {
        auto* button = new QPushButton(headingRow);
        named(button, role);
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a
        // field could then press this one.
        button->setAutoDefault(false);
        button->setStyleSheet(QStringLiteral("padding: 2px 6px;"));
        Bind::text(button, QLatin1String(key));
        connect(button, &QPushButton::clicked, this, [this, person, click] { (this->*click)(person); });
        title->addWidget(button);
    };
    smallButton("Load%Vrhf", "NvString.Marriage.LoadVrhf", &DualBirthDataWindow::loadVrhfClick);
    smallButton("Save%Vrhf", "NvString.Marriage.SaveVrhf", &DualBirthDataWindow::saveVrhfClick);
    smallButton("UseActiveFor%", "NvString.Marriage.UseActiveChart", &DualBirthDataWindow::useActiveClick);
    stack->addWidget(headingRow);

    auto* nameRow = DialogLayout::grid(8, 6);
    nameRow->setColumnMinimumWidth(0, 90);
    nameRow->setColumnStretch(1, 1);
    nameRow->addWidget(DialogLayout::label(panel, "NvString.Field.Name"), 0, 0);
    c.name = new QLineEdit(c.defaultName, panel);
    named(c.name, "Txt%Name");
    nameRow->addWidget(c.name, 0, 1);
    auto* now = new QPushButton(panel);
    named(now, "%NowButton");
    now->setAutoDefault(false);
    now->setStyleSheet(QStringLiteral("padding: 4px 8px;"));
    Bind::text(now, QStringLiteral("NvString.Field.CurrentDate"));
    connect(now, &QPushButton::clicked, this, [this, person] { nowClick(person); });
    nameRow->addWidget(now, 0, 2);
    stack->addLayout(nameRow);

    QVBoxLayout* moment = DialogLayout::group(panel, stack, "BirthDateTimeGroup", "NvString.Section.BirthDateTime");
    auto* date = DialogLayout::grid(8, 4);
    date->setColumnStretch(0, 1);
    date->addWidget(DialogLayout::columnHeading(panel, "NvString.Field.Year"), 0, 0);
    date->addWidget(DialogLayout::columnHeading(panel, "NvString.Field.Month"), 0, 1);
    date->addWidget(DialogLayout::columnHeading(panel, "NvString.Field.Day"), 0, 2);
    c.year = DialogLayout::stepper(panel, "NumYear", -3000, 3000, c.defaultYear);
    c.month = DialogLayout::stepper(panel, "NumMonth", 1, 12, 1);
    // The day goes up to 31 whatever the month; whether the combination exists is decided in
    // tryGetDateTime.
    c.day = DialogLayout::stepper(panel, "NumDay", 1, 31, 1);
    date->addWidget(c.year, 1, 0);
    date->addWidget(c.month, 1, 1);
    date->addWidget(c.day, 1, 2);
    moment->addLayout(date);
    auto* time = DialogLayout::grid(8, 4);
    for (int column = 0; column < 3; ++column)
        time->setColumnStretch(column, 1);
    time->addWidget(DialogLayout::columnHeading(panel, "NvString.Field.Hour"), 0, 0);
    time->addWidget(DialogLayout::columnHeading(panel, "NvString.Field.Minute"), 0, 1);
    time->addWidget(DialogLayout::columnHeading(panel, "NvString.Field.Second"), 0, 2);
    c.hour = DialogLayout::stepper(panel, "NumHour", 0, 23, 12);
    c.minute = DialogLayout::stepper(panel, "NumMinute", 0, 59, 0);
    c.second = DialogLayout::stepper(panel, "NumSecond", 0, 59, 0);
    time->addWidget(c.hour, 1, 0);
    time->addWidget(c.minute, 1, 1);
    time->addWidget(c.second, 1, 2);
    moment->addLayout(time);
    // The steppers are connected after their starting values are set, so creating them triggers no
    // zone refresh.
    for (NumericStepper* field : c.moment()) {
        // "NumYear" becomes "NumGirlYear": the names the code and the tests use.
        field->setObjectName(field->objectName().insert(3, c.prefix));
        connect(field, &NumericStepper::valueChanged, this, [this, person] { dateOrTimeValueChanged(person); });
    }

    // The block adds its controls to the stack under names common to both sides. The loop below
    // inserts the prefix at position 3, which relies on each name starting with a three-letter
    // tag.
    c.place = std::make_unique<PlaceBlockLayout>(panel, stack);
    PlaceBlockLayout& p = *c.place;
    for (QWidget* control :
         std::initializer_list<QWidget*>{p.country, p.place, p.latitudeDirection, p.latitudeDegrees,
                                         p.latitudeMinutes, p.latitudeSeconds, p.longitudeDirection,
                                         p.longitudeDegrees, p.longitudeMinutes, p.longitudeSeconds, p.zoneSign,
                                         p.zoneHours, p.zoneMinutes, p.daylightSavingSign, p.daylightSavingHours,
                                         p.daylightSavingMinutes})
        control->setObjectName(control->objectName().insert(3, c.prefix));
    // Takes up the spare height at the bottom, so the groups stay at the top when the other side
    // is taller.
    stack->addStretch(1);
    return panel;
}

// QDialog would answer Escape with reject(). Accepting the event here ends it without closing the
// form and without passing it on to a parent; other keys keep their usual handling.
void DualBirthDataWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- filling ----

void DualBirthDataWindow::applyLocationDefaultsToBoth() {
    const LocationTimeSettings& location = m_settings.locationTime;
    const double latitude =
        sexagesimal(location.tathKalaLatitudeDirection, location.tathKalaLatitudeDegrees,
                    location.tathKalaLatitudeMinutes, location.tathKalaLatitudeSeconds);
    const double longitude =
        sexagesimal(location.tathKalaLongitudeDirection, location.tathKalaLongitudeDegrees,
                    location.tathKalaLongitudeMinutes, location.tathKalaLongitudeSeconds);
    // 5 hours and 30 minutes give 5.5, and a sign value of 1 turns that into -5.5. As with the
    // coordinates, the sign covers hours and minutes together.
    const double hours = location.tathKalaTimeZoneHours + location.tathKalaTimeZoneMinutes / 60.0;
    const double zone = location.tathKalaTimeZoneSign == 1 ? -hours : hours;
    for (const auto& column : m_columns) {
        // The name shown and sent must be the stored place's; its stored coordinates and zone still win.
        column->binder->selectCountryAndPlace(location.countryCode.value_or(QString()),
                                              location.placeName.value_or(QString()));
        column->binder->setCoordinates(latitude, longitude);
        column->binder->setTimeZone(zone, 0);
    }
}

void DualBirthDataWindow::populateFields(Person person, const TathKalaCalculationRequest& request,
                                         const std::optional<HoroscopeFileMetadata>& metadata) {
    // Remembers the earlier state instead of clearing the flag at the end: when the constructor
    // calls this, the flag must stay set until the constructor itself is done.
    const bool wasFilling = m_filling;
    m_filling = true;
    Column& c = *m_columns[person];
    c.setMoment(request.targetDateTime);
    c.binder->setCoordinates(request.temporaryLatitude, request.temporaryLongitude);
    // The request carries a single total offset, as readData writes it, so it is handed over
    // whole; the request does not record a split between zone and daylight saving.
    c.binder->setTimeZone(request.timeZoneDifference, 0);
    // Without a person record, the name and the chosen place stay as they are and only the moment,
    // coordinates and zone change.
    if (metadata) {
        c.name->setText(metadata->userName.value_or(QString()));
        const QString country = metadata->country.value_or(QString());
        const QString place = metadata->placeE.value_or(QString());
        // A record naming neither country nor place leaves the current selection alone.
        if (!country.isEmpty() || !place.isEmpty())
            c.binder->selectCountryAndPlace(country, place);
    }
    m_filling = wasFilling;
}

// ---- reading ----

std::optional<DateTime> DualBirthDataWindow::tryGetDateTime(Person person) const {
    const Column& c = *m_columns[person];
    // What the field shows is what counts: an hour typed as 12.7 shows, and is, 13.
    const int year = c.year->shownWhole().value_or(c.defaultYear);
    // A field that shows no whole number, such as an emptied one, counts as its starting value:
    // the first day or month, noon, or zero minutes and seconds.
    const int month = c.month->shownWhole().value_or(1);
    const int day = c.day->shownWhole().value_or(1);
    const int hour = c.hour->shownWhole().value_or(12);
    const int minute = c.minute->shownWhole().value_or(0);
    const int second = c.second->shownWhole().value_or(0);
    // The day is checked against its month and year, so 29 February passes for 2000 but not for
    // 1900. DateTime::fromParts is reached only with parts that passed.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateTime::fromParts(year, month, day, hour, minute, second);
}

// Reads the controls afresh at each call and changes nothing, so saving a file does not affect
// what OK will later return.
std::optional<std::pair<TathKalaCalculationRequest, HoroscopeFileMetadata>>
DualBirthDataWindow::readData(Person person) const {
    const auto moment = tryGetDateTime(person);
    if (!moment)
        return std::nullopt;
    const Column& c = *m_columns[person];
    TathKalaCalculationRequest request;
    request.targetDateTime = *moment;
    request.temporaryLatitude = c.binder->getLatitude();
    request.temporaryLongitude = c.binder->getLongitude();
    request.timeZoneDifference = c.binder->getTotalTimeZoneOffset();
    request.sunriseFlags = 0;
    request.isNatal = true;
    HoroscopeFileMetadata metadata;
    const QString name = c.name->text();
    // A name of nothing but spaces becomes "Bride" or "Groom". Trimming serves only this test; any
    // other name keeps its outer spaces.
    metadata.userName = name.trimmed().isEmpty() ? c.defaultName : name;
    // The sex comes from the column, not from a loaded file, so whoever is loaded into the groom's
    // side is written out as male.
    metadata.isMale = c.isMale;
    metadata.country = c.binder->getSelectedCountryName();
    metadata.prov = QString();
    metadata.placeE = c.binder->getSelectedPlaceName().trimmed();
    metadata.placeS = QString();
    metadata.info = QString();
    return std::pair{request, metadata};
}

// ---- handlers ----

void DualBirthDataWindow::showFailure(const QString& message) {
    // The box speaks over the modal dialog; the status line keeps the reason once it has closed.
    Messenger::instance().send(UpdateStatusBarMessage{QStringLiteral("Error: ") + message});
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("FileFailureMessage"));
    // The message may contain text that looks like markup; as plain text it is shown character by
    // character.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void DualBirthDataWindow::nowClick(Person person) {
    Column& c = *m_columns[person];
    c.setMoment(DateTime::now());
    // The field changes above may each have refreshed the zone for a half-written moment; this
    // call settles it for the complete one.
    c.binder->refreshTimeZone();
}

// The zone offset can depend on the date, so a user's edit works it out again. During filling the
// zone that came with the data has to stand.
void DualBirthDataWindow::dateOrTimeValueChanged(Person person) {
    if (!m_filling)
        m_columns[person]->binder->refreshTimeZone();
}

// Does nothing when no chart with a request is current. The record is copied into an optional
// because populateFields expects one and treats its absence as "keep name and place".
void DualBirthDataWindow::useActiveClick(Person person) {
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    if (!chart.request)
        return;
    std::optional<HoroscopeFileMetadata> metadata;
    if (chart.metadata)
        metadata = *chart.metadata;
    populateFields(person, *chart.request, metadata);
}

void DualBirthDataWindow::loadVrhfClick(Person person) {
    const auto path = FileDialogs::instance().openFile(this, text("NvString.Menu.Open"),
                                                       {horoscopeFilter(), allFilesFilter()});
    if (!path || path->isEmpty())
        return;
    // Exceptions are caught here because Qt does not support throwing out of a slot.
    try {
        // An empty result from load leaves the column unchanged and shows no message; only an
        // exception is reported.
        if (const auto file = HoroscopeFileManager::load(*path))
            populateFields(person, file->request, file->metadata);
    } catch (const std::exception& error) {
        showFailure(QString::fromUtf8(error.what()));
    }
}

void DualBirthDataWindow::saveVrhfClick(Person person) {
    // The data is read before the file dialog opens, so an invalid date ends the command without
    // asking for a path.
    const auto data = readData(person);
    if (!data)
        return;
    // Gives for instance "Bride.vrhf" when the name was left blank, since readData has already put
    // in the default.
    const QString suggested = SafeFileName::clean(data->second.userName.value_or(QString())) + QStringLiteral(".vrhf");
    const auto path = FileDialogs::instance().saveFile(this, text("NvString.Menu.SaveAs"), suggested,
                                                       {horoscopeFilter()}, QStringLiteral("vrhf"));
    if (!path || path->isEmpty())
        return;
    try {
        HoroscopeFileManager::save(*path, data->first, data->second);
    } catch (const std::exception& error) {
        showFailure(QString::fromUtf8(error.what()));
    }
}

void DualBirthDataWindow::openVrhmClick() {
    const auto path = FileDialogs::instance().openFile(this, text("NvString.Marriage.OpenVrhm"),
                                                       {marriageFilter(), allFilesFilter()});
    if (!path || path->isEmpty())
        return;
    try {
        // The whole file is loaded before either side is touched, so a load that fails leaves both
        // columns as they were.
        if (const auto file = MarriageFileManager::load(*path)) {
            populateFields(Girl, file->girlRequest, file->girlMetadata);
            populateFields(Boy, file->boyRequest, file->boyMetadata);
        }
    } catch (const std::exception& error) {
        showFailure(QString::fromUtf8(error.what()));
    }
}

void DualBirthDataWindow::saveVrhmClick() {
    // A pair is saved only when both sides give a valid date; one invalid side is enough to stop
    // here.
    const auto girl = readData(Girl);
    const auto boy = readData(Boy);
    if (!girl || !boy)
        return;
    // The names are cleaned separately and then joined, giving "Bride_Groom.vrhm" with the default
    // names.
    const QString suggested = SafeFileName::clean(girl->second.userName.value_or(QString())) + QLatin1Char('_') +
                              SafeFileName::clean(boy->second.userName.value_or(QString())) +
                              QStringLiteral(".vrhm");
    const auto path = FileDialogs::instance().saveFile(this, text("NvString.Marriage.SaveVrhm"), suggested,
                                                       {marriageFilter()}, QStringLiteral("vrhm"));
    if (!path || path->isEmpty())
        return;
    try {
        // The bride's data goes first. Both sides have the same types, so swapping them would
        // compile without complaint.
        MarriageFileManager::save(*path, girl->first, girl->second, boy->first, boy->second);
    } catch (const std::exception& error) {
        showFailure(QString::fromUtf8(error.what()));
    }
}

void DualBirthDataWindow::okClick() {
    const auto girl = readData(Girl);
    const auto boy = readData(Boy);
    // With an invalid date on either side the dialog stays open and the result is left as it was.
    if (!girl || !boy)
        return;
    // The result is stored before accept(), which ends the dialog and emits its signals, so
    // whoever reacts to them already finds the pair.
    m_result = MarriageFileResult{girl->first, girl->second, boy->first, boy->second};
    accept();
}

void DualBirthDataWindow::cancelClick() {
    // Cleared before reject() for the same reason: a listener must find no pair after Cancel.
    m_result.reset();
    reject();
}

} // namespace nv::ui
