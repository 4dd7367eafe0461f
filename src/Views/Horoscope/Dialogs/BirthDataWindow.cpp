#include "Views/Horoscope/Dialogs/BirthDataWindow.h"

#include "Core/Text/DecimalRounding.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Geo/GeoLocationUiBinder.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

constexpr int labelColumnWidth = 120;
constexpr int signColumnWidth = 60;
constexpr int reservedHeight = 120;

// Asks for its whole content, up to the screen's height less the window frame, the margins and the
// buttons: only a screen too small for the form brings the scroll bar.
class FittingScrollArea final : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* parent)
        : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        QSize wanted = widget()->sizeHint();
        const QScreen* display = screen();
        const int room = display ? display->availableGeometry().height() - reservedHeight : wanted.height();
        if (wanted.height() > room) {
            wanted.setHeight(room);
            wanted.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return wanted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A relabelled form asks for another size; the dialog follows it.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

NumericStepper* stepper(QWidget* parent, const char* name, int minimum, int maximum,
                        std::optional<int> value = std::nullopt) {
    auto* field = new NumericStepper(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimum(minimum);
    field->setMaximum(maximum);
    // The field asks for no more than its longest value needs, so the dialog sizes to its digits.
    field->textBox()->setSizePolicy(QSizePolicy::Ignored, field->textBox()->sizePolicy().verticalPolicy());
    if (value)
        field->setValue(Decimal(*value));
    return field;
}

QComboBox* choice(QWidget* parent, const char* name, const char* positive, const char* negative) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems({QLatin1String(positive), QLatin1String(negative)});
    box->setCurrentIndex(0);
    return box;
}

QLabel* label(QWidget* parent, const char* key) {
    auto* text = new QLabel(parent);
    Bind::text(text, QLatin1String(key));
    return text;
}

QLabel* columnHeading(QWidget* parent, const char* key) {
    QLabel* text = label(parent, key);
    ThemeBind::text(text, QStringLiteral("NvFontSizeDense"), {}, 700);
    return text;
}

// A framed group: a thin rounded border around a heading and its rows.
QVBoxLayout* group(QWidget* parent, QVBoxLayout* into, const char* name, const char* headingKey) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    const auto restyle = [frame] {
        frame->setStyleSheet(
            QStringLiteral("#%1 { border: 1px solid %2; border-radius: 4px; }")
                .arg(frame->objectName(),
                     UiThemeManager::brush(QStringLiteral("NvSubtleBorderBrush")).color().name()));
    };
    restyle();
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, frame, restyle);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(8);
    QLabel* heading = label(frame, headingKey);
    ThemeBind::text(heading, {}, {}, 600);
    rows->addWidget(heading);
    into->addWidget(frame);
    return rows;
}

QGridLayout* grid(int columnSpacing, int rowSpacing) {
    auto* layout = new QGridLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(columnSpacing);
    layout->setVerticalSpacing(rowSpacing);
    return layout;
}

// What the field shows is what counts: "F0" shows halves rounded away from zero.
std::optional<int> shownWhole(const NumericStepper* field, int whenEmpty) {
    const auto value = field->value();
    if (!value)
        return whenEmpty;
    // Far outside every date range, so a huge value stays invalid instead of wrapping.
    return DecimalRounding::toInt(*value, DecimalRounding::Midpoint::AwayFromZero, -1'000'000, 1'000'000);
}

double sexagesimal(int direction, double degrees, double minutes, double seconds) {
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return direction == 1 ? -value : value;
}

} // namespace

BirthDataWindow::BirthDataWindow(QWidget* parent, const IGeoNamesService* places)
    : QDialog(parent) {
    m_loading = true;
    m_settings = HoroscopeSettingsStore().load();
    buildLayout();

    m_binder = new GeoLocationUiBinder(
        m_cmbCountry, m_txtPlace, m_cmbLatDir, m_numLatDeg, m_numLatMin, m_numLatSec, m_cmbLonDir,
        m_numLonDeg, m_numLonMin, m_numLonSec, m_cmbTzSign, m_numTzHour, m_numTzMin, m_cmbDsSign, m_numDsHour,
        m_numDsMin, [this] { return zoneMoment(); }, m_settings.calculation.timeZoneCorrection, places, this);
    loadLastRequest();
    applyLocationDefaultsWhenNoRequest();
    alignLabelColumns();
    m_loading = false;
}

