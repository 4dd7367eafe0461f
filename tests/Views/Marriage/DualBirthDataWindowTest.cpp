/*
 * Builds the dual birth-data dialog over a small scratch places database, works its controls by
 * object name, and checks both what it shows and what it hands back after OK. The database and its
 * service are set up once and borrowed by each Form, which finds the child controls and fills or
 * reads them. Tests that load or save a file put a PickerScope in place first, so that its log
 * supplies the chosen path and records the suggested names. Stored settings outlive a single test,
 * so the cleanup step writes the correction flag back.
 */
#include "NvTest.h"
#include "PickerSpy.h"

#include "../../Services/Geo/GeoTestSupport.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Geo/GeoNamesService.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Marriage/Dialogs/DualBirthDataWindow.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::DualBirthDataWindow;
using nv::ui::NumericStepper;

namespace {

// Sri Lanka with a place that sorts before Colombo, so a column that showed the first place would say so.
const QStringList placesSql = {
    QStringLiteral("CREATE TABLE countries (iso TEXT, name TEXT)"),
    QStringLiteral("INSERT INTO countries VALUES ('LK','Sri Lanka'),('BR','Brazil')"),
    QStringLiteral("CREATE TABLE geonames (featureid INTEGER, name TEXT, latitude REAL, longitude REAL, "
                   "country_code TEXT, timezone TEXT)"),
    QStringLiteral("INSERT INTO geonames VALUES (1,'Ampara',7.3,81.67,'LK','Asia/Colombo'),"
                   "(2,'Colombo',6.93194,79.84778,'LK','Asia/Colombo'),"
                   "(3,'Recife',-8.05,-34.9,'BR','America/Recife')"),
    QStringLiteral("CREATE TABLE zone (zone_id INTEGER, zone_name TEXT, offset REAL)"),
    QStringLiteral("INSERT INTO zone VALUES (1,'Asia/Colombo',5.5),(2,'America/Recife',-3.0)"),
    QStringLiteral(
        "CREATE TABLE timezone (zone_id INTEGER, time_start INTEGER, gmt_offset INTEGER, dst INTEGER)"),
    QStringLiteral("INSERT INTO timezone VALUES (1,-99999999999,19800,0),(2,-99999999999,-10800,0)"),
};

using Parts = QList<int>;

// Saves a freshly constructed settings object with just this flag set, so other stored settings
// return to their defaults as well. The check is negated because save() gives back something that
// is false on success.
void useCorrection(bool on) {
    HoroscopeSettings settings;
    settings.calculation.timeZoneCorrection = on;
    QVERIFY(!HoroscopeSettingsStore().save(settings));
}

// Stops the whole run with qFatal when the write fails, because QVERIFY expands to a plain return
// and cannot stand in a function that returns a value. The QFile closes as it goes out of scope,
// so the bytes are on disk before the caller uses the path.
QString writeScratch(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Owns one dialog for the length of a test. The places service is passed on as a pointer, so it
// has to outlive the form.
struct Form {
    explicit Form(const IGeoNamesService& places, const std::optional<TathKalaCalculationRequest>& girl = {},
                  const std::optional<HoroscopeFileMetadata>& girlMetadata = {})
        : dialog(girl, girlMetadata, std::nullopt, std::nullopt, nullptr, &places) {}

    // Searches the whole child tree by object name and type. A control of another type under the
    // same name also counts as not found, and the run then stops with the name instead of going on
    // with a null pointer.
    template <class T> T* get(const QString& name) const {
        auto* child = dialog.findChild<T*>(name);
        if (!child)
            qFatal("no control %s", qPrintable(name));
        return child;
    }
    // "Num%Year" with "Girl" gives "NumGirlYear".
    static QString named(const char* pattern, const char* person) {
        return QString::fromLatin1(pattern).replace(QLatin1Char('%'), QLatin1String(person));
    }
    NumericStepper* field(const char* pattern, const char* person) const {
        return get<NumericStepper>(named(pattern, person));
    }
    QComboBox* box(const char* pattern, const char* person) const { return get<QComboBox>(named(pattern, person)); }
    // Dereferences the optional directly, so the field must be showing a whole number at this
    // point.
    int whole(const char* pattern, const char* person) const { return *field(pattern, person)->shownWhole(); }
    // Gives direction index, degrees, minutes and seconds, in that order. Index 0 is the positive
    // direction and 1 the negative one, so {0, 6, 54, 0} means +6.9 degrees.
    Parts dms(const char* person, const char* axis) const {
        const QString a = QLatin1String(axis);
        return {get<QComboBox>(QStringLiteral("Cmb%1%2Dir").arg(QLatin1String(person), a))->currentIndex(),
                *get<NumericStepper>(QStringLiteral("Num%1%2Deg").arg(QLatin1String(person), a))->shownWhole(),
                *get<NumericStepper>(QStringLiteral("Num%1%2Min").arg(QLatin1String(person), a))->shownWhole(),
                *get<NumericStepper>(QStringLiteral("Num%1%2Sec").arg(QLatin1String(person), a))->shownWhole()};
    }
    // Gives sign index, hours and minutes, with index 0 for plus and 1 for minus: {0, 5, 30} reads
    // as +5.5 hours.
    Parts zone(const char* person, const char* kind) const {
        const QString k = QLatin1String(kind);
        return {get<QComboBox>(QStringLiteral("Cmb%1%2Sign").arg(QLatin1String(person), k))->currentIndex(),
                *get<NumericStepper>(QStringLiteral("Num%1%2Hour").arg(QLatin1String(person), k))->shownWhole(),
                *get<NumericStepper>(QStringLiteral("Num%1%2Min").arg(QLatin1String(person), k))->shownWhole()};
    }
    // Goes through Decimal text rather than a double, so "12.7" reaches the field as written. The
    // text must parse, because the optional is dereferenced at once.
    void set(const char* pattern, const char* person, const QString& value) const {
        field(pattern, person)->setValue(*Decimal::parse(value));
    }
    // Fills three separate fields and does not check them as a date, which is what lets a test
    // enter 31 April.
    void setDate(const char* person, int year, int month, int day) const {
        set("Num%Year", person, QString::number(year));
        set("Num%Month", person, QString::number(month));
        set("Num%Day", person, QString::number(day));
    }
    // QPushButton::click() works without showing the dialog, but does nothing on a disabled
    // button.
    void click(const char* name) const { get<QPushButton>(QLatin1String(name))->click(); }

    DualBirthDataWindow dialog;
};

} // namespace

/// The dual birth-data dialog over a small places file.
class DualBirthDataWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GeoNamesService> m_places;

private slots:
    // Runs once, before the tests. The database must be filled before the service opens it, and
    // the language is set before a dialog exists because the expected texts are English.
    void initTestCase() {
        const QString path = QDir(scratchFolder()).filePath(QStringLiteral("places.db"));
        QVERIFY(runSql(path, placesSql));
        m_places = std::make_unique<GeoNamesService>(path);
        LocalizationService::apply(QStringLiteral("en"));
    }
    // Runs after each test and each data row, even one that failed half way, so a test that turned
    // the correction off does not affect the next.
    void cleanup() {
        CalculationBoundary::reset();
        useCorrection(true);
    }

