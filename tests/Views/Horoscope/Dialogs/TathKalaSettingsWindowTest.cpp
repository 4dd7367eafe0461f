/*
 * Exercises the Tath Kala place dialog from its controls to its result, the settings file and the
 * messages sent. open() builds a dialog with a fixed clock, edit() works the form, shown() reads
 * it back, and Apply turns it into resultLocation(). With the make-default box ticked, Apply also
 * saves and announces the settings, and MessageSpy records the announcements in order. The cases
 * share one settings path and a cache in memory, so init() clears both before each case.
 */
#include "NvTest.h"

#include "../../../Services/Geo/GeoTestSupport.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Geo/GeoNamesService.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace nv;
using nv::ui::NumericStepper;
using nv::ui::TathKalaSettingsWindow;

namespace {

// Passed to the dialog as its clock. The date falls within British summer time, which the London
// row needs, and it fixes the refresh request compared in the make-default case.
DateTime firstOfJuly() {
    return *DateTime::fromParts(2024, 7, 1, 12, 0, 0);
}

// Gives an empty array when the file can't be opened, so a missing file looks like an empty one.
// The callers compare with non-empty text and fail on either.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folder first, since opening a file for writing does not. A short write counts
// as a failure and ends the run, because the cases depend on the exact bytes being there.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Positions 0 to 10 line up with storedParts(); the last three are the daylight-saving row, which
// has no stored counterpart.
const char* const rowNames[] = {"CmbLatDir", "NumLatDeg", "NumLatMin", "NumLatSec", "CmbLonDir",
                                "NumLonDeg", "NumLonMin", "NumLonSec", "CmbTzSign", "NumTzHour",
                                "NumTzMin",  "CmbDsSign", "NumDsHour", "NumDsMin"};

/// The fourteen coordinate and zone controls as shown: list indexes and the whole numbers in the fields.
QList<int> shown(const TathKalaSettingsWindow& dialog) {
    QList<int> values;
    // A field with no whole number to show gives -1, which no expected row contains.
    for (const char* name : rowNames) {
        if (auto* list = dialog.findChild<QComboBox*>(QLatin1String(name)))
            values << list->currentIndex();
        else
            values << dialog.findChild<NumericStepper*>(QLatin1String(name))->shownWhole().value_or(-1);
    }
    return values;
}

/// What a user does to the form: "Name=value" sets a list's index or types into a field (committed with
/// Enter), "Country=GB" chooses the country by its code and "Place=London" picks that name from the
/// place box's suggestions.
void edit(TathKalaSettingsWindow& dialog, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString name = step.section(u'=', 0, 0);
        const QString value = step.section(u'=', 1);
        if (name == QLatin1String("Country")) {
            auto* country = dialog.findChild<QComboBox*>(QStringLiteral("CmbCountry"));
            country->setCurrentIndex(country->findData(value));
        } else if (name == QLatin1String("Place")) {
            auto* place = dialog.findChild<QLineEdit*>(QStringLiteral("TxtPlace"));
            place->setText(value);
            // Text set from code doesn't make the completer announce a choice, so its signal is
            // raised here. The dialog then fills in the place's coordinates and zone.
            emit place->completer()->activated(value);
        } else if (auto* list = dialog.findChild<QComboBox*>(name)) {
            list->setCurrentIndex(value.toInt());
        } else {
            auto* field = dialog.findChild<NumericStepper*>(name);
            // A failure returns from edit() alone, so the calling case goes on with the remaining
            // steps undone.
            QVERIFY2(field, qPrintable(name));
            field->textBox()->setText(value);
            QTest::keyClick(field->textBox(), Qt::Key_Return);
        }
    }
}

// Direction and sign stand apart from the magnitudes: 33 52 0 south is 1, 33, 52, 0, with no
// negative number among the parts.
QList<double> storedParts(const LocationTimeSettings& l) {
    return {double(l.tathKalaLatitudeDirection),
            l.tathKalaLatitudeDegrees,
            l.tathKalaLatitudeMinutes,
            l.tathKalaLatitudeSeconds,
            double(l.tathKalaLongitudeDirection),
            l.tathKalaLongitudeDegrees,
            l.tathKalaLongitudeMinutes,
            l.tathKalaLongitudeSeconds,
            double(l.tathKalaTimeZoneSign),
            double(l.tathKalaTimeZoneHours),
            double(l.tathKalaTimeZoneMinutes)};
}