BirthDataWindow::~BirthDataWindow() = default;

void BirthDataWindow::buildLayout() {
    setObjectName(QStringLiteral("BirthDataWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Dialog.BirthData.Title"));
    ThemeBind::text(this, QStringLiteral("NvFontSizeDense"), {});

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(0);
    // Sized to the content, and not resizable.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("Form"));
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    auto* scroller = new FittingScrollArea(this);
    scroller->setWidget(form);
    outer->addWidget(scroller);

    // Identity.
    auto* identity = grid(8, 6);
    identity->setColumnMinimumWidth(0, labelColumnWidth);
    identity->setColumnStretch(1, 1);
    identity->addWidget(label(this, "NvString.Field.Name"), 0, 0);
    m_txtName = new QLineEdit(QStringLiteral("Sample native"), this);
    m_txtName->setObjectName(QStringLiteral("TxtName"));
    identity->addWidget(m_txtName, 0, 1);
    identity->addWidget(label(this, "NvString.Field.ChartType"), 1, 0);
    auto* sexRow = new QHBoxLayout;
    sexRow->setSpacing(12);
    m_optMale = new QRadioButton(this);
    m_optMale->setObjectName(QStringLiteral("OptMale"));
    Bind::text(m_optMale, QStringLiteral("NvString.Field.Male"));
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
    QVBoxLayout* moment = group(this, rows, "BirthDateTimeGroup", "NvString.Section.BirthDateTime");
    auto* date = grid(8, 4);
    date->setColumnStretch(0, 1);
    date->addWidget(columnHeading(this, "NvString.Field.Year"), 0, 0);
    date->addWidget(columnHeading(this, "NvString.Field.Month"), 0, 1);
    date->addWidget(columnHeading(this, "NvString.Field.Day"), 0, 2);
    m_numYear = stepper(this, "NumYear", -3000, 3000, 1900);
    m_numMonth = stepper(this, "NumMonth", 1, 12, 1);
    m_numDay = stepper(this, "NumDay", 1, 31, 1);
    date->addWidget(m_numYear, 1, 0);
    date->addWidget(m_numMonth, 1, 1);
    date->addWidget(m_numDay, 1, 2);
    moment->addLayout(date);
    auto* time = grid(8, 4);
    for (int column = 0; column < 3; ++column)
        time->setColumnStretch(column, 1);
    time->addWidget(columnHeading(this, "NvString.Field.Hour"), 0, 0);
    time->addWidget(columnHeading(this, "NvString.Field.Minute"), 0, 1);
    time->addWidget(columnHeading(this, "NvString.Field.Second"), 0, 2);
    m_numHour = stepper(this, "NumHour", 0, 23, 12);
    m_numMinute = stepper(this, "NumMinute", 0, 59, 0);
    m_numSecond = stepper(this, "NumSecond", 0, 59, 0);
    time->addWidget(m_numHour, 1, 0);
    time->addWidget(m_numMinute, 1, 1);
    time->addWidget(m_numSecond, 1, 2);
    moment->addLayout(time);
    for (NumericStepper* field : {m_numYear, m_numMonth, m_numDay, m_numHour, m_numMinute, m_numSecond})
        connect(field, &NumericStepper::valueChanged, this, [this] { birthDateOrTimeValueChanged(); });

    // The place block: its grids share the label and sign columns, so its boxes line up group to group.
    const auto placeGrid = [](int rowSpacing) {
        QGridLayout* layout = grid(8, rowSpacing);
        layout->setColumnMinimumWidth(0, labelColumnWidth);
        layout->setColumnMinimumWidth(1, signColumnWidth);
        for (int column = 2; column < 5; ++column)
            layout->setColumnStretch(column, 1);
        return layout;
    };
    const auto firstColumn = [this](const char* key) {
        QLabel* text = label(this, key);
        m_firstColumnLabels << text;
        return text;
    };

    QVBoxLayout* place = group(this, rows, "BirthPlaceGroup", "NvString.Section.BirthPlace");
    auto* where = grid(8, 6);
    where->setColumnMinimumWidth(0, labelColumnWidth);
    where->setColumnStretch(1, 1);
    where->addWidget(firstColumn("NvString.Field.Country"), 0, 0);
    m_cmbCountry = new QComboBox(this);
    m_cmbCountry->setObjectName(QStringLiteral("CmbCountry"));
    where->addWidget(m_cmbCountry, 0, 1);
    where->addWidget(firstColumn("NvString.Field.Place"), 1, 0);
    m_txtPlace = new QLineEdit(this);
    m_txtPlace->setObjectName(QStringLiteral("TxtPlace"));
    // Suggestions are the places whose name contains the typed text, whatever its case.
    auto* suggestions = new QCompleter(m_txtPlace);
    suggestions->setCaseSensitivity(Qt::CaseInsensitive);
    suggestions->setFilterMode(Qt::MatchContains);
    m_txtPlace->setCompleter(suggestions);
    where->addWidget(m_txtPlace, 1, 1);
    place->addLayout(where);

    QVBoxLayout* coordinates = group(this, rows, "CoordinatesGroup", "NvString.Section.Coordinates");
    QGridLayout* degrees = placeGrid(4);
    degrees->addWidget(columnHeading(this, "NvString.Field.DegreesShort"), 0, 2);
    degrees->addWidget(columnHeading(this, "NvString.Field.MinutesShort"), 0, 3);
    degrees->addWidget(columnHeading(this, "NvString.Field.SecondsShort"), 0, 4);
    // One row of the place block: its label, then its sign or direction box and its fields, left to right.
    const auto placeRow = [&firstColumn](QGridLayout* layout, int row, const char* key,
                                         std::initializer_list<QWidget*> boxes) {
        layout->addWidget(firstColumn(key), row, 0);
        int column = 1;
        for (QWidget* box : boxes)
            layout->addWidget(box, row, column++);
    };
    m_cmbLatDir = choice(this, "CmbLatDir", "N", "S");
    m_numLatDeg = stepper(this, "NumLatDeg", 0, 90);
    m_numLatMin = stepper(this, "NumLatMin", 0, 59);
    m_numLatSec = stepper(this, "NumLatSec", 0, 59);
    placeRow(degrees, 1, "NvString.Field.Latitude", {m_cmbLatDir, m_numLatDeg, m_numLatMin, m_numLatSec});
    m_cmbLonDir = choice(this, "CmbLonDir", "E", "W");
    m_numLonDeg = stepper(this, "NumLonDeg", 0, 180);
    m_numLonMin = stepper(this, "NumLonMin", 0, 59);
    m_numLonSec = stepper(this, "NumLonSec", 0, 59);
    placeRow(degrees, 2, "NvString.Field.Longitude", {m_cmbLonDir, m_numLonDeg, m_numLonMin, m_numLonSec});
    coordinates->addLayout(degrees);

    QVBoxLayout* zone = group(this, rows, "TimeZoneGroup", "NvString.Section.TimeZone");
    QGridLayout* offsets = placeGrid(6);
    m_cmbTzSign = choice(this, "CmbTzSign", "+", "-");
    m_numTzHour = stepper(this, "NumTzHour", 0, 14);
    m_numTzMin = stepper(this, "NumTzMin", 0, 59);
    placeRow(offsets, 0, "NvString.Field.TimeZoneOffset", {m_cmbTzSign, m_numTzHour, m_numTzMin});
    m_cmbDsSign = choice(this, "CmbDsSign", "+", "-");
    m_numDsHour = stepper(this, "NumDsHour", 0, 23);
    m_numDsMin = stepper(this, "NumDsMin", 0, 59);
    placeRow(offsets, 1, "NvString.Field.DaylightSaving", {m_cmbDsSign, m_numDsHour, m_numDsMin});
    zone->addLayout(offsets);
    // Coordinates and zone are separate grids: the same least width keeps their columns in line.
    int fieldWidth = 0;
    for (NumericStepper* field : {m_numLatDeg, m_numLatMin, m_numLatSec, m_numLonDeg, m_numLonMin,
                                  m_numLonSec, m_numTzHour, m_numTzMin, m_numDsHour, m_numDsMin})
        fieldWidth = std::max(fieldWidth, field->sizeHint().width());
    for (QGridLayout* layout : {degrees, offsets})
        for (int column = 2; column < 5; ++column)
            layout->setColumnMinimumWidth(column, fieldWidth);

    QPushButton* cancel =
        DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    QPushButton* ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    outer->addLayout(DialogLayout::buttonRow(12, {cancel, ok}));

    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { alignLabelColumns(); });
}

