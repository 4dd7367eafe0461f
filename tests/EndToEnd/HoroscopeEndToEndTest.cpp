/*
 * Opens a horoscope file from the menu, checks what the main tab makes of it, changes the dasa and
 * saves the chart under another name. The server runs inside the test process and belongs to the
 * fixture, from the set-up until the clean-up. Answers arrive while the event loop runs, so values
 * that depend on one are waited for before the plain comparisons that follow from them.
 */
#include "NvTest.h"

#include "InProcessDevServer.h"
#include "OpeningFileDialogs.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>

using namespace nv;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::MainWindow;
using nv::ui::MainWindowViewModel;

namespace {

constexpr int serverWaitMs = 20000;

// Finds the File menu and then the item by the text key stored on each action, so the visible
// language does not matter. A failed check returns from this helper only, not from the test that
// called it.
void trigger(MainWindow& window, const char* key) {
    QMenu* file = nullptr;
    for (QAction* a : window.moreMenu()->actions())
        if (a->property("nvKey").toString() == QLatin1String("NvString.Menu.File"))
            file = a->menu();
    QVERIFY(file);
    for (QAction* a : file->actions())
        if (a->property("nvKey").toString() == QLatin1String(key)) {
            // Returning right after the trigger means the failure below is reached only when no
            // item has the key.
            a->trigger();
            return;
        }
    QFAIL("no such menu item");
}

// Gives an empty array when the file cannot be opened, so a save that wrote nothing differs from
// the fixture's content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// The road of one horoscope through the real gateway and the stand-in server, with the main window
/// shown offscreen.
class HoroscopeEndToEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<devserver::DevServer> m_server;

private slots:
    void initTestCase() {
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        m_server = test::startInProcessDevServer();
    }

    void cleanupTestCase() {
        // The gateway is taken away before the server stops, so later code does not find one that
        // leads to a stopped server.
        CalcServices::setCurrent(nullptr);
        m_server->stop();
    }

    void anOpenedHoroscopeFileFillsTheMainTabAndSavesBack() {
        const QString fixture = test::dataPath(QStringLiteral("horoscope/colombo.vrhf"));
        const QString saved = QDir(test::scratchFolder()).filePath(QStringLiteral("saved.vrhf"));
        // The first path answers the open dialog and the second the save dialog, which keeps the
        // fixture from being overwritten.
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(fixture, saved));
        const auto restore = qScopeGuard([] { ui::FileDialogs::setInstance(nullptr); });

        MainWindowViewModel vm;
        MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        auto* horoscope =
            qobject_cast<MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
        QVERIFY(horoscope);
        // The tab opens on the chart of the present moment.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

        trigger(window, "NvString.Menu.Open");
        // A result already exists from the start-up chart, so the wait is for the status text that
        // names the file's person and birth time.
        QTRY_COMPARE_WITH_TIMEOUT(vm.statusBarMessage(),
                                  QStringLiteral("Main: Nimal Perera · 1985 July 14 06:45:30"), serverWaitMs);
        QCOMPARE(horoscope->birthName(), QStringLiteral("Nimal Perera"));
        QCOMPARE(horoscope->birthInitial(), QStringLiteral("N"));
        // In decimal degrees this is 6 + 55.62 / 60 = 6.927 north and 79 + 51.67 / 60 = 79.861
        // east.
        QCOMPARE(horoscope->birthPlace(), QStringLiteral("6 Deg 55.62' N, 79 Deg 51.67' E"));

        QCOMPARE(horoscope->natalChartHouses().size(), 12);
        // Sums the bodies over the twelve houses; a house without a list counts as none. One
        // ascendant and nine grahas give the minimum of 10.
        int bodies = 0;
        for (const NatalChartHouse& house : horoscope->natalChartHouses())
            bodies += int(house.bodies.value_or(QList<QString>()).size());
        QVERIFY2(bodies >= 10, "the ascendant and the nine grahas are placed");
        QVERIFY(!horoscope->ascendantName().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!horoscope->gridRows().isEmpty(), serverWaitMs);

        // Vimsottari, the default, is seeded from the Moon the server names "Mo".
        QVERIFY(horoscope->isVimsottariDasa());
        QTRY_VERIFY2_WITH_TIMEOUT(!horoscope->dasaRows().isEmpty(), qPrintable(vm.statusBarMessage()),
                                  serverWaitMs);
        QVERIFY2(horoscope->dasaSummary().startsWith(QStringLiteral("Running: ")),
                 qPrintable(horoscope->dasaSummary()));
        horoscope->selectNaarayanaDasa();
        // The path changes to the new dasa's name first; the rows are then waited for on their
        // own.
        QTRY_COMPARE_WITH_TIMEOUT(horoscope->dasaPath(), QStringLiteral("Naarayana Maha Dasa"), serverWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!horoscope->dasaRows().isEmpty(), serverWaitMs);

        trigger(window, "NvString.Menu.Save");
        // The comparison is byte for byte, so loading, calculating and switching the dasa must
        // leave no trace in the saved file.
        QCOMPARE(contentOf(saved), contentOf(fixture));
    }
};

NV_TEST_CLASS(HoroscopeEndToEndTest)
#include "HoroscopeEndToEndTest.moc"
