/*
 * Checks the main window's view model: text size steps, themes, module switching, the status line
 * and summary, language switches and the signed-in user. Much of what it shows lives in
 * process-wide services, so tests change a service or run a command, then read the view model's
 * getters, its signals, the messages sent or the stored preferences. init() puts the preferences
 * file, theme, text size and language back to a known state before each test. It does not touch
 * the account session or the saved horoscope settings, so the tests that change those restore them
 * themselves.
 */
#include "NvTest.h"

#include "Models/Messages/ActiveModuleChangedMessage.h"
#include "Models/Messages/FontScaleChangedMessage.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Shell/AccountSession.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/MainWindowViewModel.h"

#include <QFile>
#include <QSignalSpy>

using nv::AppModule;
using nv::Messenger;
using nv::ui::MainWindowViewModel;
using nv::ui::UiThemeManager;

namespace {
// Describes the module as the main window would.
void provideModule(MainWindowViewModel& vm) {
    // The view model keeps this callback and it refers back to the same object, so vm must stay
    // where it is for as long as the callback can run.
    vm.setStatusContextProvider([&vm]() -> std::optional<nv::StatusBarContext> {
        nv::StatusBarContext context;
        context.module = vm.activeModule();
        return context;
    });
}
} // namespace

class MainWindowViewModelTest : public QObject {
    Q_OBJECT
private slots:
    // With the preferences file removed, a later check for its existence tells whether the test
    // itself caused a write. Applying a theme and a language here does not create the file, which
    // the "does nothing" tests rely on.
    void init() {
        QFile::remove(nv::UiPreferencesStore::getPreferencesPath());
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        nv::LocalizationService::apply(QStringLiteral("en"));
    }

