/*
 * Drives the main window through one KP session against a server running in the test's own
 * process, then checks the files that closing leaves behind. Setup starts the server and renews
 * the settings folder, and the single long test uses both. Inside that test each stage builds on
 * the one before: a file fills the birth section, a dialog casts a horary question, and a key
 * moves it on. The server's hit counter shows how many requests the casts cost. The layout files
 * are read only after the window's block has ended.
 */
#include "NvTest.h"
#include "OpeningFileDialogs.h"
#include "SettingsFolder.h"

#include "InProcessDevServer.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Messages/AppTab.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/KpView.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace nv;
using namespace nv::ui;

namespace {

constexpr int serverWaitMs = 30000;
const char* const horaryPath = "/api/v1/kp/horary";

// Sets the text, then presses Return, because setText alone does not tell a line edit's listeners
// that editing has finished. A failed QVERIFY2 here leaves this helper only; the calling test runs
// on.
void type(QWidget* dialog, const char* name, const QString& value) {
    auto* field = dialog->findChild<NumericStepper*>(QLatin1String(name));
    QVERIFY2(field, name);
    field->textBox()->setText(value);
    QTest::keyClick(field->textBox(), Qt::Key_Return);
}

// Skips dialogs that exist but are hidden, and gives nullptr when none is visible, so that a
// caller can poll it until the dialog appears.
HoraryQuestionWindow* shownQuestion(const QWidget& window) {
    for (HoraryQuestionWindow* dialog : window.findChildren<HoraryQuestionWindow*>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// The window has a chart before any file is opened, so having data proves nothing about the file.
// A row holding 1985 does.
bool birthShowsTheFile(KpSectionDashboardViewModel* birth) {
    if (!birth->hasData())
        return false;
    for (const KpInfoRow& row : birth->infoRows()->items())
        if (row.value.contains(QStringLiteral("1985")))
            return true;
    return false;
}

// Sorted and with duplicates kept, so two layouts compare equal when they hold the same widgets in
// whatever order. Positions and sizes play no part.
QList<DashboardWidgetType> typesOf(const DashboardLayoutSettings& layout) {
    QList<DashboardWidgetType> types;
    for (const WidgetPlacement& placement : layout.widgets)
        types << placement.type;
    std::sort(types.begin(), types.end());
    return types;
}

} // namespace

/// The KP tab of the main window against the stand-in server: a horoscope file in the birth section, a
/// question through the toolbar and its dialog, a step by the keys, and the layouts written on closing.
class KpTabEndToEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<devserver::DevServer> m_server;
    test::SettingsFolder m_settings;

    // Counted where requests arrive, so a cast answered without asking the server would not raise
    // it.
    long long horaryHits() const { return m_server->injector().hits(horaryPath); }

private slots:
    void initTestCase() {
        // The status bar and place texts checked later are English.
        LocalizationUi::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        m_server = test::startInProcessDevServer();
        m_settings.renew();
    }

    void cleanupTestCase() {
        // The process-wide boundary and services are let go first and the server is stopped last.
        CalculationBoundary::reset();
        CalcServices::setCurrent(nullptr);
        m_server->stop();
    }

    void aFileAQuestionAStepAndTheLayoutsOnClosing() {
        // A layout under the old name, which the tab must neither read nor replace.
        DashboardLayoutSettings legacy;
        legacy.widgets = {WidgetPlacement{.type = DashboardWidgetType::KpChart}};
        const DashboardLayoutStore legacyStore(QStringLiteral("kp-horary-layout.json"));
        QVERIFY(!legacyStore.save(legacy));
        // Kept as raw bytes: the comparison at the end then notices a rewrite that changes nothing
        // but formatting.
        const QByteArray legacyBytes = test::SettingsFolder::read(legacyStore.getPath());

        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
        // A failing QVERIFY returns from the test at once, so the dialogs are put back by a guard
        // rather than by a last statement.
        const auto restore = qScopeGuard([] { ui::FileDialogs::setInstance(nullptr); });
        // Clears any earlier result, which would otherwise satisfy the first wait below before
        // this window has calculated anything.
        CalculationBoundary::reset();
        // Declared outside the block so that it outlives the window, which is given a pointer to
        // it.
        MainWindowViewModel mainVm;
        {
            MainWindow window(m_settings.file(QStringLiteral("window-state.json")));
            window.setViewModel(&mainVm);
            window.resize(1280, 800);
            window.show();
            QApplication::setActiveWindow(&window);
            // The window casts a chart of its own once shown. Waiting for it keeps that
            // calculation from overlapping with the file's.
            QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

            test::openFileFromMenu(window);
            Messenger::instance().send(NavigateToTabMessage{AppTab::Kp});
            auto* kp = qobject_cast<KpViewModel*>(window.resource(QStringLiteral("KpVm")));
            auto* view = window.findChild<KpView*>();
            QVERIFY(kp && view);
            QTRY_VERIFY_WITH_TIMEOUT(birthShowsTheFile(kp->birthDashboard()), serverWaitMs);
            // Index 0 is the birth section and index 1 the horary one, for the panels and the
            // toolbar buttons alike.
            QVERIFY(view->sectionPanel(0)->isVisible());
            QVERIFY(!view->hint(0)->isVisible());

            // Horary on the toolbar asks question 7 at a place of its own.
            const long long before = horaryHits();
            auto* toolbar = window.findChild<KpToolbar*>(QStringLiteral("KpToolbar"));
            QVERIFY(toolbar && toolbar->isVisible());
            toolbar->sectionButtons().at(1)->click();
            HoraryQuestionWindow* question = nullptr;
            // The macro evaluates its condition again and again, so the assignment inside it
            // leaves the dialog in question once one is visible.
            QTRY_VERIFY_WITH_TIMEOUT((question = shownQuestion(window)) != nullptr, serverWaitMs);
            type(question, "NumberInput", QStringLiteral("7"));
            // Degrees 7 and minutes 17 must come back below as 7°17′ N; the hemisphere stays as
            // the dialog has it.
            type(question, "NumLatDeg", QStringLiteral("7"));
            type(question, "NumLatMin", QStringLiteral("17"));
            question->findChild<QPushButton*>(QStringLiteral("CastButton"))->click();

            QTRY_VERIFY_WITH_TIMEOUT(kp->horaryDashboard()->hasData() && kp->lastHoraryCast().isReady(),
                                     serverWaitMs);
            // Exactly one request: a cast sent twice would give before + 2.
            QCOMPARE(horaryHits(), before + 1);
            QVERIFY(kp->isHorarySection());
            QVERIFY(toolbar->sectionButtons().at(1)->isChecked());
            QVERIFY(view->sectionPanel(1)->isVisible() && !view->sectionPanel(0)->isVisible());
            // The legacy file holds a single KpChart, so showing exactly that would mean it had
            // been read.
            QVERIFY(typesOf(view->horaryDashboard()->layout()) != QList{DashboardWidgetType::KpChart});
            QCOMPARE(kp->horaryDashboard()->horaryNumber(), 7);
            QTRY_VERIFY2_WITH_TIMEOUT(mainVm.statusBarMessage().contains(QStringLiteral("Horary #7")),
                                      qPrintable(mainVm.statusBarMessage()), serverWaitMs);
            QVERIFY2(mainVm.runtimeConfigurationSummary().contains(QStringLiteral("7°17′ N")),
                     qPrintable(mainVm.runtimeConfigurationSummary()));
            QVERIFY2(kp->horaryDashboard()->locationText().contains(QStringLiteral("7°17′ N")),
                     qPrintable(kp->horaryDashboard()->locationText()));

            // Page Down: the question an hour on, asked once.
            const DateTime asked = kp->horaryDateTime();
            // The dialog has been in front, and a widget gets the keyboard focus only in the
            // active window.
            QApplication::setActiveWindow(&window);
            view->setFocus();
            QTest::keyClick(view, Qt::Key_PageDown);
            QTRY_VERIFY_WITH_TIMEOUT(kp->lastHoraryCast().isReady(), serverWaitMs);
            // Exact to the tick: a question asked at 10:00:00 must now stand at 11:00:00. A key
            // handled twice would land on 12:00:00 and also raise the hit count to before + 3.
            QCOMPARE(kp->horaryDateTime().ticks(), asked.ticks() + 3600 * DateTime::TicksPerSecond);
            QCOMPARE(horaryHits(), before + 2);

            // The horary dashboard keeps a ready-made view; the others keep their own layouts.
            kp->horaryDashboard()->applyViewPreset(KpViewPreset::Chart);
            QVERIFY(kp->horaryDashboard()->isPresetLayoutShown());
            // Saves the shown preset before closing; the stored horary file is compared with that
            // preset further down.
            kp->horaryDashboard()->saveLayoutCommand()->execute();
            window.close();
        }

        // Builds a new store for each name, so what is loaded comes through an object the window
        // never used.
        const auto stored = [](const char* name) {
            return DashboardLayoutStore(QString::fromLatin1(name));
        };
        for (const char* name : {"kp-birth-layout.v4.json", "kp-horary-layout.v4.json", "kp-gochara-layout.v4.json"})
            QVERIFY2(QFile::exists(stored(name).getPath()), name);
        const auto horary = typesOf(stored("kp-horary-layout.v4.json").load());
        // A fresh view model of section 1 supplies the expected widgets, independent of the closed
        // window.
        QCOMPARE(horary, typesOf(KpSectionDashboardViewModel(1).presetLayout(KpViewPreset::Chart)));
        // Birth and gochara must differ from the horary layout, which catches one section's layout
        // being written under every name.
        QVERIFY(typesOf(stored("kp-birth-layout.v4.json").load()) != horary);
        QVERIFY(typesOf(stored("kp-gochara-layout.v4.json").load()) != horary);
        QCOMPARE(test::SettingsFolder::read(legacyStore.getPath()), legacyBytes);
        // The horary name is left out here because the test itself created that file.
        for (const char* name : {"kp-birth-layout.json", "kp-gochara-layout.json"})
            QVERIFY2(!QFile::exists(stored(name).getPath()), name);
    }
};

NV_TEST_CLASS(KpTabEndToEndTest)
#include "KpTabEndToEndTest.moc"