void BirthDataWindow::alignLabelColumns() {
    // A longer label widens its own group only; the widest sets the column for every group instead.
    int labelWidth = labelColumnWidth;
    for (QLabel* text : std::as_const(m_firstColumnLabels))
        labelWidth = std::max(labelWidth, text->sizeHint().width());
    for (QLabel* text : std::as_const(m_firstColumnLabels))
        text->setMinimumWidth(labelWidth);
    int signWidth = signColumnWidth;
    const QList<QComboBox*> signs{m_cmbLatDir, m_cmbLonDir, m_cmbTzSign, m_cmbDsSign};
    for (QComboBox* box : signs)
        signWidth = std::max(signWidth, box->sizeHint().width());
    for (QComboBox* box : signs)
        box->setFixedWidth(signWidth);
}

void BirthDataWindow::keyPressEvent(QKeyEvent* event) {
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

    const HoroscopeFileMetadata* metadata = chart.metadata.get();
    const QString country = metadata ? metadata->country.value_or(QString()) : QString();
    const QString placeName = metadata ? metadata->placeE.value_or(QString()) : QString();
    const bool namesPlace = !country.isEmpty() || !placeName.isEmpty();
    // The place name sent must match the coordinates: a chart that names no place shows the stored
    // one, not whichever place the binder listed first.
    if (!namesPlace)
        selectStoredPlace();
    m_binder->setCoordinates(request.temporaryLatitude, request.temporaryLongitude);
    m_binder->setTimeZone(request.timeZoneDifference, 0);
    if (!metadata)
        return;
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
    const double zone = location.tathKalaTimeZoneHours + location.tathKalaTimeZoneMinutes / 60.0;
    m_binder->setTimeZone(location.tathKalaTimeZoneSign == 1 ? -zone : zone, 0);
}

