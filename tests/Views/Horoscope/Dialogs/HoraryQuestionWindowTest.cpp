/*
 * Drives the horary question dialog through its real controls and checks what reaches the view
 * model. initTestCase() builds a three-place database that the cases share, and open() pairs a
 * fresh view model with a dialog already on screen. A case then works the form with edit(), reads
 * it back with shown(), clicks a button and compares entered(). Place and zone rows reach the view
 * model on Cast, while the question time, the number and the check box reach it at once. The final
 * case measures the layout, and for that it changes language and text scale for the whole
 * application, so it has to put them back.
 */
#include "NvTest.h"

#include "../../../Services/Geo/GeoTestSupport.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Geo/GeoNamesService.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Kp/HoraryQuestionViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>

using namespace nv;
using nv::ui::DateTimeEditorWindow;
using nv::ui::HoraryQuestionViewModel;
using nv::ui::HoraryQuestionWindow;
using nv::ui::NumericStepper;

namespace {

// Sri Lanka's first place is Ampara; Paris keeps summer time from the last Sunday of March 2024.
const QStringList horaryPlacesSql = {
    QStringLiteral("CREATE TABLE countries (iso TEXT, name TEXT)"),
    QStringLiteral("INSERT INTO countries VALUES ('LK','Sri Lanka'),('FR','France')"),
    QStringLiteral("CREATE TABLE geonames (featureid INTEGER, name TEXT, latitude REAL, longitude REAL, "
                   "country_code TEXT, timezone TEXT)"),
    QStringLiteral("INSERT INTO geonames VALUES (1,'Ampara',7.3,81.67,'LK','Asia/Colombo'),"
                   "(2,'Colombo',6.93194,79.84778,'LK','Asia/Colombo'),"
                   "(3,'Paris',48.85341,2.3488,'FR','Europe/Paris')"),
    QStringLiteral("CREATE TABLE zone (zone_id INTEGER, zone_name TEXT, offset REAL)"),
    QStringLiteral("INSERT INTO zone VALUES (1,'Asia/Colombo',5.5),(2,'Europe/Paris',1.0)"),
    QStringLiteral(
        "CREATE TABLE timezone (zone_id INTEGER, time_start INTEGER, gmt_offset INTEGER, dst INTEGER)"),
    QStringLiteral("INSERT INTO timezone VALUES (1,-99999999999,19800,0),(2,-99999999999,3600,0),"
                   "(2,1711846800,7200,1),(2,1729990800,3600,0)"),
};

// In July the sample database has Paris on summer time, so its zone splits into 1:00 and 1:00. The
// clock moment lies in another year, so a Now that took effect can't be mistaken for the time the
// dialog opened with.
const DateTime horaryFirstOfJuly = *DateTime::fromParts(2024, 7, 1, 12, 0, 0);
const DateTime clockMoment = *DateTime::fromParts(2025, 1, 15, 8, 30, 0);

// A place the sample database lacks, far enough from its three entries to match none. The zone
// stays at the defaults of LocationTimeSettings, which the cases below see as +5:30.
LocationTimeSettings kandy() {
    LocationTimeSettings place;
    place.placeName = QStringLiteral("Kandy");
    place.tathKalaLatitudeDegrees = 7;
    place.tathKalaLatitudeMinutes = 17;
    place.tathKalaLatitudeSeconds = 30;
    place.tathKalaLongitudeDegrees = 80;
    place.tathKalaLongitudeMinutes = 38;
    place.tathKalaLongitudeSeconds = 0;
    return place;
}

// The order is a contract: positions 0 to 3 are latitude, 4 to 7 longitude, 8 to 10 the zone and
// 11 to 13 daylight saving. Expected rows are written in it, and mid(8) or mid(8, 3) cuts out the
// zone part, so moving a name here shifts them.
const char* const horaryRowNames[] = {"CmbLatDir", "NumLatDeg", "NumLatMin", "NumLatSec", "CmbLonDir",
                                      "NumLonDeg", "NumLonMin", "NumLonSec", "CmbTzSign", "NumTzHour",
                                      "NumTzMin",  "CmbDsSign", "NumDsHour", "NumDsMin"};

/// The fourteen coordinate and zone controls as shown.
QList<int> shown(const QDialog& dialog) {
    QList<int> values;
    // A name found as a list gives its index, otherwise the stepper of that name gives its whole
    // number. A field that holds none gives -1, which no expected row contains, so it fails the
    // comparison instead of passing as 0.
    for (const char* name : horaryRowNames) {
        if (auto* list = dialog.findChild<QComboBox*>(QLatin1String(name)))
            values << list->currentIndex();
        else
            values << dialog.findChild<NumericStepper*>(QLatin1String(name))->shownWhole().value_or(-1);
    }
    return values;
}

/// The eleven place fields of the view model, the zone parts as given.
QList<double> entered(const HoraryQuestionViewModel& vm) {
    // Same order as the first eleven names in horaryRowNames, so mid(8) starts at the zone here
    // too. Daylight saving has no entry of its own because the cast zone already includes it.
    return {double(vm.latitudeDirection()),
            vm.latitudeDegrees(),
            vm.latitudeMinutes(),
            vm.latitudeSeconds(),
            double(vm.longitudeDirection()),
            vm.longitudeDegrees(),
            vm.longitudeMinutes(),
            vm.longitudeSeconds(),
            double(vm.timeZoneSign()),
            double(vm.timeZoneHours()),
            double(vm.timeZoneMinutes())};
}

/// "Country=FR" chooses a country, "Place=Paris" picks a suggestion, "Name=value" sets a list or types
/// into a field (committed with Enter).
void edit(QDialog& dialog, const QStringList& steps) {
    // Steps run in the order given, and picking a place refills the coordinate and zone rows, so a
    // number meant to override them has to come later in the list.
    for (const QString& step : steps) {
        const QString name = step.section(u'=', 0, 0);
        const QString value = step.section(u'=', 1);
        if (name == QLatin1String("Country")) {
            auto* country = dialog.findChild<QComboBox*>(QStringLiteral("CmbCountry"));
            // findData gives -1 for a code the list lacks, which clears the selection instead of
            // choosing a wrong country.
            country->setCurrentIndex(country->findData(value));
        } else if (name == QLatin1String("Place")) {
            auto* place = dialog.findChild<QLineEdit*>(QStringLiteral("TxtPlace"));
            place->setText(value);
            // Setting the text from code opens no popup, so the completer's signal is raised by
            // hand to stand for the user picking the suggestion.
            emit place->completer()->activated(value);
        } else if (auto* list = dialog.findChild<QComboBox*>(name)) {
            list->setCurrentIndex(value.toInt());
        } else {
            auto* field = dialog.findChild<NumericStepper*>(name);
            // A failed check leaves this helper but not the test that called it; the case is
            // marked failed and its later lines still run.
            QVERIFY2(field, qPrintable(name));
            field->textBox()->setText(value);
            QTest::keyClick(field->textBox(), Qt::Key_Return);
        }
    }
}

// Takes a plain QWidget so that it serves the time editor as well as the dialog. The search covers
// nested children and gives null when no button has the name.
QPushButton* button(const QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// The horary question dialog over a small places database, the question asked on 1 July 2024.
class HoraryQuestionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GeoNamesService> m_places;

    // Members are destroyed in reverse order, so the dialog goes before the view model it was
    // given as a bare pointer. Swapping the two lines would leave the dialog holding a dead
    // pointer during its own destruction.
    struct Opened {
        std::unique_ptr<HoraryQuestionViewModel> vm;
        std::unique_ptr<HoraryQuestionWindow> dialog;
    };

    // QDialog::open returns at once, where exec would block until the dialog closed, so the test
    // can go on to click. The view model is attached first, so the dialog is filled by the time it
    // appears.
    Opened open(const LocationTimeSettings& place, QWidget* over = nullptr,
                const DateTime& asked = horaryFirstOfJuly) {
        Opened opened;
        // The clock is passed in so that Now gives clockMoment instead of the real time.
        opened.vm = std::make_unique<HoraryQuestionViewModel>(7, asked, place, [] { return clockMoment; });
        opened.dialog = std::make_unique<HoraryQuestionWindow>(over, m_places.get());
        opened.dialog->setViewModel(opened.vm.get());
        opened.dialog->open();
        return opened;
    }

private slots:
    // Runs once before the cases. A database left by an earlier run is removed first, because
    // CREATE TABLE fails on a table that exists, and the service is created after the tables are
    // filled.
    void initTestCase() {
        const QString path = QDir(test::scratchFolder()).filePath(QStringLiteral("horary-places.db"));
        QFile::remove(path);
        QVERIFY(test::runSql(path, horaryPlacesSql));
        m_places = std::make_unique<GeoNamesService>(path);
        LocalizationService::apply(QStringLiteral("en"));
        HoroscopeSettingsStore::resetCache();
    }

    // A row gives the edits, the fourteen controls expected after them and the eleven values
    // expected in the view model after Cast. The two zones differ where daylight saving is not
    // zero, because Cast folds it in.
    void castsTheZoneShown_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<double>>("cast");

        const QList<double> kandyCast{0, 7, 17, 30, 0, 80, 38, 0, 0, 5, 30};
        QTest::newRow("untouched: the view model's place as given")
            << QStringList() << QList<int>{0, 7, 17, 30, 0, 80, 38, 0, 0, 5, 30, 0, 0, 0} << kandyCast;
        // 48.85341 is 48 degrees and 51.2046 minutes, and 0.2046 of a minute is 12.3 seconds,
        // shown as 12. 2.3488 comes to 2 20 55.7, shown as 56, so seconds are rounded and not cut
        // off. The database's 7200 seconds with the summer flag appear as 1:00 plus 1:00 and are
        // cast as 2:00.
        QTest::newRow("Paris in July: +1:00 and daylight saving +1:00 cast +2:00")
            << QStringList{"Country=FR", "Place=Paris"}
            << QList<int>{0, 48, 51, 12, 0, 2, 20, 56, 0, 1, 0, 0, 1, 0}
            << QList<double>{0, 48, 51, 12, 0, 2, 20, 56, 0, 2, 0};
        // In minutes, -210 + 60 = -150, hence sign 1 with 2 and 30. The sum has to be signed:
        // adding the bare hours would give 4 30.
        QTest::newRow("zone - 3 30 with daylight saving + 1 0 casts - 2 30")
            << QStringList{"CmbTzSign=1", "NumTzHour=3", "NumTzMin=30", "NumDsHour=1"}
            << QList<int>{0, 7, 17, 30, 0, 80, 38, 0, 1, 3, 30, 0, 1, 0}
            << QList<double>{0, 7, 17, 30, 0, 80, 38, 0, 1, 2, 30};
        // The field rounds 29.6 to 30, and Cast has to use the 30 on screen, not the typed
        // fraction.
        QTest::newRow("zone minutes typed as 29.6 cast as shown, 30")
            << QStringList{"NumTzMin=29.6"} << QList<int>{0, 7, 17, 30, 0, 80, 38, 0, 0, 5, 30, 0, 0, 0}
            << kandyCast;
    }
    // Compares the form before Cast and the view model after it, so a failure tells a wrong
    // display from a wrong conversion.
    void castsTheZoneShown() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, rows);
        QFETCH(QList<double>, cast);
        Opened opened = open(kandy());
        HoraryQuestionWindow& dialog = *opened.dialog;
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("CmbCountry"))->currentData().toString(),
                 QStringLiteral("LK"));
        // No listed place is at Kandy's coordinates: the box names none rather than the list's first.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("TxtPlace"))->text(), QString());
        edit(dialog, steps);
        QCOMPARE(shown(dialog), rows);

        // The spy starts after the edits, so the one signal it must count comes from the click.
        QSignalSpy finished(&dialog, &QDialog::finished);
        button(dialog, "CastButton")->click();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
        QCOMPARE(entered(*opened.vm), cast);
        // The base place's own members stay.
        QCOMPARE(opened.vm->toLocation().placeName, std::optional<QString>(QStringLiteral("Kandy")));
    }

    void thePlaceBoxNamesThePlaceShown_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<double>>("position"); // degrees, minutes, seconds of latitude, then longitude
        QTest::addColumn<QString>("named");
        // Colombo's 6.93194 and 79.84778 come to 6 55 55 and 79 50 52 in whole seconds, so the
        // entry must be recognised in spite of that rounding. No name is given, so the position
        // alone decides.
        QTest::newRow("a listed place at those coordinates")
            << "" << QList<double>{6, 55, 55, 79, 50, 52} << "Colombo";
        // 6 54 0 is 6.9 degrees, about 0.03 from the entry's latitude, and 79 52 0 is about 0.02
        // off in longitude; that is near enough for the stored name to stand.
        QTest::newRow("a stored place keeps its name over rounded coordinates")
            << "Colombo" << QList<double>{6, 54, 0, 79, 52, 0} << "Colombo";
        // 7 18 0 and 81 40 12 are Ampara's 7.3 and 81.67, while Colombo lies almost two degrees of
        // longitude away, so the position overrules the name.
        QTest::newRow("a stale name far from the coordinates gives way to the place there")
            << "Colombo" << QList<double>{7, 18, 0, 81, 40, 12} << "Ampara";
        // Ampara's latitude nearly agrees, but its longitude is about one degree off (81.67
        // against 80.63), so neither name nor position gives a match.
        QTest::newRow("no listed place there leaves the box empty")
            << "Ampara" << QList<double>{7, 17, 30, 80, 38, 0} << "";
    }
    void thePlaceBoxNamesThePlaceShown() {
        QFETCH(QString, name);
        QFETCH(QList<double>, position);
        QFETCH(QString, named);
        // Starting from Kandy keeps the default zone, so the rows differ in name and position
        // alone.
        LocationTimeSettings place = kandy();
        place.placeName = name;
        place.tathKalaLatitudeDegrees = position[0];
        place.tathKalaLatitudeMinutes = position[1];
        place.tathKalaLatitudeSeconds = position[2];
        place.tathKalaLongitudeDegrees = position[3];
        place.tathKalaLongitudeMinutes = position[4];
        place.tathKalaLongitudeSeconds = position[5];
        Opened opened = open(place);
        QCOMPARE(opened.dialog->findChild<QLineEdit*>(QStringLiteral("TxtPlace"))->text(), named);
        // Naming the place changes nothing that is cast.
        const QList<double> before = entered(*opened.vm);
        button(*opened.dialog, "CastButton")->click();
        // The positions are whole numbers, so passing through the rounding fields and back on Cast
        // must give the very same values.
        QCOMPARE(entered(*opened.vm), before);
    }

    // The view model holds one total zone, so the form can't tell how much of a stored 2:00 is
    // daylight saving. It puts it all in the zone row and leaves the daylight row at 0 0; 2:00 +
    // 0:00 then casts 2:00 again, with no hour counted twice.
    void aTotalZoneOpensWithoutDaylightSavingAndCastsTheSame() {
        LocationTimeSettings paris = kandy();
        paris.tathKalaTimeZoneHours = 2;
        paris.tathKalaTimeZoneMinutes = 0;
        Opened opened = open(paris);
        QCOMPARE(shown(*opened.dialog).mid(8), (QList<int>{0, 2, 0, 0, 0, 0}));
        button(*opened.dialog, "CastButton")->click();
        QCOMPARE(entered(*opened.vm).mid(8), (QList<double>{0, 2, 0}));
    }

    void cancelAfterChoosingAPlaceKeepsTheViewModelsPlace_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the frame's close") << "close";
    }
    // The view model is read before the edits and again after the dialog closes. The check in
    // between proves that Paris reached the controls, since an unchanged view model would mean
    // nothing if the edits had failed.
    void cancelAfterChoosingAPlaceKeepsTheViewModelsPlace() {
        QFETCH(QString, how);
        Opened opened = open(kandy());
        HoraryQuestionWindow& dialog = *opened.dialog;
        const QList<double> before = entered(*opened.vm);
        edit(dialog, {"Country=FR", "Place=Paris"});
        QCOMPARE(shown(dialog), (QList<int>{0, 48, 51, 12, 0, 2, 20, 56, 0, 1, 0, 0, 1, 0}));

        QSignalSpy finished(&dialog, &QDialog::finished);
        // QDialog turns Escape and the closing of a visible dialog into reject(), so both must
        // arrive as one Rejected, the same as the button.
        if (how == QLatin1String("cancel"))
            button(dialog, "CancelButton")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        QCOMPARE(entered(*opened.vm), before);
    }

    // Return goes to the dialog itself here, not to a number field as in edit(), where the same
    // key commits the typed text.
    void enterCasts() {
        Opened opened = open(kandy());
        QSignalSpy finished(opened.dialog.get(), &QDialog::finished);
        QTest::keyClick(opened.dialog.get(), Qt::Key_Return);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    }

    void theTimeEditorRecomputesTheZoneOnlyOnOk_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    // Types 9 zone hours first, because Kandy's 5:30 is also what the recomputation gives, and
    // without the 9 a change could not be seen. The editor's year then moves from 2024 to 2023
    // before the button under test closes it.
    void theTimeEditorRecomputesTheZoneOnlyOnOk() {
        QFETCH(bool, ok);
        Opened opened = open(kandy());
        HoraryQuestionWindow& dialog = *opened.dialog;
        edit(dialog, {"NumTzHour=9"});
        auto* text = dialog.findChild<QLabel*>(QStringLiteral("QuestionTimeText"));
        const QString before = text->text();
        QCOMPARE(before, LocalizedDateFormatter::formatDateTime(horaryFirstOfJuly));

        button(dialog, "QuestionTimeButton")->click();
        auto* editor = dialog.findChild<DateTimeEditorWindow*>();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        editor->viewModel()->setYear(Decimal(2023LL));
        button(*editor, ok ? "OkButton" : "CancelButton")->click();

        const DateTime expected = ok ? *DateTime::fromParts(2023, 7, 1, 12, 0, 0) : horaryFirstOfJuly;
        // No Cast is clicked: OK in the editor writes the time to the view model at once, and the
        // label follows.
        QCOMPARE(opened.vm->questionTime(), expected);
        QCOMPARE(text->text(), LocalizedDateFormatter::formatDateTime(expected));
        // Ampara's zone at the new moment replaces the typed 9 hours; Cancel leaves it.
        QCOMPARE(shown(dialog).mid(8, 3), ok ? (QList<int>{0, 5, 30}) : (QList<int>{0, 9, 30}));
    }

    // Unlike OK in the time editor, Now moves the question time without recomputing the zone, so
    // the typed 9 hours stay.
    void nowLeavesTheZone() {
        Opened opened = open(kandy());
        HoraryQuestionWindow& dialog = *opened.dialog;
        edit(dialog, {"NumTzHour=9"});
        button(dialog, "NowButton")->click();
        QCOMPARE(opened.vm->questionTime(), clockMoment);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("QuestionTimeText"))->text(),
                 LocalizedDateFormatter::formatDateTime(clockMoment));
        QCOMPARE(shown(dialog).mid(8, 3), (QList<int>{0, 9, 30}));
    }

    // Builds the dialog by hand, since open() would attach a view model. The rows then show the
    // dialog's own starting place, 6 55 0 and 79 51 0 at +5:30, and Cast still closes it although
    // there is nothing to write to.
    void withoutAViewModelTheNumberHasTheFocusAndCastWritesNothing() {
        HoraryQuestionWindow dialog(nullptr, m_places.get());
        dialog.open();
        auto* number = dialog.findChild<NumericStepper*>(QStringLiteral("NumberInput"));
        QCOMPARE(dialog.focusWidget(), number->textBox());
        QCOMPARE(shown(dialog), (QList<int>{0, 6, 55, 0, 0, 79, 51, 0, 0, 5, 30, 0, 0, 0}));
        QSignalSpy finished(&dialog, &QDialog::finished);
        button(dialog, "CastButton")->click();
        QCOMPARE(finished.size(), 1);
        // 560 wide; the scroll area's frame may round it by a pixel.
        QVERIFY2(std::abs(dialog.width() - 560) <= 1, qPrintable(QString::number(dialog.width())));
    }

    // Both controls write straight through, with no Cast clicked. A typed 12.5 has to arrive as
    // the whole number 12, not 13.
    void theNumberBoxAndTheCheckBoxEditTheViewModel() {
        Opened opened = open(kandy());
        HoraryQuestionWindow& dialog = *opened.dialog;
        edit(dialog, {"NumberInput=12.5"});
        QCOMPARE(opened.vm->horaryNumber(), 12);
        dialog.findChild<QCheckBox*>(QStringLiteral("UseAsCurrentLocation"))->click();
        QVERIFY(opened.vm->useAsCurrentLocation());
    }

    // With the program's fonts and theme, over a window as the program opens it, in either language and at
    // either end of the text sizes: 560 wide where the texts fit there, else as wide as they need within the
    // screen; every label whole (a wrapping one's every word), the question time too, and the boxes of the
    // three frames in one column.
    void theFramesFitAndLineUp_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::newRow("English") << "en" << 1.0;
        QTest::newRow("Sinhala") << "si-LK" << 1.0;
        QTest::newRow("English at 130 %") << "en" << 1.3;
        QTest::newRow("Sinhala at 130 %") << "si-LK" << 1.3;
    }
    // Fonts, theme, scale and language are applied before the dialog is built, so its first layout
    // already uses the sizes being measured.
    void theFramesFitAndLineUp() {
        QFETCH(QString, language);
        QFETCH(double, scale);
        AppFonts::registerBundled();
        QApplication::setFont(AppFonts::font(AppFonts::uiFamily));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), scale);
        LocalizationService::apply(language);
        // A failed check returns early, and the guard puts language and scale back on that path
        // too, so later tests see English at normal size.
        const auto restore = qScopeGuard([] {
            LocalizationService::apply(QStringLiteral("en"));
            ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        });
        // Declared before the dialog and so destroyed after it: a parent that went first would
        // delete a child the unique_ptr still owns.
        QWidget window;
        window.resize(1180, 760);
        window.show();
        // A long month and wide digits.
        Opened opened = open(kandy(), &window, *DateTime::fromParts(2024, 9, 28, 20, 58, 58));
        HoraryQuestionWindow& dialog = *opened.dialog;
        // Lets pending layout and resize events run before anything is measured.
        QCoreApplication::processEvents();
        const QString measures = QStringLiteral("window %1 wide").arg(dialog.width());
        // At normal size the dialog must keep 560 within a pixel. At 1.3 longer texts may widen
        // it, so this tests just the lower bound, and the screen's width sets the upper one.
        if (scale == 1.0)
            QVERIFY2(std::abs(dialog.width() - 560) <= 1, qPrintable(measures));
        else
            QVERIFY2(dialog.width() >= 559, qPrintable(measures));
        QVERIFY2(dialog.frameGeometry().width() <= dialog.screen()->availableGeometry().width(),
                 qPrintable(measures));
        // Each text whole: a wrapping label's every word within its width, the others on their one line.
        const auto labelOf = [&dialog](const QString& text) -> QLabel* {
            // The first label whose text matches is taken. Null means that no label shows the
            // string, and the check in the loop below then names the key.
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (label->text() == text)
                    return label;
            return nullptr;
        };
        QList<QLabel*> whole{dialog.findChild<QLabel*>(QStringLiteral("QuestionTimeText"))};
        for (const char* key :
             {"NvString.Kp.Horary.Number", "NvString.Kp.Horary.QuestionTime", "NvString.Field.Latitude",
              "NvString.Field.Longitude", "NvString.Field.TimeZoneOffset", "NvString.Field.DaylightSaving"}) {
            QLabel* label = labelOf(LocalizationService::getString(QLatin1String(key)));
            QVERIFY2(label, key);
            whole << label;
        }
        // A wrapping label breaks at spaces, so its widest word sets the width it needs; other
        // labels count as one piece. A piece 70 px wide in a 64 px label would fail, and the
        // message gives both numbers.
        for (const QLabel* label : std::as_const(whole)) {
            const QStringList parts =
                label->wordWrap() ? label->text().split(u' ') : QStringList{label->text()};
            for (const QString& part : parts)
                QVERIFY2(label->fontMetrics().horizontalAdvance(part) <= label->contentsRect().width(),
                         qPrintable(QStringLiteral("%1: %2 px of %3, %4")
                                        .arg(part)
                                        .arg(label->contentsRect().width())
                                        .arg(label->fontMetrics().horizontalAdvance(part))
                                        .arg(measures)));
        }
        // The controls sit in different frames and x() is relative to the parent, so positions are
        // mapped to the dialog before they are compared.
        const auto left = [&dialog](const char* name) {
            return dialog.findChild<QWidget*>(QLatin1String(name))->mapTo(&dialog, QPoint(0, 0)).x();
        };
        QCOMPARE(left("CmbLatDir"), left("CmbCountry"));
        QCOMPARE(left("CmbTzSign"), left("CmbCountry"));

        // The caption is a label apart from the check box, so a click on it has to be passed on to
        // set the flag.
        auto* caption = dialog.findChild<QLabel*>(QStringLiteral("UseAsCurrentLocationText"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QVERIFY(opened.vm->useAsCurrentLocation());
    }
};

NV_TEST_CLASS(HoraryQuestionWindowTest)
#include "HoraryQuestionWindowTest.moc"
