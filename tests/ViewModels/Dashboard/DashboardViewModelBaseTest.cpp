/*
 * Checks how the dashboards' shared base handles its text-scale step, edit mode and layout
 * commands, with theme calls mostly recorded instead of carried out. Choosing a new step raises
 * property notices, applies the scale to the theme and sends a FontScaleChangedMessage; another
 * dashboard takes its step from that message without applying or sending again. The messenger and
 * the theme manager are shared by the whole process, so init resets the first and the test that
 * really applies a theme restores the second. Spies and logs are created, or cleared, just before
 * the call under test, so that they hold its effects alone.
 */
#include "NvTest.h"
#include "StubDashboard.h"

#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Services/Files/UserDataFolder.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Dashboard/DashboardViewModelBase.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>

using nv::DashboardLayoutSettings;
using nv::DashboardWidgetType;
using nv::FontScaleChangedMessage;
using nv::LayoutFontScale;
using nv::Messenger;
using nv::WidgetPlacement;
using nv::ui::DashboardViewModelBase;
using nv::ui::DashboardWidgetRequest;
using nv::ui::WidgetSettingsMap;

namespace {

/// A dashboard with no widgets whose theme calls are only recorded.
class TestDashboard : public nv::test::StubDashboard {
public:
    // Set to false, it makes runningApplication() return null, which stands for a view model used
    // without a QApplication. It must be set before the call under test.
    bool hasApplication = true;
    // One entry for each applyThemeScale call, in order, so a comparison with a one-element list
    // also proves that the theme was applied once.
    QList<double> themeScales;

protected:
    QApplication* runningApplication() const override { return hasApplication ? qApp : nullptr; }
    void applyThemeScale(QApplication*, double scale) override { themeScales.append(scale); }
};

/// Hears every text-scale message, the dashboard's own included.
class MessageLog : public QObject {
public:
    QList<double> scales;
    MessageLog() {
        // It hears messages sent from now on, so a test creates its log before the call it checks.
        Messenger::instance().subscribe<FontScaleChangedMessage>(
            this, [this](const FontScaleChangedMessage& m) { scales.append(m.scale); });
    }
};

// The first argument of both property signals is the property's name. Order and duplicates are
// kept, so comparing the lists also checks the sequence of the notices.
QStringList names(const QSignalSpy& spy) {
    QStringList result;
    for (const QList<QVariant>& arguments : spy)
        result.append(arguments.at(0).toString());
    return result;
}

// What one step change must raise, in this order: the step, then the flag of each of the five
// steps. A flag is announced even if it keeps its value: going from Small to Large leaves
// IsFontScaleMedium false, yet its notice is expected.
const QStringList scaleNotices = {
    QStringLiteral("FontScale"),        QStringLiteral("IsFontScaleExtraSmall"),
    QStringLiteral("IsFontScaleSmall"), QStringLiteral("IsFontScaleMedium"),
    QStringLiteral("IsFontScaleLarge"), QStringLiteral("IsFontScaleExtraLarge"),
};

} // namespace

class DashboardViewModelBaseTest : public QObject {
    Q_OBJECT
private slots:
    // Layout files go to a scratch folder instead of the user's own configuration. The "no file"
    // row of discardTakesTheStepOfTheSavedFile runs after a row that writes a file, so it depends
    // on a folder without that file.
    void init() {
        Messenger::instance().reset();
        qputenv("XDG_CONFIG_HOME", nv::test::scratchFolder().toUtf8());
    }

    void choosingTheCurrentStepDoesNothing() {
        TestDashboard dashboard;
        MessageLog log;
        QSignalSpy changed(&dashboard, &DashboardViewModelBase::propertyChanged);
        QSignalSpy changing(&dashboard, &DashboardViewModelBase::propertyChanging);
        // A new dashboard starts at Small, so this picks the step it already has.
        dashboard.setFontScaleCommand()->execute(QVariant::fromValue(LayoutFontScale::Small));
        QCOMPARE(changed.size() + changing.size(), 0);
        QVERIFY(dashboard.themeScales.isEmpty());
        QVERIFY(log.scales.isEmpty());
    }

    void choosingANewStepAppliesAndAnnouncesIt() {
        TestDashboard dashboard;
        TestDashboard other;
        MessageLog log;
        QSignalSpy changed(&dashboard, &DashboardViewModelBase::propertyChanged);
        QSignalSpy changing(&dashboard, &DashboardViewModelBase::propertyChanging);
        dashboard.setFontScaleCommand()->execute(QVariant::fromValue(LayoutFontScale::Large));
        // Before the change only the step itself is announced; the flags follow in the notices
        // after it.
        QCOMPARE(names(changing), QStringList({QStringLiteral("FontScale")}));
        QCOMPARE(names(changed), scaleNotices);
        QVERIFY(dashboard.isFontScaleLarge());
        QVERIFY(!dashboard.isFontScaleSmall());
        // The dashboard hears its own message as well. A single entry here and in the log shows
        // that this echo neither applies the theme nor sends a second time.
        QCOMPARE(dashboard.themeScales, QList<double>({1.3}));
        QCOMPARE(log.scales, QList<double>({1.3}));
        // The other dashboard follows without applying or announcing again.
        QCOMPARE(other.fontScale(), LayoutFontScale::Large);
        QVERIFY(other.themeScales.isEmpty());
    }