void BirthDataWindow::selectStoredPlace() {
    const LocationTimeSettings& location = m_settings.locationTime;
    m_binder->selectCountryAndPlace(location.countryCode.value_or(QString()),
                                    location.placeName.value_or(QString()));
}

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
    const auto year = shownWhole(m_numYear, 2000);
    const auto month = shownWhole(m_numMonth, 1);
    const auto day = shownWhole(m_numDay, 1);
    const auto hour = shownWhole(m_numHour, 12);
    const auto minute = shownWhole(m_numMinute, 0);
    const auto second = shownWhole(m_numSecond, 0);
    if (*year < 1 || *year > 9999 || !QDate::isValid(*year, *month, *day) || *hour < 0 || *hour > 23 ||
        *minute < 0 || *minute > 59 || *second < 0 || *second > 59)
        return std::nullopt;
    return DateTime::fromParts(*year, *month, *day, *hour, *minute, *second);
}

DateTime BirthDataWindow::zoneMoment() const {
    return tryGetBirthDateTime().value_or(DateTime::now());
}

// ---- handlers ----

void BirthDataWindow::currentDateClick() {
    setBirthMoment(DateTime::now());
    m_binder->refreshTimeZone();
}

void BirthDataWindow::birthDateOrTimeValueChanged() {
    if (!m_loading)
        m_binder->refreshTimeZone();
}

void BirthDataWindow::okClick() {
    const auto moment = tryGetBirthDateTime();
    if (!moment)
        return;
    auto request = std::make_shared<TathKalaCalculationRequest>();
    request->targetDateTime = *moment;
    request->temporaryLatitude = m_binder->getLatitude();
    request->temporaryLongitude = m_binder->getLongitude();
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
    m_outcome = true;
    accept();
}

void BirthDataWindow::cancelClick() {
    m_outcome = false;
    reject();
}

} // namespace nv::ui