    // The coordinates tell the stored place from the database row of the same name. The stored
    // latitude shows as 6°54'0", while the database's 6.93194 would show as 6°55'55".
    void withoutRequestsBothColumnsShowTheStoredPlace() {
        Form form(*m_places);
        for (const char* person : {"Girl", "Boy"}) {
            QCOMPARE(form.box("Cmb%Country", person)->currentData().toString(), QStringLiteral("LK"));
            QCOMPARE(form.get<QLineEdit>(Form::named("Txt%Place", person))->text(), QStringLiteral("Colombo"));
            QCOMPARE(form.dms(person, "Lat"), (Parts{0, 6, 54, 0}));
            // 52 minutes are 0.8667 of a degree, so this is about 79.8667 and not the 79.84778 of
            // the Colombo row.
            QCOMPARE(form.dms(person, "Lon"), (Parts{0, 79, 52, 0}));
            QCOMPARE(form.zone(person, "Tz"), (Parts{0, 5, 30}));
            QCOMPARE(form.zone(person, "Ds"), (Parts{0, 0, 0}));
        }
        // The two columns start from different years, 1990 and 1988, so a mix-up between them
        // would show here.
        QCOMPARE(form.dialog.tryGetDateTime(DualBirthDataWindow::Girl), DateTime::fromParts(1990, 1, 1, 12, 0, 0));
        QCOMPARE(form.dialog.tryGetDateTime(DualBirthDataWindow::Boy), DateTime::fromParts(1988, 1, 1, 12, 0, 0));

        form.click("OkButton");
        const auto result = form.dialog.result();
        QVERIFY(result);
        QCOMPARE(result->girlMetadata.placeE, std::optional<QString>(QStringLiteral("Colombo")));
        QCOMPARE(result->boyMetadata.placeE, std::optional<QString>(QStringLiteral("Colombo")));
        QCOMPARE(result->girlMetadata.userName, std::optional<QString>(QStringLiteral("Bride")));
        // Nothing was entered for the sex; it follows from the column.
        QVERIFY(!result->girlMetadata.isMale);
        QVERIFY(result->boyMetadata.isMale);
        // Checks that the fields are put together again: 6 + 54/60 = 6.9 degrees here, and 5 +
        // 30/60 = 5.5 hours on the next line.
        QCOMPARE(double(result->girlRequest.temporaryLatitude), 6.9);
        QCOMPARE(double(result->boyRequest.timeZoneDifference), 5.5);
        QVERIFY(result->girlRequest.isNatal);
        QCOMPARE(result->boyRequest.sunriseFlags, 0);
    }

