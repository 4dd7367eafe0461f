/*
 * Checks two menu entries of the main window that open dialogs: the Tath Kala settings and the
 * date and time editor. `openedBy` triggers an entry and returns the dialog it left open; a case
 * then works the dialog's controls and reads `m_sent`, which collects the calculation requests.
 * `init` builds a fresh window for each case and empties the list, and `makeChartCurrent` gives
 * the editor a chart to start from where a case needs one.
 */
#include "MenuItems.h"
#include "NvTest.h"

#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Messaging/Messenger.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/MainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace nv;
using nv::ui::DateTimeEditorWindow;
using nv::ui::MainWindow;
using nv::ui::NumericStepper;
using nv::ui::TathKalaSettingsWindow;

namespace {

DateTime startMoment() {
    return *DateTime::fromParts(1990, 5, 17, 8, 30, 0);
}

// The chart is deliberately not natal, so the later checks of `isNatal` show that the editor's
// requests set it and do not merely copy it.
void makeChartCurrent() {
    TathKalaCalculationRequest request;
    request.targetDateTime = startMoment();
    request.temporaryLatitude = 6.9;
    request.temporaryLongitude = 79.85;
    request.timeZoneDifference = 5.5;
    request.isNatal = false;
    HoroscopeFileMetadata metadata = CalculationBoundary::defaultMetadata();
    metadata.userName = QStringLiteral("Anna");
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(request),
                                         std::make_shared<const HoroscopeFileMetadata>(metadata),
                                         std::make_shared<const TathKalaCalculationResult>());
}

} // namespace

// The main window's More > Special > "Tath Kala Settings" and More > Edit > "Date / Time" entries.
class MainWindowTathKalaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    // The receiver of the subscription made in `initTestCase`. It is a member so that it lives
    // through all the cases, while the windows come and go.
    QObject m_sink;
    QList<CalculateHoroscopeMessage> m_sent;

    QAction* entry(const char* key) const {
        return test::findMenuItem(m_window->moreMenu(), QLatin1String(key));
    }

    // Gives null when the entry is missing or disabled, or when no dialog of the type is found.
    // The dialog must be open without blocking: the lookup runs only after `trigger` has returned.
    template <class Dialog> Dialog* openedBy(const char* key) {
        QAction* action = entry(key);
        if (!action || !action->isEnabled())
            return nullptr;
        // A dialog closed before is gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        action->trigger();
        // Searches by type alone, which is why an earlier dialog still waiting for its deferred
        // deletion has to be removed above.
        return m_window->findChild<Dialog*>();
    }

private slots:
    void initTestCase() {
        Messenger::instance().subscribe<CalculateHoroscopeMessage>(
            &m_sink, [this](const CalculateHoroscopeMessage& m) { m_sent << m; });
    }

    void init() {
        CalculationBoundary::reset();
        m_sent.clear();
        m_window = std::make_unique<MainWindow>(test::scratchFolder() + QStringLiteral("/window-state.json"));
        // Lets work queued while the window was built run now, so that its messages fall before
        // the second clear.
        QCoreApplication::processEvents();
        // Only what the entries send counts.
        m_sent.clear();
    }

    void cleanup() {
        // The window goes first, so it is no longer there when the current chart is reset.
        m_window.reset();
        CalculationBoundary::reset();
    }

    void tathKalaSettingsOpensTheDialogWithTheBoxTicked() {
        auto* dialog = openedBy<TathKalaSettingsWindow>("NvString.Menu.TathKalaSettings");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QVERIFY(dialog->makeDefaultBox()->isVisible());
        QVERIFY(dialog->makeDefaultBox()->isChecked());
        dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        QVERIFY(!dialog->isVisible());
    }

    void dateTimeWithoutAChartShowsTheEditorAndSendsNothing() {
        auto* dialog = openedBy<DateTimeEditorWindow>("NvString.Menu.DateTime");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The change and the OK would each be a reason to send; with no current chart there is
        // nothing to recalculate.
        dialog->findChild<NumericStepper*>(QStringLiteral("NumHour"))->setValue(Decimal(3));
        dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        QVERIFY(m_sent.isEmpty());
    }

    void dateTimeRecalculatesLiveAndCancelReturnsToTheStart() {
        makeChartCurrent();
        auto* dialog = openedBy<DateTimeEditorWindow>("NvString.Menu.DateTime");
        QVERIFY(dialog);
        // The editor starts from the chart's 08:30, so the hour shows 8 before it is touched.
        QCOMPARE(dialog->findChild<NumericStepper*>(QStringLiteral("NumHour"))->shownWhole(),
                 std::optional<int>(8));
        QVERIFY(m_sent.isEmpty());

        // Only the hour changes, from 8 to 11, so the one request sent is for 11:30 on the same
        // day, with the chart's zone and name carried along.
        dialog->findChild<NumericStepper*>(QStringLiteral("NumHour"))->setValue(Decimal(11));
        QCOMPARE(m_sent.size(), 1);
        const TathKalaCalculationRequest& live = *m_sent.first().request;
        QCOMPARE(live.targetDateTime, *DateTime::fromParts(1990, 5, 17, 11, 30, 0));
        QVERIFY(live.isNatal);
        QCOMPARE(live.timeZoneDifference, 5.5);
        QCOMPARE(m_sent.first().metadata->userName, std::optional<QString>(QStringLiteral("Anna")));

        // Cancel has to undo the live change, so it sends a second request, for the starting
        // 08:30.
        dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(m_sent.last().request->targetDateTime, startMoment());
        QVERIFY(m_sent.last().request->isNatal);
    }

    void dateTimeOkOnTheUnchangedMomentSendsNothing() {
        makeChartCurrent();
        auto* dialog = openedBy<DateTimeEditorWindow>("NvString.Menu.DateTime");
        QVERIFY(dialog);
        // A change and its undoing: the moment sent last is the one shown again.
        auto* minute = dialog->findChild<NumericStepper*>(QStringLiteral("NumMinute"));
        // From 30 to 31 and back makes two live requests, the second for the starting moment. OK
        // then finds that moment already sent and adds no third.
        minute->setValue(Decimal(31));
        minute->setValue(Decimal(30));
        QCOMPARE(m_sent.size(), 2);
        dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        QCOMPARE(m_sent.size(), 2);

        // The editor is opened again and accepted without a change, which must not send a request
        // at all.
        m_sent.clear();
        dialog = openedBy<DateTimeEditorWindow>("NvString.Menu.DateTime");
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        QVERIFY(m_sent.isEmpty());
    }
};

NV_TEST_CLASS(MainWindowTathKalaTest)
#include "MainWindowTathKalaTest.moc"
