/*
 * Drives a complete main window against a local test server and checks both what the window shows
 * and how many requests the server counted. initTestCase points the program at that server and
 * installs the gateway, so it has to succeed before a window is built; cleanupTestCase takes the
 * gateway away again. The test is one long sequence: each step builds on the rows and hit counts
 * left by the step before, so its parts cannot be reordered or run alone.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Litha/LithaResultsTable.h"
#include "Views/MainWindow.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrlQuery>

using namespace nv;
using nv::ui::LithaResultsTable;
using nv::ui::LithaWorkspaceViewModel;

namespace {

// Upper limit for a single wait on the server, not a fixed delay: the polling waits end as soon as
// their condition holds.
constexpr int lithaServerWaitMs = 20000;

// Gives the names for the numbers 1 to 28, so a row's text can be checked without knowing which of
// them the server picks.
QStringList nakshatraNames(const QString& culture) {
    QStringList names;
    for (int n = 1; n <= 28; ++n)
        names << LocalizationService::getNakshatraName(n, culture);
    return names;
}

QStringList weekdayNames(const QString& culture) {
    QStringList names;
    for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        names << LocalizationService::getString(QStringLiteral("NvString.Litha.Day.") + QLatin1String(day),
                                                culture);
    return names;
}

} // namespace

/// The main window's Litha module against the stand-in server: the first showing searches once and fills
/// the table, the almanac asks its own path, and a switch to Sinhala searches again with Sinhala names.
class LithaEndToEndTest : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcServices::setCurrent(test::devServerGateway());
        LocalizationService::apply(QStringLiteral("en"));
        test::devServerControl(m_network, "POST", QStringLiteral("clear"));
    }

    void cleanupTestCase() { CalcServices::setCurrent(nullptr); }

    void theModuleSearchesOnFirstShowingAndAgainInSinhala() {
        // Runs however the test ends, also when a failed check returns early, so the language set
        // further down does not outlive it.
        const auto restore = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        // The view model comes into being with the first showing of the module; until then the
        // window has no such resource.
        QVERIFY(!window.resource(QStringLiteral("LithaVm")));
        // Drops the requests made while the window opened, so the counts below start from the
        // module's first showing.
        test::devServerControl(m_network, "POST", QStringLiteral("reset-hits"));

        shell.setActiveModule(AppModule::Litha);
        auto* vm = qobject_cast<LithaWorkspaceViewModel*>(window.resource(QStringLiteral("LithaVm")));
        QVERIFY(vm);
        auto* table = window.findChild<LithaResultsTable*>(QStringLiteral("MuhurthaTable"));
        // Not being busy also holds before a search has begun, so the wait asks for rows as well.
        QTRY_VERIFY_WITH_TIMEOUT(!vm->isBusy() && !vm->muhurthaResults()->isEmpty(), lithaServerWaitMs);
        QCOMPARE(test::devServerHits(m_network, QStringLiteral("/api/v1/litha/muhurtha")), 1LL);
        QVERIFY(table->isVisible());
        QCOMPARE(table->model()->rowCount(), int(vm->muhurthaResults()->size()));
        // Kept by value, because the Sinhala search replaces the results and this row is compared
        // again at the end.
        const MuhurthaResultRowDto english = vm->muhurthaResults()->first();
        QVERIFY2(nakshatraNames(QStringLiteral("en")).contains(english.nakshatraText.value_or(QString())),
                 qPrintable(english.nakshatraText.value_or(QString())));
        QVERIFY(weekdayNames(QStringLiteral("en")).contains(english.weekdayText.value_or(QString())));
        shell.setActiveModule(AppModule::Horoscope);
        shell.setActiveModule(AppModule::Litha);
        // Coming back to a module that already has its rows must send nothing, so the count stays
        // at 1.
        QCOMPARE(test::devServerHits(m_network, QStringLiteral("/api/v1/litha/muhurtha")), 1LL);

        vm->setSelectedSubModeIndex(1);
        window.findChild<QPushButton*>(QStringLiteral("CalculateButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!vm->isBusy() && !vm->almanacResults()->isEmpty(), lithaServerWaitMs);
        QCOMPARE(test::devServerHits(m_network, QStringLiteral("/api/v1/litha/almanac")), 1LL);
        QCOMPARE(window.findChild<LithaResultsTable*>(QStringLiteral("AlmanacTable"))->model()->rowCount(),
                 int(vm->almanacResults()->size()));

        // Back to the first sub-mode before the language changes, so the repeated search lands on
        // the muhurtha path and takes its count from 1 to 2.
        vm->setSelectedSubModeIndex(0);
        // The new answer is recognised by differing from this one; waiting for rows alone could be
        // met by the English ones.
        const auto before = vm->muhurthaResults();
        LocalizationService::apply(QStringLiteral("si-LK"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm->isBusy() && vm->muhurthaResults() != before, lithaServerWaitMs);
        QCOMPARE(test::devServerHits(m_network, QStringLiteral("/api/v1/litha/muhurtha")), 2LL);
        const MuhurthaResultRowDto sinhala = vm->muhurthaResults()->first();
        QVERIFY2(nakshatraNames(QStringLiteral("si-LK")).contains(sinhala.nakshatraText.value_or(QString())),
                 qPrintable(sinhala.nakshatraText.value_or(QString())));
        QVERIFY2(weekdayNames(QStringLiteral("si-LK")).contains(sinhala.weekdayText.value_or(QString())),
                 qPrintable(sinhala.weekdayText.value_or(QString())));
        QVERIFY(sinhala.nakshatraText != english.nakshatraText);
        // Column 6 of the first row holds the nakshatra text, which shows that the table itself
        // took over the new rows.
        QCOMPARE(table->model()->index(0, 6).data().toString(), sinhala.nakshatraText.value_or(QString()));
    }
};

NV_TEST_CLASS(LithaEndToEndTest)
#include "LithaEndToEndTest.moc"