    void syncAppliesEvenTheCurrentStep() {
        TestDashboard dashboard;
        MessageLog log;
        QSignalSpy changed(&dashboard, &DashboardViewModelBase::propertyChanged);
        QSignalSpy changing(&dashboard, &DashboardViewModelBase::propertyChanging);
        // 1.0 is the scale of Small, the step already set. Unlike the command, sync still raises
        // the changed notices, applies the theme and sends the message; propertyChanging stays
        // silent because the step does not move.
        dashboard.syncFontScale(1.0);
        QCOMPARE(dashboard.fontScale(), LayoutFontScale::Small);
        QCOMPARE(names(changed), scaleNotices);
        QCOMPARE(changing.size(), 0);
        QCOMPARE(dashboard.themeScales, QList<double>({1.0}));
        QCOMPARE(log.scales, QList<double>({1.0}));
    }

    // Attached at the scale the program already has, a dashboard applies no theme again: every open
    // window's controls would restyle and redraw for nothing. A new scale is applied.
    void syncAtTheProgramsScaleRestylesNothing() {
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.15);
        // A failing QCOMPARE returns from the function at once. The guard runs on that path too,
        // so later tests do not inherit the larger text.
        const auto restore =
            qScopeGuard([] { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); });
        // Not a TestDashboard: that one merely records the scale, so themeApplied would not be
        // raised and there would be nothing to count.
        nv::test::StubDashboard dashboard;
        // Created after the apply above, so that call is not counted.
        QSignalSpy applied(&nv::ui::UiThemeManager::events(), &nv::ui::ThemeEvents::themeApplied);
        dashboard.syncFontScale(1.15);
        QCOMPARE(applied.size(), 0);
        QCOMPARE(dashboard.fontScale(), LayoutFontScale::Medium);
        // Medium to Large is a scale the program does not have yet, so the theme is applied
        // exactly once.
        dashboard.syncFontScale(1.3);
        QCOMPARE(applied.size(), 1);
        QCOMPARE(nv::ui::UiThemeManager::fontScale(), 1.3);
    }

    void messagesOfOtherDashboards_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<LayoutFontScale>("step");
        QTest::addColumn<int>("notices");
        // A message close to the current step's scale counts as the dashboard's own echo. 1.005 is
        // 0.005 away from Small's 1.0 and raises nothing. 1.02 is 0.02 away, too far for an echo,
        // so all six notices are raised although the step it leads to is Small again.
        QTest::newRow("1.005 is Small's own echo") << 1.005 << LayoutFontScale::Small << 0;
        QTest::newRow("1.3 sets Large") << 1.3 << LayoutFontScale::Large << 6;
        QTest::newRow("1.02 is beyond the tolerance, still Small") << 1.02 << LayoutFontScale::Small << 6;
    }
    void messagesOfOtherDashboards() {
        QFETCH(double, scale);
        QFETCH(LayoutFontScale, step);
        QFETCH(int, notices);
        TestDashboard dashboard;
        MessageLog log;
        QSignalSpy changed(&dashboard, &DashboardViewModelBase::propertyChanged);
        // Sent straight through the messenger, as if another dashboard had changed its scale.
        Messenger::instance().send(FontScaleChangedMessage{scale});
        QCOMPARE(dashboard.fontScale(), step);
        QCOMPARE(changed.size(), notices);
        QVERIFY(dashboard.themeScales.isEmpty());
        // The log holds the test's own message and no reply. If a dashboard answered a scale
        // message with another one, open dashboards could keep triggering each other.
        QCOMPARE(log.scales, QList<double>({scale}));
    }

    void withoutAnApplicationOnlyTheStepChanges() {
        TestDashboard dashboard;
        dashboard.hasApplication = false;
        MessageLog log;
        QSignalSpy changed(&dashboard, &DashboardViewModelBase::propertyChanged);
        // The step and its notices do not need an application. Applying the theme and sending the
        // message are both skipped when there is none.
        dashboard.setFontScale(LayoutFontScale::ExtraLarge);
        QCOMPARE(dashboard.fontScale(), LayoutFontScale::ExtraLarge);
        QVERIFY(dashboard.isFontScaleExtraLarge());
        QCOMPARE(names(changed), scaleNotices);
        QVERIFY(dashboard.themeScales.isEmpty());
        QVERIFY(log.scales.isEmpty());
    }

    void rowAndColumnCommandsKeepEditModeAndSaveEndsIt() {
        TestDashboard dashboard;
        dashboard.setEditMode(true);
        QSignalSpy addRow(&dashboard, &DashboardViewModelBase::addRowRequested);
        dashboard.addRowCommand()->execute();
        QCOMPARE(addRow.size(), 1);
        QVERIFY(dashboard.isEditMode());

        // The surface saves while the dashboard is still in edit mode.
        QList<bool> editModeWhileSaving;
        // The lambda runs inside execute(), at the moment the signal is raised, and so records the
        // mode a listener sees. One true entry means a single save request, raised before edit
        // mode ends.
        connect(&dashboard, &DashboardViewModelBase::saveLayoutRequested, this,
                [&] { editModeWhileSaving.append(dashboard.isEditMode()); });
        dashboard.saveLayoutCommand()->execute();
        QCOMPARE(editModeWhileSaving, QList<bool>({true}));
        QVERIFY(!dashboard.isEditMode());
        QVERIFY(dashboard.isNotEditMode());
    }

    void resetGoesBackToSmall() {
        TestDashboard dashboard;
        dashboard.setFontScale(LayoutFontScale::Large);
        dashboard.setEditMode(true);
        // Drops the 1.3 recorded while setting up, so the 1.0 expected below can come from the
        // reset alone.
        dashboard.themeScales.clear();
        QSignalSpy reset(&dashboard, &DashboardViewModelBase::resetLayoutRequested);
        dashboard.resetLayoutCommand()->execute();
        QCOMPARE(dashboard.fontScale(), LayoutFontScale::Small);
        QCOMPARE(dashboard.themeScales, QList<double>({1.0}));
        QCOMPARE(reset.size(), 1);
        QVERIFY(!dashboard.isEditMode());
    }

    void discardTakesTheStepOfTheSavedFile_data() {
        // An empty optional means that no file is written, which is a different case from a file
        // without content.
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<LayoutFontScale>("step");
        QTest::newRow("saved at 1.15")
            << std::optional<QByteArray>("{\"FontScale\": 1.15}") << LayoutFontScale::Medium;
        QTest::newRow("no file gives the default scale")
            << std::optional<QByteArray>() << LayoutFontScale::Small;
    }
    void discardTakesTheStepOfTheSavedFile() {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(LayoutFontScale, step);
        if (file) {
            QVERIFY(nv::UserDataFolder::ensureExists());
            // The name must be that of the layout file the dashboard reads, or the first row would
            // end at the default Small instead of Medium. The QFile closes at the end of this
            // block, so the text is on disk before the dashboard is created.
            QFile out(nv::UserDataFolder::filePath(QStringLiteral("kp-birth-layout.v4.json")));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(*file);
        }
        TestDashboard dashboard;
        // Differs from the expected step of both rows, so discard has to change it for the test to
        // pass.
        dashboard.setFontScale(LayoutFontScale::ExtraLarge);
        dashboard.setEditMode(true);
        dashboard.themeScales.clear();
        QSignalSpy discard(&dashboard, &DashboardViewModelBase::discardLayoutRequested);
        dashboard.discardLayoutCommand()->execute();
        QCOMPARE(dashboard.fontScale(), step);
        // The theme follows the restored step: 1.15 for Medium, 1.0 for Small.
        QCOMPARE(dashboard.themeScales, QList<double>({nv::fontScaleValue(step)}));
        QCOMPARE(discard.size(), 1);
        QVERIFY(!dashboard.isEditMode());
    }

    void togglingTwiceRaisesTwoPairsOfNotices() {
        TestDashboard dashboard;
        // Both signals write to one list because their relative order matters: two separate spies
        // could not show that both changing notices come before the first changed one. Two toggles
        // give eight entries.
        QStringList notices;
        connect(&dashboard, &DashboardViewModelBase::propertyChanging, this,
                [&](const QString& name) { notices.append(QStringLiteral("changing ") + name); });
        connect(&dashboard, &DashboardViewModelBase::propertyChanged, this,
                [&](const QString& name) { notices.append(QStringLiteral("changed ") + name); });
        dashboard.toggleEditModeCommand()->execute();
        QVERIFY(dashboard.isEditMode());
        dashboard.toggleEditModeCommand()->execute();
        QVERIFY(!dashboard.isEditMode());
        const QStringList pair = {
            QStringLiteral("changing IsEditMode"), QStringLiteral("changing IsNotEditMode"),
            QStringLiteral("changed IsEditMode"), QStringLiteral("changed IsNotEditMode")};
        QCOMPARE(notices, pair + pair);
    }

    void surfaceFindsThePresetFlagThroughTheContract() {
        TestDashboard dashboard;
        nv::ui::IDashboardViewModel* contract = &dashboard;
        // A cast from one interface to another. It works at run time because the object behind the
        // pointer implements both, so a caller needs nothing but the contract.
        auto* presets = dynamic_cast<nv::ui::ILayoutPresetSource*>(contract);
        QVERIFY(presets);
        QSignalSpy changed(&dashboard, &DashboardViewModelBase::propertyChanged);
        presets->setPresetLayoutShown(true);
        // Setting the same value again must raise nothing, hence the single notice below.
        presets->setPresetLayoutShown(true);
        QVERIFY(dashboard.isPresetLayoutShown());
        QCOMPARE(names(changed), QStringList({QStringLiteral("IsPresetLayoutShown")}));
    }
};

NV_TEST_CLASS(DashboardViewModelBaseTest)
#include "DashboardViewModelBaseTest.moc"