    // The scale is matched to the nearest step, so one between two steps still gets an index and a
    // label. 1.2 is 0.05 away from 1.15 and 0.10 from 1.3, so it shows as 115%. 0.85 lies below
    // the smallest step and shows as 90%, with no further decrease offered.
    void textSizeSteps_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("canDecrease");
        QTest::addColumn<bool>("canIncrease");
        QTest::newRow("1.0 is 100%") << 1.0 << 1 << "100%" << true << true;
        QTest::newRow("the minimum scale is the first step") << 0.85 << 0 << "90%" << false << true;
        QTest::newRow("the maximum scale is the last step") << 1.6 << 4 << "150%" << true << false;
        QTest::newRow("1.2 is nearest 1.15") << 1.2 << 2 << "115%" << true << true;
    }
    void textSizeSteps() {
        QFETCH(double, scale);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), scale);
        MainWindowViewModel vm;
        QTEST(vm.textSizeIndex(), "index");
        QTEST(vm.textSizeLabel(), "label");
        QTEST(vm.canDecreaseTextSize(), "canDecrease");
        QTEST(vm.canIncreaseTextSize(), "canIncrease");
    }

    void increaseGoesToTheNextStepAndIsRemembered() {
        // Starts between two steps and with a theme other than the one from init(). The increase
        // counts from the nearest step, 1.15, and lands on 1.3; a theme that fell back to nv-dark
        // would be noticed below.
        UiThemeManager::apply(qApp, QStringLiteral("nv-parchment"), 1.2);
        MainWindowViewModel vm;
        QList<double> sent;
        QObject sink;
        Messenger::instance().subscribe<nv::FontScaleChangedMessage>(
            &sink, [&](const nv::FontScaleChangedMessage& m) { sent << m.scale; });
        QSignalSpy display(&vm, &MainWindowViewModel::displayChanged);
        vm.increaseTextSizeCommand()->execute();
        QCOMPARE(UiThemeManager::fontScale(), 1.3);
        QCOMPARE(UiThemeManager::current().id, QStringLiteral("nv-parchment"));
        QCOMPARE(sent, QList<double>{1.3});
        QVERIFY(display.count() > 0);
        // Read through a fresh store, so the value must have been written and not just applied.
        QCOMPARE(nv::UiPreferencesStore().load().fontScale, std::optional<double>(1.3));
    }

    // At 0.9 there is no smaller step, so the scale stays and no preferences file is written, even
    // though the command is executed directly.
    void decreaseAtTheSmallestStepDoesNothing() {
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 0.9);
        MainWindowViewModel vm;
        vm.decreaseTextSizeCommand()->execute();
        QCOMPARE(UiThemeManager::fontScale(), 0.9);
        QVERIFY(!QFile::exists(nv::UiPreferencesStore::getPreferencesPath()));
    }

    // The flags are in the order day, night, parchment, high contrast, and exactly one is true for
    // each theme.
    void themeFlags_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("day") << "nv-light" << QList<bool>{true, false, false, false};
        QTest::newRow("night") << "nv-dark" << QList<bool>{false, true, false, false};
        QTest::newRow("parchment") << "nv-parchment" << QList<bool>{false, false, true, false};
        QTest::newRow("high contrast") << "nv-contrast" << QList<bool>{false, false, false, true};
    }
    void themeFlags() {
        QFETCH(QString, id);
        QFETCH(QList<bool>, flags);
        // 1.15 differs from the 1.0 set by init(), so a theme change that reset the text size
        // would show.
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.15);
        MainWindowViewModel vm;
        vm.selectThemeCommand()->execute(id);
        QCOMPARE((QList<bool>{vm.isDayTheme(), vm.isNightTheme(), vm.isParchmentTheme(),
                              vm.isHighContrastTheme()}),
                 flags);
        QCOMPARE(UiThemeManager::fontScale(), 1.15); // a theme change keeps the text size
        QCOMPARE(nv::UiPreferencesStore().load().theme, id);
    }

    void unknownThemeDoesNothing() {
        MainWindowViewModel vm;
        // Theme ids are matched with regard to case: "NV-LIGHT" is not "nv-light". The night theme
        // from init() stays and nothing is stored.
        vm.selectTheme(QStringLiteral("NV-LIGHT"));
        QVERIFY(vm.isNightTheme());
        QVERIFY(!QFile::exists(nv::UiPreferencesStore::getPreferencesPath()));
    }

    // The theme is changed through the manager, not through the view model, which must still
    // notice it and signal its bindings.
    void flagsFollowAThemeAppliedElsewhere() {
        MainWindowViewModel vm;
        QSignalSpy display(&vm, &MainWindowViewModel::displayChanged);
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        QVERIFY(display.count() > 0);
        QVERIFY(vm.isDayTheme());
    }

    void moduleNoticesOnlyOnChange() {
        MainWindowViewModel vm;
        provideModule(vm);
        QList<AppModule> sent;
        QObject sink;
        Messenger::instance().subscribe<nv::ActiveModuleChangedMessage>(
            &sink, [&](const nv::ActiveModuleChangedMessage& m) { sent << m.module; });
        QSignalSpy flags(&vm, &MainWindowViewModel::moduleFlagsChanged);
        vm.setStatusBarMessage(QStringLiteral("Saved: a.vrhf"));
        // Horoscope is already the active module of a new view model, so selecting it counts as no
        // change: no signal, no message, and the status text set just before is kept.
        vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Horoscope));
        QCOMPARE(flags.count(), 0);
        QVERIFY(sent.isEmpty());
        QCOMPARE(vm.statusBarMessage(), QStringLiteral("Saved: a.vrhf"));

        vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Vastu));
        QCOMPARE(flags.count(), 1);
        QCOMPARE(sent, QList<AppModule>{AppModule::Vastu});
        QVERIFY(vm.isVastuModule() && !vm.isHoroscopeModule());
        // A real change replaces the earlier status text with the line of the new module.
        QCOMPARE(vm.statusBarMessage(), QStringLiteral("Vastu"));
    }

    void navigateToModuleMessageSwitches() {
        MainWindowViewModel vm;
        Messenger::instance().send(nv::NavigateToModuleMessage{AppModule::Marriage});
        QCOMPARE(vm.activeModule(), AppModule::Marriage);
    }

    // The message serves only as a trigger. Its text must not appear; the summary comes from the
    // source callback, which runs once in the whole test, so setting the source and sending the
    // message together cost one build.
    void summaryIsRebuiltWithoutReadingTheMessage() {
        MainWindowViewModel vm;
        int builds = 0;
        vm.setSummarySource([&](const nv::StatusBarContext& context) {
            ++builds;
            return QStringLiteral("Lahiri | module %1").arg(static_cast<int>(context.module));
        });
        Messenger::instance().send(nv::HoroscopeRuntimeSummaryMessage{QStringLiteral("stale text")});
        QCOMPARE(builds, 1);
        QCOMPARE(vm.runtimeConfigurationSummary(), QStringLiteral("Lahiri | module 0"));
    }

    void summaryShowsTheSettingsJustSaved() {
        MainWindowViewModel vm;
        vm.setStatusContextProvider([] {
            nv::StatusBarContext context;
            context.tab = nv::AppTab::HouseChart;
            return context;
        });
        nv::HoroscopeSettings settings;
        settings.calculation.bhavaSystemId = 1;
        // save() gives back something that tests false on success, hence the negation.
        QVERIFY(!nv::HoroscopeSettingsStore().save(settings));
        Messenger::instance().send(nv::HoroscopeRuntimeSummaryMessage{QString()});
        // The text is taken before the default settings are saved back and compared only after
        // that. A failing QCOMPARE returns at once, so comparing earlier would leave the changed
        // settings behind for later tests.
        const QString shown = vm.runtimeConfigurationSummary();
        QVERIFY(!nv::HoroscopeSettingsStore().save(nv::HoroscopeSettings{}));
        QCOMPARE(shown, QStringLiteral("Chitra Paksha / Lahiri | Koch | Cusp at bhava middle | Mean nodes"));
    }

    void languageSwitchKeepsAForeignStatusText() {
        MainWindowViewModel vm;
        // Puts the view model's own tab line in place first; the message then replaces it. A
        // language switch may rewrite only a line the view model made itself, so the foreign text
        // must survive.
        vm.onTabContextChanged();
        Messenger::instance().send(nv::UpdateStatusBarMessage{QStringLiteral("Saved: a.vrhf")});
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(vm.statusBarMessage(), QStringLiteral("Saved: a.vrhf"));
    }

    void languageSwitchRelabelsTheTabLine() {
        MainWindowViewModel vm;
        // The counterpart of the test above: here the line is the view model's own, so the switch
        // has to write it again, starting with the Sinhala module name.
        provideModule(vm);
        vm.setActiveModule(AppModule::Litha);
        const QString english = vm.statusBarMessage();
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY(vm.statusBarMessage() != english);
        QVERIFY(vm.statusBarMessage().startsWith(nv::LocalizationService::getString(
            QStringLiteral("NvString.Module.Litha"), QStringLiteral("si-LK"))));
    }

    void notSignedInWithAnApiKey() {
        MainWindowViewModel vm;
        QVERIFY(!vm.isSignedIn());
        // With no user the label is still built, with nothing between the brackets.
        QCOMPARE(vm.signOutLabel(), QStringLiteral("Sign out ()"));
        nv::AccountSession::setUser(nv::AccountUser{QStringLiteral("a@b.lk")});
        QVERIFY(vm.isSignedIn());
        QCOMPARE(vm.signOutLabel(), QStringLiteral("Sign out (a@b.lk)"));
        // The session is shared by the whole process, so the user is taken out again for the tests
        // that follow.
        nv::AccountSession::setUser(std::nullopt);
    }

    void signOutCommandRaisesTheRequest() {
        MainWindowViewModel vm;
        // The command only raises a request on the shared session events, and it is up to a
        // listener there to act on it.
        QSignalSpy requested(&nv::AccountSession::events(), &nv::AccountSessionEvents::signOutRequested);
        vm.signOutCommand()->execute();
        QCOMPARE(requested.count(), 1);
    }
};

NV_TEST_CLASS(MainWindowViewModelTest)
#include "MainWindowViewModelTest.moc"