QPushButton* button(const TathKalaSettingsWindow& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

/// What the messenger carried, in order.
struct MessageSpy {
    // The handlers capture this, so the spy must stay at the address where it was built. Create it
    // before the action it watches, since it records messages as they are sent.
    MessageSpy() {
        Messenger& messenger = Messenger::instance();
        messenger.subscribe<HoroscopeRuntimeSummaryMessage>(&sink,
                                                            [this](const HoroscopeRuntimeSummaryMessage& m) {
                                                                order << "summary";
                                                                summaries << m;
                                                            });
        messenger.subscribe<HoroscopeSettingsChangedMessage>(
            &sink, [this](const HoroscopeSettingsChangedMessage& m) {
                order << "changed";
                changes << m;
            });
        messenger.subscribe<UpdateStatusBarMessage>(&sink, [this](const UpdateStatusBarMessage& m) {
            order << "status";
            statuses << m.value;
        });
    }
    QObject sink;
    // One list across the three message types; the separate lists below can't show which type came
    // first.
    QStringList order;
    QList<HoroscopeRuntimeSummaryMessage> summaries;
    QList<HoroscopeSettingsChangedMessage> changes;
    QStringList statuses;
};

} // namespace

// The Tath Kala place dialog over the shipped places database, its clock on 1 July 2024: what it shows,
// what Apply builds from the rows as shown, and what a make-default Apply saves and says.
class TathKalaSettingsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GeoNamesService> m_places;
    QString m_settingsPath;

    // Builds the dialog without showing it, so a case that tests visibility calls show() itself.
    // With no location and no settings file the dialog starts on Colombo, 6 54 0 and 79 52 0 at
    // +5:30.
    std::unique_ptr<TathKalaSettingsWindow> open(const std::optional<LocationTimeSettings>& location,
                                                 bool showMakeDefault = true) {
        return std::make_unique<TathKalaSettingsWindow>(location, showMakeDefault, nullptr, &firstOfJuly,
                                                        m_places.get());
    }

