/*
 * Runs the KP dialog flows without a user: a test starts a dialog coroutine, finds the dialog it
 * opened, edits fields, clicks a button and then waits for the coroutine to finish. A calculation
 * double answers the requests and records the calls, so the tests can tell whether a chart was
 * cast and how often. The clock is fixed and the settings folder is renewed for each test, which
 * makes times and stored files comparable. The order of settings messages and horary requests is
 * collected in one shared list.
 */
#include "FakeCalcService.h"
#include "KpSamples.h"
#include "NvTest.h"
#include "SettingsFolder.h"
#include "SettingsMessages.h"

#include "Core/Serialization/CalcWire.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Kp/HoraryQuestionViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Horoscope/KpDialogs.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

// The double compares request paths with this value to tell a horary request from the others.
const QString dialogHoraryPath = QStringLiteral("/api/v1/kp/horary");
const QString dialogGocharaPath = QStringLiteral("/api/v1/kp/gochara");
// One fixed moment serves both the view models and the dialogs, so a question that starts at the
// clock can be compared exactly.
const DateTime clockMoment = kpAt(2026, 1, 31, 10);

DateTime dialogClock() {
    return clockMoment;
}

/// A window holding the KP view model as its "viewModel", with an owner widget inside.
struct Host {
    // The view model is stored as a QObject pointer in a dynamic property of the window and is not
    // owned by it. It has to outlive the host, so the tests declare it first.
    explicit Host(KpViewModel* vm) {
        window.setProperty("viewModel", QVariant::fromValue<QObject*>(vm));
        auto* column = new QVBoxLayout(&window);
        owner = new QWidget;
        // Adding the owner to the window's layout makes it a child of the window, which then
        // deletes it.
        column->addWidget(owner);
        window.show();
    }
    QWidget window;
    QWidget* owner = nullptr;
};

