/*
 * Lays out the controls for a place, its coordinates and its time zone, and carries their values
 * to and from LocationTimeSettings. The constructor builds three groups and collects their grids
 * and first-column labels in two lists. alignColumns() walks those lists to give the separate
 * grids one common label width and one sign width; wrapLabels() switches it to a wrapping label
 * column. The constructor itself does not measure, so one of these two has to be called for the
 * first alignment; later theme and language changes repeat it.
 */
#include "Views/Horoscope/Dialogs/PlaceBlockLayout.h"

#include "Models/Settings/LocationTimeSettings.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

// The least width of the sign and direction column; alignColumns() widens it when a list needs
// more.
constexpr int signColumnWidth = 60;

// Keeps any fraction the field holds and counts an empty field as 0, unlike the zone, which is
// read through shownWhole().
double partOf(const NumericStepper* field) {
    const auto value = field->value();
    return value ? value->toDouble() : 0.0;
}

// The stored double as the decimal it reads as (no exponent: 'f' with the digits a double holds).
void setPart(NumericStepper* field, double value) {
    // Plain notation keeps very small or large values free of an exponent: 5.5 becomes
    // 5.500000000000000.
    QString text = QString::number(value, 'f', 15);
    // Text that does not parse falls back to the value cut to its whole part.
    field->setValue(Decimal::parse(text).value_or(Decimal(static_cast<long long>(value))));
}

// The sign covers hours and minutes together: minus, 5 and 30 give -5.5, not -4.5. The division is
// by 60.0 so the minutes are not lost to integer division. Empty fields count as 0.
double shownHours(const QComboBox* sign, const NumericStepper* hours, const NumericStepper* minutes) {
    const double value = hours->shownWhole().value_or(0) + minutes->shownWhole().value_or(0) / 60.0;
    return sign->currentIndex() == 1 ? -value : value;
}

} // namespace