private slots:
    // init() deletes this folder with its contents, so the path is first checked to lie under
    // XDG_CONFIG_HOME. A failure here keeps Qt Test from running the cases at all.
    void initTestCase() {
        m_places = std::make_unique<GeoNamesService>(test::shippedDatabasePath());
        m_settingsPath = HoroscopeSettingsStore::getSettingsPath();
        QVERIFY(m_settingsPath.endsWith(QStringLiteral("Nerivale/horoscope-settings.json")));
        QVERIFY(m_settingsPath.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    }

    // Both removals are needed, since a case may leave either a folder or a plain file at that
    // path, and neither call handles the other. The cache goes too, because settings stay in force
    // in memory even when they could not be written.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        const QString folder = QFileInfo(m_settingsPath).absolutePath();
        QFile::remove(folder); // a file standing where the folder should be
        QDir(folder).removeRecursively();
        HoroscopeSettingsStore::resetCache();
    }

    // The opened column selects the start: "default" passes no location, "moved" the one put
    // together in the test below. The rows column holds the fourteen controls after the steps, and
    // stored the eleven values after Apply.
    void showsAndStoresTheRowsAsShown_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<double>>("stored");
        QTest::addColumn<QString>("place");

        const QList<int> colombo{0, 6, 54, 0, 0, 79, 52, 0, 0, 5, 30, 0, 0, 0};
        const QList<double> colomboStored{0, 6, 54, 0, 0, 79, 52, 0, 0, 5, 30};
        QTest::newRow("default settings show Colombo as stored")
            << "default" << QStringList() << colombo << colomboStored << "Colombo";
        // The name says Colombo while the parts say 7 1 2 south, 80 3 4 west and -2:15. The parts
        // must be shown, not replaced by the database's position for that name.
        QTest::newRow("stored coordinates win over the database's entry")
            << "moved" << QStringList() << QList<int>{1, 7, 1, 2, 1, 80, 3, 4, 1, 2, 15, 0, 0, 0}
            << QList<double>{1, 7, 1, 2, 1, 80, 3, 4, 1, 2, 15} << "Colombo";
        QTest::newRow("33 52 0 S is stored south with positive parts")
            << "default" << QStringList{"CmbLatDir=1", "NumLatDeg=33", "NumLatMin=52", "NumLatSec=0"}
            << QList<int>{1, 33, 52, 0, 0, 79, 52, 0, 0, 5, 30, 0, 0, 0}
            << QList<double>{1, 33, 52, 0, 0, 79, 52, 0, 0, 5, 30} << "Colombo";
        // London's summer hour goes into the daylight row and leaves 0:00 in the zone row. The
        // zone row alone is stored, so even in July the result is +0:00 and not +1:00.
        QTest::newRow("London shows +0:00 with daylight saving +1:00 and stores +0:00")
            << "default" << QStringList{"Country=GB", "Place=London"}
            << QList<int>{0, 51, 30, 31, 1, 0, 7, 33, 0, 0, 0, 0, 1, 0}
            << QList<double>{0, 51, 30, 31, 1, 0, 7, 33, 0, 0, 0} << "London";
        // Stored as -3:30; adding the daylight hour would give -2:30, which this dialog does not
        // keep.
        QTest::newRow("zone - 3 30 beside daylight saving + 1 0 stores the zone row")
            << "default" << QStringList{"CmbTzSign=1", "NumTzHour=3", "NumTzMin=30", "NumDsHour=1"}
            << QList<int>{0, 6, 54, 0, 0, 79, 52, 0, 1, 3, 30, 0, 1, 0}
            << QList<double>{0, 6, 54, 0, 0, 79, 52, 0, 1, 3, 30} << "Colombo";
        // Sign 1 with 2 45 is a daylight row of -2:45, and it changes none of the eleven stored
        // values.
        QTest::newRow("only the daylight-saving row changed stores everything as loaded")
            << "moved" << QStringList{"CmbDsSign=1", "NumDsHour=2", "NumDsMin=45"}
            << QList<int>{1, 7, 1, 2, 1, 80, 3, 4, 1, 2, 15, 1, 2, 45}
            << QList<double>{1, 7, 1, 2, 1, 80, 3, 4, 1, 2, 15} << "Colombo";
        // Typing into the zone row must not bring back the usual 5:30, neither at once nor on
        // Apply.
        QTest::newRow("a Sri Lankan zone typed as +6:00 stays +6:00")
            << "default" << QStringList{"NumTzHour=6", "NumTzMin=0"}
            << QList<int>{0, 6, 54, 0, 0, 79, 52, 0, 0, 6, 0, 0, 0, 0}
            << QList<double>{0, 6, 54, 0, 0, 79, 52, 0, 0, 6, 0} << "Colombo";
        // The typed fraction is rounded to 30 on screen and stored that way, so the result equals
        // the untouched default.
        QTest::newRow("zone minutes typed as 29.6 are stored as shown, 30")
            << "default" << QStringList{"NumTzMin=29.6"} << colombo << colomboStored << "Colombo";
    }
    // Checks the form before Apply and the result after it. The make-default box is not offered,
    // so Apply should hand back a location and leave the disk alone.
    void showsAndStoresTheRowsAsShown() {
        QFETCH(QString, opened);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, rows);
        QFETCH(QList<double>, stored);
        QFETCH(QString, place);

        std::optional<LocationTimeSettings> location;
        if (opened == QLatin1String("moved")) {
            location = LocationTimeSettings();
            location->tathKalaLatitudeDirection = 1;
            location->tathKalaLatitudeDegrees = 7;
            location->tathKalaLatitudeMinutes = 1;
            location->tathKalaLatitudeSeconds = 2;
            location->tathKalaLongitudeDirection = 1;
            location->tathKalaLongitudeDegrees = 80;
            location->tathKalaLongitudeMinutes = 3;
            location->tathKalaLongitudeSeconds = 4;
            location->tathKalaTimeZoneSign = 1;
            location->tathKalaTimeZoneHours = 2;
            location->tathKalaTimeZoneMinutes = 15;
            // No step touches this value, so finding 2 again in the result shows that Apply
            // carries over what the rows don't cover.
            location->sunriseDefinitionIndex = 2;
        }
        auto dialog = open(location, false);
        auto* country = dialog->findChild<QComboBox*>(QStringLiteral("CmbCountry"));
        QCOMPARE(country->currentData().toString(), QStringLiteral("LK"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("TxtPlace"))->text(),
                 QStringLiteral("Colombo"));
        edit(*dialog, steps);
        QCOMPARE(shown(*dialog), rows);

        button(*dialog, "ApplyButton")->click();
        QCOMPARE(dialog->outcome(), std::optional<bool>(true));
        QVERIFY(dialog->resultLocation());
        const LocationTimeSettings& result = *dialog->resultLocation();
        QCOMPARE(storedParts(result), stored);
        QCOMPARE(result.placeName, std::optional<QString>(place));
        QCOMPARE(result.sunriseDefinitionIndex, location ? 2 : 0);
        // Nothing lasting without the make-default box.
        QVERIFY(!QFile::exists(m_settingsPath));
    }

    void signedValuesFollowFromTheStoredParts() {
        auto dialog = open(std::nullopt, false);
        edit(*dialog, {"CmbLatDir=1", "NumLatDeg=33", "NumLatMin=52", "NumLatSec=0", "CmbTzSign=1",
                       "NumTzHour=3", "NumTzMin=30"});
        button(*dialog, "ApplyButton")->click();
        // 33 + 52/60 is 33.8667 when rounded, and the south direction makes it negative. The
        // tolerance is needed because the expected value has just four decimals.
        QVERIFY(std::abs(dialog->resultLocation()->tathKalaLatitude() - (-33.8667)) < 1e-4);
        LocationTimeSettings zone = *dialog->resultLocation();
        // 3 + 30/60 = 3.5, and sign 1 makes it -3.5.
        const double hours = zone.tathKalaTimeZoneHours + zone.tathKalaTimeZoneMinutes / 60.0;
        QCOMPARE(zone.tathKalaTimeZoneSign == 1 ? -hours : hours, -3.5);
    }

    void theOpenerDecidesTheMakeDefaultBox_data() {
        QTest::addColumn<bool>("showMakeDefault");
        QTest::newRow("shown, unticked") << true;
        QTest::newRow("hidden") << false;
    }
    void theOpenerDecidesTheMakeDefaultBox() {
        QFETCH(bool, showMakeDefault);
        auto dialog = open(std::nullopt, showMakeDefault);
        // A child widget is not visible until its window is shown, so without this call both rows
        // would see false.
        dialog->show();
        QCOMPARE(dialog->makeDefaultBox()->isVisible(), showMakeDefault);
        QVERIFY(!dialog->makeDefaultBox()->isChecked());
    }

    // Changes one coordinate and the zone with the box ticked, then applies. The spy listens
    // before the click, so it catches both messages; a "status" entry among them would mean that
    // the save failed.
    void makeDefaultApplySavesThenSendsSummaryBeforeChange() {
        MessageSpy spy;
        auto dialog = open(std::nullopt);
        dialog->makeDefaultBox()->setChecked(true);
        edit(*dialog, {"NumLatDeg=7", "NumTzMin=0"});
        button(*dialog, "ApplyButton")->click();

        QCOMPARE(spy.order, QStringList({"summary", "changed"}));
        // Read back from the path, so the comparison is with what reached the disk and not with
        // the dialog's own copy.
        const HoroscopeSettings saved = *HoroscopeSettingsStore::loadFromPath(m_settingsPath);
        QCOMPARE(saved.locationTime, *dialog->resultLocation());
        QCOMPARE(saved.locationTime.tathKalaLatitudeDegrees, 7.0);
        QCOMPARE(spy.summaries.first().value, HoroscopeSettingsRuntime::buildRuntimeSummary(saved));
        const HoroscopeSettingsChangedMessage& changed = spy.changes.first();
        QCOMPARE(changed.settings->locationTime, saved.locationTime);
        // Rebuilt from the saved settings and the same fixed moment as the dialog's clock. The
        // zone minutes were set to 0, so 5:30 became 5:00 and the difference is 5.0.
        QCOMPARE(changed.refreshRequest,
                 HoroscopeSettingsRuntime::createDefaultRequest(saved, firstOfJuly()));
        QCOMPARE(changed.refreshRequest.timeZoneDifference, 5.0);
        QVERIFY(!changed.refreshRequest.isNatal);
        QCOMPARE(dialog->outcome(), std::optional<bool>(true));
    }

    void cancelAndEscapeSaveAndSendNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    // A file with known bytes stands ready, the box is ticked and a field is changed, so an
    // unwanted save or message would show up.
    void cancelAndEscapeSaveAndSendNothing() {
        QFETCH(bool, escape);
        writeBytes(m_settingsPath, "{ }\n");
        MessageSpy spy;
        auto dialog = open(std::nullopt);
        dialog->makeDefaultBox()->setChecked(true);
        dialog->show();
        edit(*dialog, {"NumLatDeg=12"});
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            button(*dialog, "CancelButton")->click();
        QVERIFY(!dialog->isVisible());
        // Cancel answers false while Escape leaves no answer, so an opener can tell them apart;
        // neither gives a location.
        QCOMPARE(dialog->outcome(), escape ? std::nullopt : std::optional<bool>(false));
        QVERIFY(!dialog->resultLocation());
        QCOMPARE(readBytes(m_settingsPath), QByteArray("{ }\n"));
        QVERIFY(spy.order.isEmpty());
    }

    // The box is ticked before Return is sent, so a button pressed by that key would show in the
    // outcome, the visibility or the messages.
    void enterPressesNoButton() {
        MessageSpy spy;
        auto dialog = open(std::nullopt);
        dialog->makeDefaultBox()->setChecked(true);
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->outcome());
        QVERIFY(spy.order.isEmpty());
    }

    void aSettingsFileThatCannotBeWrittenStillAnnouncesAndKeepsTheDialogOpen() {
        // A file where the settings folder should be: nothing can be written below it.
        const QString folder = QFileInfo(m_settingsPath).absolutePath();
        writeBytes(folder, "not a folder");
        MessageSpy spy;
        auto dialog = open(std::nullopt);
        dialog->makeDefaultBox()->setChecked(true);
        dialog->show();
        edit(*dialog, {"NumLatDeg=8"});
        button(*dialog, "ApplyButton")->click();

        // The summary and the change go out although the save fails, and the status message
        // follows them. The dialog then stays open without an outcome, so the user can try again
        // or leave.
        QCOMPARE(spy.order, QStringList({"summary", "changed", "status"}));
        QVERIFY2(spy.statuses.first().startsWith(QStringLiteral("Error: ")),
                 qPrintable(spy.statuses.first()));
        // The prefix "Error: " is seven characters long, so a longer text means that a reason
        // follows it.
        QVERIFY(spy.statuses.first().size() > 7);
        QCOMPARE(spy.changes.first().settings->locationTime.tathKalaLatitudeDegrees, 8.0);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->outcome());
        QCOMPARE(readBytes(folder), QByteArray("not a folder"));
        // The new settings are in force for this run all the same.
        QCOMPARE(HoroscopeSettingsStore().load().locationTime.tathKalaLatitudeDegrees, 8.0);
        // Leaving with Escape after the failed Apply still gives the opener no location.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->resultLocation());
    }

    void aLanguageSwitchRelabelsTheOpenDialog() {
        auto dialog = open(std::nullopt);
        QCheckBox* box = dialog->makeDefaultBox();
        QPushButton* apply = button(*dialog, "ApplyButton");
        const QString englishTitle = dialog->windowTitle();
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The same objects must still be there after the switch: the texts change in place, and
        // the controls are not rebuilt.
        QCOMPARE(dialog->makeDefaultBox(), box);
        QCOMPARE(button(*dialog, "ApplyButton"), apply);
        QCOMPARE(dialog->windowTitle(),
                 LocalizationService::getString(QStringLiteral("NvString.Dialog.TathKalaSettings.Title")));
        // Without this, the title check above would also hold if both languages had the same
        // title.
        QVERIFY(dialog->windowTitle() != englishTitle);
        QCOMPARE(apply->text(), LocalizationService::getString(QStringLiteral("NvString.Action.Apply")));
        QCOMPARE(box->text(),
                 LocalizationService::getString(QStringLiteral("NvString.TathKala.MakeDefaultLocation")));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so moc's output has to
// be included after it.
NV_TEST_CLASS(TathKalaSettingsWindowTest)
#include "TathKalaSettingsWindowTest.moc"
