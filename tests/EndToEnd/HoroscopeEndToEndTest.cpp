#include "NvTest.h"

#include "DevServer.h"

#include "Core/Calculation/Api/CalcServices.h"
#include "Core/Calculation/Api/RemoteCalcService.h"
#include "Core/Calculation/Boundary/CalculationBoundary.h"
#include "Core/Calculation/Http/HttpClient.h"
#include "Core/Calculation/Http/QtHttpTransport.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>

using namespace nv;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::MainWindow;
using nv::ui::MainWindowViewModel;

namespace {

constexpr int serverWaitMs = 20000;

std::shared_ptr<const HoroscopeFileMetadata> person(const QString& name) {
    HoroscopeFileMetadata m;
    m.userName = name;
    m.isMale = true;
    return std::make_shared<const HoroscopeFileMetadata>(m);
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
        devserver::ServerConfig config;
        config.port = 0;
        config.open = true;
        m_server = std::make_unique<devserver::DevServer>(config);
        const int port = m_server->start();
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(std::make_shared<HttpClient>(
            QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), std::make_shared<QtHttpTransport>())));
    }

    void cleanupTestCase() {
        CalcServices::setCurrent(nullptr);
        m_server->stop();
    }

    void aRequestedBirthChartFillsTheMainTab() {
        MainWindowViewModel vm;
        MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        auto* horoscope =
            qobject_cast<MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
        QVERIFY(horoscope);
        // The tab opens on the chart of the present moment.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

        TathKalaCalculationRequest birth;
        birth.targetDateTime = *DateTime::fromParts(1985, 3, 7, 6, 5, 0);
        birth.temporaryLatitude = 6.9271;
        birth.temporaryLongitude = 79.8612;
        birth.timeZoneDifference = 5.5;
        Messenger::instance().send(
            CalculateHoroscopeMessage{std::make_shared<const TathKalaCalculationRequest>(birth),
                                      person(QStringLiteral("Nimal Perera"))});

        QTRY_COMPARE_WITH_TIMEOUT(vm.statusBarMessage(),
                                  QStringLiteral("Main: Nimal Perera · 1985 March 07 06:05:00"),
                                  serverWaitMs);
        QCOMPARE(horoscope->birthName(), QStringLiteral("Nimal Perera"));
        QCOMPARE(horoscope->birthDate(), QStringLiteral("1985 March 07"));
        QCOMPARE(horoscope->birthTime(), QStringLiteral("06:05:00"));
        QCOMPARE(horoscope->birthPlace(), QStringLiteral("6 Deg 55.63' N, 79 Deg 51.67' E"));

        QCOMPARE(horoscope->natalChartHouses().size(), 12);
        int bodies = 0;
        for (const NatalChartHouse& house : horoscope->natalChartHouses())
            bodies += int(house.bodies.value_or(QList<QString>()).size());
        QVERIFY2(bodies >= 10, "the ascendant and the nine grahas are placed");
        QVERIFY(!horoscope->ascendantName().isEmpty());
        // The stand-in names its bodies in full ("Moon", not "Mo"), so the strip finds no Moon to seed
        // Vimsottari from; Naarayana dasa needs none.
        horoscope->selectNaarayanaDasa();
        QTRY_VERIFY2_WITH_TIMEOUT(!horoscope->dasaRows().isEmpty(), qPrintable(vm.statusBarMessage()),
                                  serverWaitMs);
        QCOMPARE(horoscope->dasaPath(), QStringLiteral("Naarayana Maha Dasa"));
        QVERIFY2(horoscope->dasaSummary().startsWith(QStringLiteral("Running: ")),
                 qPrintable(horoscope->dasaSummary()));
    }
};

NV_TEST_CLASS(HoroscopeEndToEndTest)
#include "HoroscopeEndToEndTest.moc"