// The controls are created with the given parent, while the groups are appended to rows from top
// to bottom. The public pointers are all set when this returns.
PlaceBlockLayout::PlaceBlockLayout(QWidget* parent, QVBoxLayout* rows, const char* placeHeadingKey) {
    // The place block's grids share the label and sign columns, so its boxes line up group to group.
    const auto placeGrid = [this](int rowSpacing) {
        QGridLayout* layout = DialogLayout::grid(8, rowSpacing);
        // Each grid is registered so alignColumns() can set its label column later; a grid left
        // out would keep the width of 120.
        m_grids << layout;
        layout->setColumnMinimumWidth(0, labelColumnWidth);
        layout->setColumnMinimumWidth(1, signColumnWidth);
        // Columns 2 to 4 hold the number fields and share the spare width equally.
        for (int column = 2; column < 5; ++column)
            layout->setColumnStretch(column, 1);
        return layout;
    };
    // Creates a first-column label and registers it for measuring. A label made without this would
    // neither widen the shared column nor follow it.
    const auto firstColumn = [this, parent](const char* key) {
        QLabel* text = DialogLayout::label(parent, key);
        m_firstColumnLabels << text;
        return text;
    };

    QVBoxLayout* where = DialogLayout::group(parent, rows, "BirthPlaceGroup", placeHeadingKey);
    // This grid has no sign column: the country and place boxes fill everything right of the
    // labels. It is still registered, so its label column matches the other groups.
    auto* names = DialogLayout::grid(8, 6);
    m_grids << names;
    names->setColumnMinimumWidth(0, labelColumnWidth);
    names->setColumnStretch(1, 1);
    names->addWidget(firstColumn("NvString.Field.Country"), 0, 0);
    country = new QComboBox(parent);
    country->setObjectName(QStringLiteral("CmbCountry"));
    names->addWidget(country, 0, 1);
    names->addWidget(firstColumn("NvString.Field.Place"), 1, 0);
    place = new QLineEdit(parent);
    place->setObjectName(QStringLiteral("TxtPlace"));
    // Suggestions are the places whose name contains the typed text, whatever its case.
    auto* suggestions = new QCompleter(place);
    suggestions->setCaseSensitivity(Qt::CaseInsensitive);
    suggestions->setFilterMode(Qt::MatchContains);
    place->setCompleter(suggestions);
    names->addWidget(place, 1, 1);
    where->addLayout(names);

    QVBoxLayout* coordinates =
        DialogLayout::group(parent, rows, "CoordinatesGroup", "NvString.Section.Coordinates");
    QGridLayout* degrees = placeGrid(4);
    // The headings stand over the number fields in columns 2 to 4; the direction column has none.
    degrees->addWidget(DialogLayout::columnHeading(parent, "NvString.Field.DegreesShort"), 0, 2);
    degrees->addWidget(DialogLayout::columnHeading(parent, "NvString.Field.MinutesShort"), 0, 3);
    degrees->addWidget(DialogLayout::columnHeading(parent, "NvString.Field.SecondsShort"), 0, 4);
    // One row: its label, then its sign or direction list and its fields, left to right.
    const auto placeRow = [&firstColumn](QGridLayout* layout, int row, const char* key,
                                         std::initializer_list<QWidget*> boxes) {
        // The label takes column 0 and the boxes follow from column 1. The zone rows pass three
        // boxes, so their column 4 stays empty but still takes its share of the width, which keeps
        // hours under degrees.
        layout->addWidget(firstColumn(key), row, 0);
        int column = 1;
        for (QWidget* box : boxes)
            layout->addWidget(box, row, column++);
    };
    // The order of the two words is a rule: index 1 is read and shown as south, and below as west.
    latitudeDirection =
        DialogLayout::localizedChoice(parent, "CmbLatDir", "NvString.Common.North", "NvString.Common.South");
    latitudeDegrees = DialogLayout::stepper(parent, "NumLatDeg", 0, 90);
    latitudeMinutes = DialogLayout::stepper(parent, "NumLatMin", 0, 59);
    latitudeSeconds = DialogLayout::stepper(parent, "NumLatSec", 0, 59);
    placeRow(degrees, 1, "NvString.Field.Latitude",
             {latitudeDirection, latitudeDegrees, latitudeMinutes, latitudeSeconds});
    longitudeDirection =
        DialogLayout::localizedChoice(parent, "CmbLonDir", "NvString.Common.East", "NvString.Common.West");
    longitudeDegrees = DialogLayout::stepper(parent, "NumLonDeg", 0, 180);
    longitudeMinutes = DialogLayout::stepper(parent, "NumLonMin", 0, 59);
    longitudeSeconds = DialogLayout::stepper(parent, "NumLonSec", 0, 59);
    placeRow(degrees, 2, "NvString.Field.Longitude",
             {longitudeDirection, longitudeDegrees, longitudeMinutes, longitudeSeconds});
    coordinates->addLayout(degrees);

    QVBoxLayout* zone = DialogLayout::group(parent, rows, "TimeZoneGroup", "NvString.Section.TimeZone");
    QGridLayout* offsets = placeGrid(6);
    // Minus must stay at index 1, which shownHours() and the settings conversion test for.
    zoneSign = DialogLayout::choice(parent, "CmbTzSign", "+", "-");
    zoneHours = DialogLayout::stepper(parent, "NumTzHour", 0, 14);
    zoneMinutes = DialogLayout::stepper(parent, "NumTzMin", 0, 59);
    placeRow(offsets, 0, "NvString.Field.TimeZoneOffset", {zoneSign, zoneHours, zoneMinutes});
    daylightSavingSign = DialogLayout::choice(parent, "CmbDsSign", "+", "-");
    daylightSavingHours = DialogLayout::stepper(parent, "NumDsHour", 0, 23);
    daylightSavingMinutes = DialogLayout::stepper(parent, "NumDsMin", 0, 59);
    placeRow(offsets, 1, "NvString.Field.DaylightSaving",
             {daylightSavingSign, daylightSavingHours, daylightSavingMinutes});
    zone->addLayout(offsets);
    // Coordinates and zone are separate grids: the same least width keeps their columns in line.
    int fieldWidth = 0;
    // The widest size hint among the fields of both grids becomes the least width of columns 2 to
    // 4.
    for (NumericStepper* field :
         {latitudeDegrees, latitudeMinutes, latitudeSeconds, longitudeDegrees, longitudeMinutes,
          longitudeSeconds, zoneHours, zoneMinutes, daylightSavingHours, daylightSavingMinutes})
        fieldWidth = std::max(fieldWidth, field->sizeHint().width());
    for (QGridLayout* layout : {degrees, offsets})
        for (int column = 2; column < 5; ++column)
            layout->setColumnMinimumWidth(column, fieldWidth);
    // The direction and sign lists share one fixed width: measured again for another language's words
    // or text size, once the lists and the style have taken them.
    const auto realign = [this] { alignColumns(); };
    // The direction list is the context object, as this class is not a QObject: the connection
    // ends when the list is destroyed. The lambda holds a bare this, so this object must exist
    // whenever a queued call can still arrive.
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, latitudeDirection, realign,
                     Qt::QueuedConnection);
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, latitudeDirection,
                     realign, Qt::QueuedConnection);
}