    // The field rounds 12.7 to 13 for display. The request has to carry that 13 and not the 12
    // that cutting off the fraction would give.
    void theMomentSentIsTheMomentShown() {
        Form form(*m_places);
        form.set("Num%Hour", "Girl", QStringLiteral("12.7"));
        QCOMPARE(form.whole("Num%Hour", "Girl"), 13);
        form.click("OkButton");
        QVERIFY(form.dialog.result());
        QCOMPARE(form.dialog.result()->girlRequest.targetDateTime.time().hour(), 13);
    }

    // February appears in two years so that the leap rule itself is tested: day 29 is refused in
    // 2023 and accepted in 2024.
    void okWaitsForValidDates_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("year 0") << 0 << 1 << 1 << false;
        QTest::newRow("31 April") << 2023 << 4 << 31 << false;
        QTest::newRow("29 February 2023") << 2023 << 2 << 29 << false;
        QTest::newRow("29 February 2024") << 2024 << 2 << 29 << true;
    }
    void okWaitsForValidDates() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, accepted);
        PickerScope pickers;
        Form form(*m_places);
        form.setDate("Boy", year, month, day);
        form.click("SaveVrhmButton");
        // The picker log shows how far saving got. With an invalid date the dialog must stop
        // before it asks for a file name, so nothing is suggested.
        QCOMPARE(pickers.log.suggested.size(), accepted ? 1 : 0);
        form.click("OkButton");
        QCOMPARE(bool(form.dialog.result()), accepted);
    }

    void signsAndDirectionsReadAsTyped() {
        // Turned off before the dialog is built, so that the zone typed below is the one expected
        // in the request.
        useCorrection(false);
        Form form(*m_places);
        form.box("Cmb%TzSign", "Girl")->setCurrentIndex(1);
        form.set("Num%TzHour", "Girl", QStringLiteral("3"));
        form.set("Num%TzMin", "Girl", QStringLiteral("30"));
        form.box("Cmb%DsSign", "Girl")->setCurrentIndex(0);
        form.set("Num%DsHour", "Girl", QStringLiteral("1"));
        form.set("Num%DsMin", "Girl", QStringLiteral("0"));
        form.box("Cmb%LatDir", "Girl")->setCurrentIndex(1);
        form.set("Num%LatDeg", "Girl", QStringLiteral("33"));
        form.set("Num%LatMin", "Girl", QStringLiteral("52"));
        form.set("Num%LatSec", "Girl", QStringLiteral("0"));
        form.box("Cmb%LonDir", "Girl")->setCurrentIndex(1);
        form.set("Num%LonDeg", "Girl", QStringLiteral("0"));
        form.set("Num%LonMin", "Girl", QStringLiteral("7"));
        form.set("Num%LonSec", "Girl", QStringLiteral("30"));
        // Reads the column straight from its fields, without pressing OK. The first half of the
        // pair is the request.
        const auto girl = form.dialog.readData(DualBirthDataWindow::Girl);
        QVERIFY(girl);
        // Zone and daylight saving are added with their signs: -3:30 plus +1:00 gives -2.5 hours.
        QCOMPARE(double(girl->first.timeZoneDifference), -2.5);
        // 33 + 52/60 is 33.8667 only when rounded, hence the tolerance. South makes it negative,
        // so adding the positive number should leave almost zero.
        QVERIFY(qAbs(double(girl->first.temporaryLatitude) + 33.8667) < 1e-4);
        // 7'30" is 7.5/60 = 0.125 degrees. With 0 in the degrees field, the minus sign can come
        // from the direction box alone.
        QCOMPARE(double(girl->first.temporaryLongitude), -0.125);
    }

    // The file gives latitude 7.5 in both rows. Colombo is in the database and takes 6.93194 from
    // there, while Nowhere has no match and keeps 7.5.
    void aHoroscopeFileFillsOneColumn_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<double>("latitude");
        QTest::newRow("a known place takes the database's coordinates") << QStringLiteral("Colombo") << 6.93194;
        QTest::newRow("an unknown place keeps the file's") << QStringLiteral("Nowhere") << 7.5;
    }
    void aHoroscopeFileFillsOneColumn() {
        QFETCH(QString, place);
        QFETCH(double, latitude);
        PickerScope pickers;
        // The answer has to be in place before the load button is clicked, since the picker is
        // asked during that click.
        pickers.log.answer = writeScratch(
            QStringLiteral("kamal.vrhf"),
            "[Default]\nDate=2447893.0\nGMT=5.50\nLat=7.500000\nLon=80.000000\nUser=Kamal\nSex=True\n"
            "Country=Sri Lanka\nPlaceE=" + place.toUtf8() + "\n");
        Form form(*m_places);
        form.click("LoadGirlVrhf");
        QCOMPARE(form.get<QLineEdit>(QStringLiteral("TxtGirlName"))->text(), QStringLiteral("Kamal"));
        QCOMPARE(form.dialog.tryGetDateTime(DualBirthDataWindow::Girl), DateTime::fromParts(1990, 1, 1, 12, 0, 0));
        form.click("OkButton");
        QVERIFY(form.dialog.result());
        // The file says Sex=True, yet the column it is loaded into decides, so the girl's data
        // stays not male.
        QVERIFY(!form.dialog.result()->girlMetadata.isMale);
        // The tolerance leaves room for whole seconds: 6.93194 becomes 6°55'55", which is
        // 6.931944.
        QVERIFY(qAbs(double(form.dialog.result()->girlRequest.temporaryLatitude) - latitude) < 1e-4);
    }

    void saveVrhmSuggestsBothNames() {
        PickerScope pickers;
        Form form(*m_places);
        form.get<QLineEdit>(QStringLiteral("TxtGirlName"))->setText(QStringLiteral("Asha"));
        form.get<QLineEdit>(QStringLiteral("TxtBoyName"))->setText(QStringLiteral("Ravi"));
        form.click("SaveVrhmButton");
        QCOMPARE(pickers.log.suggested, QStringList{QStringLiteral("Asha_Ravi.vrhm")});
    }

    void aFileThatCannotBeReadIsShownAndChangesNothing() {
        PickerScope pickers;
        pickers.log.answer = scratchFolder(); // a folder: no file to read
        Form form(*m_places);
        form.click("OpenVrhmButton");
        // The box is looked up after click() has returned, so it must open without blocking and be
        // a child of the dialog.
        QVERIFY(form.dialog.findChild<QMessageBox*>(QStringLiteral("FileFailureMessage")));
        QCOMPARE(form.get<QLineEdit>(QStringLiteral("TxtGirlName"))->text(), QStringLiteral("Bride"));
        QCOMPARE(form.dialog.tryGetDateTime(DualBirthDataWindow::Girl), DateTime::fromParts(1990, 1, 1, 12, 0, 0));
    }

    // A QDialog normally turns Enter into a click on its default button and Escape into a reject.
    // This dialog must do neither, so that a key pressed while typing cannot close it.
    void enterPressesNoButton() {
        Form form(*m_places);
        form.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        // finished is emitted on accept and on reject alike, so one spy covers both ways of
        // closing.
        QSignalSpy finished(&form.dialog, &QDialog::finished);
        QLineEdit* name = form.get<QLineEdit>(QStringLiteral("TxtGirlName"));
        name->setFocus();
        // Return is sent to a line edit, which passes it up to its dialog; Enter is then sent to
        // the dialog directly.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(&form.dialog, Qt::Key_Enter);
        QTest::keyClick(&form.dialog, Qt::Key_Escape);
        QCOMPARE(finished.count(), 0);
        QVERIFY(form.dialog.isVisible());
    }
};

NV_TEST_CLASS(DualBirthDataWindowTest)
#include "DualBirthDataWindowTest.moc"
