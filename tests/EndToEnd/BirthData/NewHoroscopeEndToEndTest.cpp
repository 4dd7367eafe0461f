/*
 * Drives the real main window from a menu action through the birth data dialog to a chart
 * calculated by the test server. The dialog is filled in by a callback handed to the window, which
 * stands in for the user. Replies arrive through the event loop, so the test polls for results
 * instead of reading them at once.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace nv;

namespace {

// An upper limit, not a delay: the QTRY macros poll and go on as soon as the condition holds.
constexpr int serverWaitMs = 20000;

// Finds an entry by its string key rather than its visible text, so the lookup does not depend on
// the language. Returns null if the File menu has no such entry.
QAction* fileMenuItem(ui::MainWindow& window, const char* key) {
    for (QAction* menu : window.moreMenu()->actions())
        if (menu->property("nvKey").toString() == QLatin1String("NvString.Menu.File"))
            for (QAction* item : menu->menu()->actions())
                if (item->property("nvKey").toString() == QLatin1String(key))
                    return item;
    return nullptr;
}

} // namespace

/// A new horoscope from File > New Horoscope to the status bar, through the program's own gateway to
/// the stand-in server that ctest starts.
class NewHoroscopeEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the test. If it fails, Qt Test does not run the test function. English is
    // set because the status text is compared word for word.
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcEdition::configure();
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void theEnteredNativeIsTheChartTheStatusBarNames() {
        ui::MainWindowViewModel vm;
        // The window state goes to a scratch folder, so the run neither reads nor changes a user's
        // own settings.
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        // A first chart must have arrived before the dialog is used, so that its late answer
        // cannot mix with that of the new horoscope.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

        // The user's part: a name and a Colombo birth moment, then OK.
        window.setDialogRunner([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("TxtName"))->setText(QStringLiteral("Kamala Silva"));
            // The place is never typed: the dialog must offer it, and the last check finds it
            // again in the finished chart. A mismatch leaves only this callback, before OK is
            // clicked.
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("TxtPlace"))->text(),
                     QStringLiteral("Colombo"));
            const std::pair<const char*, int> moment[] = {{"NumYear", 1990}, {"NumMonth", 5},
                                                          {"NumDay", 20},    {"NumHour", 10},
                                                          {"NumMinute", 15}, {"NumSecond", 0}};
            for (const auto& [name, value] : moment)
                dialog.findChild<ui::NumericStepper*>(QLatin1String(name))->setValue(Decimal(value));
            dialog.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        });
        QAction* newHoroscope = fileMenuItem(window, "NvString.Menu.NewHoroscope");
        QVERIFY(newHoroscope);
        newHoroscope->trigger();
        // The message must carry the typed name and moment, so the earlier chart cannot satisfy
        // the wait.
        QTRY_COMPARE_WITH_TIMEOUT(vm.statusBarMessage(),
                                  QStringLiteral("Main: Kamala Silva · 1990 May 20 10:15:00"), serverWaitMs);
        QCOMPARE(CalculationBoundary::currentChart().metadata->placeE, std::optional<QString>("Colombo"));
    }
};

NV_TEST_CLASS(NewHoroscopeEndToEndTest)
#include "NewHoroscopeEndToEndTest.moc"