// Searches all descendants of the window and skips hidden ones, because a dialog that was closed
// earlier may still exist as a child. Null means that no dialog of this type is open.
template <class Dialog> Dialog* openDialog(const QWidget& window) {
    for (Dialog* dialog : window.findChildren<Dialog*>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Setting the text alone does not act like user input. The Return key afterwards makes the stepper
// take over the value, so both steps are needed. The field must exist, as the pointer is not
// checked.
void type(QWidget* dialog, const char* name, const QString& value) {
    auto* field = dialog->findChild<NumericStepper*>(QLatin1String(name));
    field->textBox()->setText(value);
    QTest::keyClick(field->textBox(), Qt::Key_Return);
}

// Clicks through the button itself and not with mouse events, so its position on screen does not
// matter.
void click(QWidget* dialog, const char* name) {
    dialog->findChild<QPushButton*>(QLatin1String(name))->click();
}

} // namespace

/// The KP dialog flows with scripted dialogs against a calculation double.
class KpDialogsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    SettingsFolder m_settings;
    // Collects horary requests and settings messages in the order in which they happen. A test
    // that checks the order clears it first.
    QStringList m_order;

    // The horary answer repeats the number from the request: a body with kpNumber 7 gives a chart
    // with number 7. A test can thus follow the typed number through the request to the dashboard.
    // A missing number becomes 0.
    void answerAll() {
        m_service->wireAnswer = [this](const QString& path,
                                       const QByteArray& body) -> std::optional<QByteArray> {
            if (path == dialogHoraryPath) {
                m_order << QStringLiteral("horary");
                KpChartResult result = kpResult(KpChartKind::Horary);
                result.kpNumber =
                    QJsonDocument::fromJson(body).object().value(QStringLiteral("kpNumber")).toInt();
                return CalcWire::encode(result);
            }
            // Every path other than the horary one gets a gochara chart and leaves no entry in the
            // order list.
            return CalcWire::encode(kpResult(KpChartKind::Gochara));
        };
    }

    // Keeps processing events and returns as soon as the condition holds, so the 5000 milliseconds
    // are spent only on failure.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

    /// Asks a question through the dialog: `steps` edit it, then Cast Horary.
    bool ask(Host& host, KpViewModel& vm, const std::function<void(HoraryQuestionWindow*)>& steps = {}) {
        // The coroutine runs up to its first wait within this call, so the dialog is already open
        // when the next line searches for it.
        auto task = KpDialogs::askHoraryQuestionAsync(host.owner, &vm);
        auto* dialog = openDialog<HoraryQuestionWindow>(host.window);
        if (!dialog)
            return false;
        // The steps run while the dialog is open, before the cast button ends it. Checks on its
        // starting values therefore belong in there.
        if (steps)
            steps(dialog);
        click(dialog, "CastButton");
        // The task's result tells whether a question was cast. The chart itself may arrive later,
        // so callers wait for it separately.
        return QCoro::waitFor(task);
    }

private slots:
    // Renews everything the tests share through static services, so that no setting, language,
    // request or clock carries over from one test to the next.
    void init() {
        m_settings.renew();
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        // An empty list of periods is enough, since these tests do not look at the dasas.
        m_service->dasaAnswer = [](const DasaRequest&) { return QList<DasaPeriodDto>(); };
        CalcServices::setCurrent(m_service);
        KpDialogs::setClock(&dialogClock);
        m_order.clear();
        answerAll();
    }

    void cleanup() {
        // Leaves time for work still queued in the event loop while the double is in place.
        // Removing the service first would let a late request run without it.
        QTest::qWait(20);
        CalcServices::setCurrent(nullptr);
        KpDialogs::setClock({});
    }

    // Section 0 is birth, 1 is horary and 2 is gochara. An empty last column means that no dialog
    // may open.
    void opensWhatTheSectionAndOwnerCallFor_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("inWindow");
        QTest::addColumn<QString>("opens");
        QTest::newRow("birth time opens nothing") << "time" << 0 << true << "";
        QTest::newRow("birth place opens nothing") << "place" << 0 << true << "";
        QTest::newRow("an owner outside a window opens nothing") << "time" << 1 << false << "";
        QTest::newRow("horary time opens the editor") << "time" << 1 << true << "editor";
        QTest::newRow("horary place asks the question") << "place" << 1 << true << "question";
        QTest::newRow("gochara place opens the location dialog") << "place" << 2 << true << "location";
    }
    void opensWhatTheSectionAndOwnerCallFor() {
        QFETCH(QString, operation);
        QFETCH(int, section);
        QFETCH(bool, inWindow);
        QFETCH(QString, opens);
        KpViewModel vm(&dialogClock);
        Host host(&vm);
        // This widget carries the same view model but lies outside the host window and is never
        // shown. The lack of a window is thus what keeps the dialog from opening.
        QWidget loose;
        loose.setProperty("viewModel", QVariant::fromValue<QObject*>(&vm));
        QWidget* owner = inWindow ? host.owner : &loose;
        KpSectionDashboardViewModel* target = section == 0   ? vm.birthDashboard()
                                              : section == 1 ? vm.horaryDashboard()
                                                             : vm.gocharaDashboard();
        // Counts the callback calls, so that a second call would be noticed as well as a missing
        // one.
        int located = 0;
        target->locationCallback = [&located] { ++located; };

        auto task = operation == QLatin1String("time") ? KpDialogs::editTimeAsync(owner, target)
                                                       : KpDialogs::editLocationAsync(owner, target);
        // All three dialog types are searched for in each case, which also catches a wrong dialog
        // opening beside the expected one.
        auto* editor = openDialog<DateTimeEditorWindow>(host.window);
        auto* question = openDialog<HoraryQuestionWindow>(host.window);
        auto* location = openDialog<TathKalaSettingsWindow>(host.window);
        QCOMPARE(editor != nullptr, opens == QLatin1String("editor"));
        QCOMPARE(question != nullptr, opens == QLatin1String("question"));
        QCOMPARE(location != nullptr, opens == QLatin1String("location"));
        if (location)
            QVERIFY(location->makeDefaultBox()->isVisible() && !location->makeDefaultBox()->isChecked());
        // At most one pointer is set here. Cancelling that dialog lets the waiting coroutine
        // finish, and without it the wait below would not end.
        for (QDialog* dialog : std::initializer_list<QDialog*>{editor, question, location})
            if (dialog)
                click(dialog, "CancelButton");
        QCoro::waitFor(task);
        // The location callback follows the location dialog, cancelled too, and nothing else.
        QCOMPARE(located, location ? 1 : 0);
        // Opening and cancelling must not request any calculation.
        QVERIFY(m_service->wireCalls.isEmpty());

        // Without a window the question cannot be asked. The task must finish with false and not
        // wait for a dialog that never appears.
        if (!inWindow)
            QCOMPARE(QCoro::waitFor(KpDialogs::askHoraryQuestionAsync(owner, &vm)), false);
    }

    // Two questions in a row show where the starting values come from: first the clock and number
    // 1, then the time and number of the chart on display.
    void aFirstQuestionStartsAtTheClockALaterOneAtTheChart() {
        KpViewModel vm(&dialogClock);
        Host host(&vm);
        DateTime opened;
        QVERIFY(ask(host, vm, [&](HoraryQuestionWindow* dialog) {
            opened = dialog->viewModel()->questionTime();
            QCOMPARE(dialog->viewModel()->horaryNumber(), 1);
            type(dialog, "NumberInput", QStringLiteral("7"));
        }));
        QCOMPARE(opened, clockMoment);
        // Casting returns before the answer has been applied, so the test waits for the data
        // before it reads the number.
        QVERIFY(waitFor([&] { return vm.horaryDashboard()->hasData(); }));
        QCOMPARE(vm.horaryDashboard()->horaryNumber(), 7);
        QCOMPARE(vm.selectedSectionIndex(), 1);

        // Moves the chart away from the clock. Without this step both sources would give the same
        // time, and the second question could not show which one was used.
        vm.horaryDashboard()->setStepUnitIndex(2);
        vm.stepActive(QStringLiteral("+"));
        const DateTime shown = vm.horaryDateTime();
        QVERIFY(shown != clockMoment);
        QVERIFY(ask(host, vm, [&](HoraryQuestionWindow* dialog) {
            opened = dialog->viewModel()->questionTime();
            QCOMPARE(dialog->viewModel()->horaryNumber(), 7);
        }));
        QCOMPARE(opened, shown);
    }

    // Cancelling gives false, leaves the first section selected and sends no request.
    void aCancelledQuestionChangesNothing() {
        KpViewModel vm(&dialogClock);
        Host host(&vm);
        auto task = KpDialogs::askHoraryQuestionAsync(host.owner, &vm);
        click(openDialog<HoraryQuestionWindow>(host.window), "CancelButton");
        QCOMPARE(QCoro::waitFor(task), false);
        QCOMPARE(vm.selectedSectionIndex(), 0);
        QVERIFY(m_service->wireCalls.isEmpty());
    }

    void makeDefaultStoresThePlaceAnnouncesItAndRecasts_data() {
        QTest::addColumn<bool>("makeDefault");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("make-default on") << true << false;
        QTest::newRow("make-default off") << false << false;
        QTest::newRow("make-default on, settings folder not writable") << true << true;
    }
    void makeDefaultStoresThePlaceAnnouncesItAndRecasts() {
        QFETCH(bool, makeDefault);
        QFETCH(bool, readOnly);
        HoroscopeSettings stored;
        // A value outside the place settings acts as a marker: it must still be 2 after the place
        // was saved, which shows that saving does not reset its neighbours.
        stored.locationTime.sunriseDefinitionIndex = 2;
        if (readOnly)
            m_settings.blockSettingsFolder();
        else
            SettingsFolder::store(stored);
        // Keeps the raw bytes of the file, so even a rewrite that changes its content slightly is
        // noticed when make-default is off.
        const QByteArray before = SettingsFolder::read(m_settings.settingsPath());

        KpViewModel vm(&dialogClock);
        Host host(&vm);
        // An earlier question at a place of its own, and a gochara chart shown.
        QVERIFY(ask(host, vm,
                    [](HoraryQuestionWindow* dialog) { type(dialog, "NumLatDeg", QStringLiteral("9")); }));
        QCOMPARE(vm.horaryLocation().tathKalaLatitudeDegrees, 9.0);
        // The gochara chart has to be on display before the place changes, because its recast is
        // part of what is checked. The number of casts so far serves as the base for that.
        vm.selectSection(2);
        QVERIFY(waitFor([&] { return vm.gocharaDashboard()->hasData(); }));
        const qsizetype gocharaCasts = m_service->callsTo(dialogGocharaPath).size();

        SettingsMessages messages;
        QObject sink;
        Messenger::instance().subscribe<HoroscopeRuntimeSummaryMessage>(
            &sink, [this](const HoroscopeRuntimeSummaryMessage&) { m_order << QStringLiteral("summary"); });
        Messenger::instance().subscribe<HoroscopeSettingsChangedMessage>(
            &sink, [this](const HoroscopeSettingsChangedMessage&) { m_order << QStringLiteral("changed"); });
        // Drops the entry left by the earlier question, so the list covers only the one that
        // follows.
        m_order.clear();
        // Enters latitude 8, longitude 81 and a time zone of 6:00. The latitude differs from the 9
        // of the earlier question, so an old place cannot pass for the new one.
        QVERIFY(ask(host, vm, [makeDefault](HoraryQuestionWindow* dialog) {
            type(dialog, "NumLatDeg", QStringLiteral("8"));
            type(dialog, "NumLonDeg", QStringLiteral("81"));
            type(dialog, "NumTzHour", QStringLiteral("6"));
            type(dialog, "NumTzMin", QStringLiteral("0"));
            dialog->findChild<QCheckBox*>(QStringLiteral("UseAsCurrentLocation"))->setChecked(makeDefault);
        }));
        QVERIFY(waitFor([&] { return m_order.contains(QStringLiteral("horary")); }));

        // Without make-default the place belongs to this question only: the file keeps its bytes,
        // no settings message is sent and the gochara chart is not cast again.
        if (!makeDefault) {
            QCOMPARE(SettingsFolder::read(m_settings.settingsPath()), before);
            QCOMPARE(m_order, QStringList{QStringLiteral("horary")});
            QCOMPARE(vm.horaryLocation().tathKalaLatitudeDegrees, 8.0);
            QCOMPARE(m_service->callsTo(dialogGocharaPath).size(), gocharaCasts);
            return;
        }
        // The new place is announced before the question is cast, and the question goes out once.
        QVERIFY(waitFor([&] { return m_service->callsTo(dialogGocharaPath).size() > gocharaCasts; }));
        // The wait gives a possible second question time to reach the list. Comparing at once
        // would miss a repeated request.
        QTest::qWait(50);
        QCOMPARE(m_order, (QStringList{QStringLiteral("summary"), QStringLiteral("changed"),
                                       QStringLiteral("horary")}));
        // Clearing the cache makes the store read the file again, so the check covers what was
        // written and not what is held in memory.
        HoroscopeSettingsStore::resetCache();
        // With the folder blocked nothing can be read back, so the place is taken from the change
        // message. This shows that the new place takes effect for the session even though saving
        // failed.
        const LocationTimeSettings current = readOnly ? messages.changed->settings->locationTime
                                                      : HoroscopeSettingsStore().load().locationTime;
        QCOMPARE(current.tathKalaLatitudeDegrees, 8.0);
        QCOMPARE(current.tathKalaLongitudeDegrees, 81.0);
        QCOMPARE(current.tathKalaTimeZoneHours, 6);
        QCOMPARE(current.tathKalaTimeZoneMinutes, 0);
        // In the blocked case the marker was never stored, so the default 0 is expected in place
        // of 2.
        QCOMPARE(current.sunriseDefinitionIndex, readOnly ? 0 : 2);
        // The horary section follows the current place again, and the gochara chart is cast anew.
        QCOMPARE(vm.horaryLocation().tathKalaLatitudeDegrees, 8.0);
        QVERIFY(waitFor([&] { return m_service->callsTo(dialogGocharaPath).size() > gocharaCasts; }));
        // The two sides must agree: an error appears in the status bar when saving fails, and none
        // appears when it succeeds.
        QCOMPARE(messages.statusBar.startsWith(QStringLiteral("Error: ")), readOnly);
        if (readOnly)
            QCOMPARE(SettingsFolder::read(m_settings.programFolder()), QByteArray("not a folder"));
    }
};

NV_TEST_CLASS(KpDialogsTest)
#include "KpDialogsTest.moc"