// Measures from the constants anew on each run, so a change to shorter words can narrow the
// columns again. Without a wrap width, the widest label decides, with 120 as the least.
void PlaceBlockLayout::alignColumns() {
    // A longer label widens its own group only; the widest sets the column for every group instead.
    int labelWidth = labelColumnWidth;
    for (QLabel* text : std::as_const(m_firstColumnLabels))
        labelWidth = std::max(labelWidth, text->sizeHint().width());
    // A label wraps between its words only: a word wider than the wrap width (a large text size, or a
    // longer language) widens the column instead of being cut.
    if (m_wrapWidth > 0) {
        // Replaces the widest-label measure, so a long label wraps. With a wrap width of 100 and a
        // longest word of 130, the column becomes 130.
        labelWidth = m_wrapWidth;
        for (QLabel* text : std::as_const(m_firstColumnLabels)) {
            // Polishing gives the label its style's font first; otherwise the words could be
            // measured in another one.
            text->ensurePolished();
            const QFontMetrics metrics(text->font());
            for (const QString& word :
                 text->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                labelWidth = std::max(labelWidth, metrics.horizontalAdvance(word) + 2 * text->margin());
        }
    }
    m_labelWidth = labelWidth;
    // A fixed width forces a long label to wrap; without wrapping a least width is enough.
    for (QLabel* text : std::as_const(m_firstColumnLabels))
        if (m_wrapWidth > 0)
            text->setFixedWidth(labelWidth);
        else
            text->setMinimumWidth(labelWidth);
    for (QGridLayout* grid : std::as_const(m_grids))
        grid->setColumnMinimumWidth(0, labelWidth);
    int signWidth = signColumnWidth;
    const QList<QComboBox*> signs{latitudeDirection, longitudeDirection, zoneSign, daylightSavingSign};
    for (QComboBox* box : signs) {
        // In the font the style gives it, which a box not yet shown has not taken.
        box->ensurePolished();
        signWidth = std::max(signWidth, box->sizeHint().width());
    }
    // Set only after all four lists are measured, so each gets the width of the widest.
    for (QComboBox* box : signs)
        box->setFixedWidth(signWidth);
}

// The width is stored before aligning because alignColumns() picks its mode from it. Zero or less
// keeps the widest-label mode.
void PlaceBlockLayout::wrapLabels(int width) {
    m_wrapWidth = width;
    for (QLabel* text : std::as_const(m_firstColumnLabels))
        text->setWordWrap(true);
    alignColumns();
}

// Only the arc minutes are set here; the degrees, directions and zone are the defaults of a new
// LocationTimeSettings. The daylight-saving row is reset separately, as showCoordinatesAndZone()
// does not touch it.
void PlaceBlockLayout::showLayoutValues() {
    LocationTimeSettings shown;
    shown.tathKalaLatitudeMinutes = 55;
    shown.tathKalaLongitudeMinutes = 51;
    showCoordinatesAndZone(shown);
    daylightSavingSign->setCurrentIndex(0);
    setPart(daylightSavingHours, 0);
    setPart(daylightSavingMinutes, 0);
}

// A direction or sign other than 1 shows as index 0: north, east or plus.
void PlaceBlockLayout::showCoordinatesAndZone(const LocationTimeSettings& location) {
    latitudeDirection->setCurrentIndex(location.tathKalaLatitudeDirection == 1 ? 1 : 0);
    setPart(latitudeDegrees, location.tathKalaLatitudeDegrees);
    setPart(latitudeMinutes, location.tathKalaLatitudeMinutes);
    setPart(latitudeSeconds, location.tathKalaLatitudeSeconds);
    longitudeDirection->setCurrentIndex(location.tathKalaLongitudeDirection == 1 ? 1 : 0);
    setPart(longitudeDegrees, location.tathKalaLongitudeDegrees);
    setPart(longitudeMinutes, location.tathKalaLongitudeMinutes);
    setPart(longitudeSeconds, location.tathKalaLongitudeSeconds);
    zoneSign->setCurrentIndex(location.tathKalaTimeZoneSign == 1 ? 1 : 0);
    setPart(zoneHours, location.tathKalaTimeZoneHours);
    setPart(zoneMinutes, location.tathKalaTimeZoneMinutes);
}

// Coordinate parts keep their fractions, so 12.5 seconds is written as 12.5. The zone takes the
// whole numbers on screen and leaves out daylight saving, which shownTotalZoneHours() adds.
void PlaceBlockLayout::readCoordinatesAndZone(LocationTimeSettings& location) const {
    location.tathKalaLatitudeDirection = latitudeDirection->currentIndex() == 1 ? 1 : 0;
    location.tathKalaLatitudeDegrees = partOf(latitudeDegrees);
    location.tathKalaLatitudeMinutes = partOf(latitudeMinutes);
    location.tathKalaLatitudeSeconds = partOf(latitudeSeconds);
    location.tathKalaLongitudeDirection = longitudeDirection->currentIndex() == 1 ? 1 : 0;
    location.tathKalaLongitudeDegrees = partOf(longitudeDegrees);
    location.tathKalaLongitudeMinutes = partOf(longitudeMinutes);
    location.tathKalaLongitudeSeconds = partOf(longitudeSeconds);
    location.tathKalaTimeZoneSign = zoneSign->currentIndex() == 1 ? 1 : 0;
    location.tathKalaTimeZoneHours = zoneHours->shownWhole().value_or(0);
    location.tathKalaTimeZoneMinutes = zoneMinutes->shownWhole().value_or(0);
}

// Each row applies its own sign before the sum: +5:30 with +1:00 gives 6.5, and -3:30 with +1:00
// gives -2.5.
double PlaceBlockLayout::shownTotalZoneHours() const {
    return shownHours(zoneSign, zoneHours, zoneMinutes) +
           shownHours(daylightSavingSign, daylightSavingHours, daylightSavingMinutes);
}

} // namespace nv::ui
