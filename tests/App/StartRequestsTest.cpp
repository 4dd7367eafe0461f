#include "InProcessDevServer.h"
#include "NvTest.h"

#include "App/App.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Shell/AccountSession.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::ui;

namespace {

// The server's requests by path, as "path count" lines in path order.
QString described(const std::map<std::string, long long>& hits) {
    QStringList lines;
    for (const auto& [path, count] : hits)
        if (path.rfind("/api/", 0) == 0)
            lines << QStringLiteral("%1 %2").arg(QString::fromStdString(path)).arg(count);
    return lines.join(QLatin1Char('\n'));
}

// What the server has been asked once nothing more comes for a while: every answer applied, every
// follow-up request sent.
QString settledHits(devserver::DevServer& server) {
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer quiet;
    quiet.start();
    std::map<std::string, long long> last = server.injector().allHits();
    while (quiet.elapsed() < 700 && clock.elapsed() < 30000) {
        QTest::qWait(50);
        const auto now = server.injector().allHits();
        if (now != last) {
            last = now;
            quiet.restart();
        }
    }
    return described(last);
}

} // namespace

/// What the program asks the calculation server for, which costs the user's quota: at start only what the
/// main tab shows, and on a first visit to a tab or module only what that screen asks for, once.
class StartRequestsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<devserver::DevServer> m_server;

    // A new server, gateway and current chart, so no answer of an earlier case is cached.
    void freshServer() {
        if (m_server)
            m_server->stop();
        CalculationBoundary::reset();
        m_server = test::startInProcessDevServer();
    }

private slots:
    void initTestCase() { AccountSession::setClient(nullptr); }

    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() {
        if (m_server)
            m_server->stop();
        CalcServices::setCurrent(nullptr);
        CalculationBoundary::reset();
    }

    void startAsksOnlyWhatTheMainTabShows() {
        freshServer();
        QString alone;
        {
            // The main tab by itself: its view model, its view and its toolbar, shown as the window shows
            // them.
            MainHoroscopeViewModel vm;
            QWidget window;
            auto* column = new QVBoxLayout(&window);
            auto* toolbar = new HoroscopeToolbar;
            toolbar->setViewModel(&vm);
            auto* view = new MainHoroscopeView;
            view->setViewModel(&vm);
            column->addWidget(toolbar);
            column->addWidget(view, 1);
            window.resize(1180, 760);
            window.show();
            alone = settledHits(*m_server);
        }
        QVERIFY2(!alone.isEmpty(), "the main tab asked for nothing");

        freshServer();
        App app(qApp);
        MainWindow* window = app.newMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(settledHits(*m_server), alone);
        for (const char* key : {"TathKalaVm", "HouseChartVm", "GraphsVm", "KpVm", "MarriageVm", "LithaVm",
                                "VastuVm", "SoundYoniVm"})
            QVERIFY2(!window->resource(QString::fromLatin1(key)), key);
    }

    void aFirstVisitAsksOnceAndALaterOneNotAgain_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("asked");
        const int none = -1;
        QTest::newRow("marriage") << int(AppModule::Marriage) << none << "/api/v1/marriage 1";
        QTest::newRow("litha") << int(AppModule::Litha) << none << "/api/v1/litha/muhurtha 1";
        QTest::newRow("vastu") << int(AppModule::Vastu) << none << "/api/v1/vastu 1";
        QTest::newRow("sound yoni") << int(AppModule::SoundYoni) << none << "/api/v1/sound-yoni 1";
        // The moment's chart, the next day's fetched ahead, and the dasa of its dasa widget.
        QTest::newRow("tath kala") << none << int(AppTab::TathKala) << "/api/v1/chart 2\n/api/v1/dasa 1";
        QTest::newRow("house chart") << none << int(AppTab::HouseChart) << "";
        // The gallery's divisions come with the chart; the KP birth section is the chart's KP part.
        QTest::newRow("charts") << none << int(AppTab::Charts) << "";
        QTest::newRow("graphs") << none << int(AppTab::Graphs) << "/api/v1/transit-graph 1";
        QTest::newRow("kp") << none << int(AppTab::Kp) << "";
        QTest::newRow("ashtakavarga") << none << int(AppTab::AshtakaVarga) << "";
        QTest::newRow("predictions") << none << int(AppTab::Predictions) << "/api/v1/predictions/transit 1";
        QTest::newRow("sripati") << none << int(AppTab::Sripati) << "";
        QTest::newRow("aspects") << none << int(AppTab::Aspects) << "";
        QTest::newRow("astronomy") << none << int(AppTab::Astronomy) << "";
    }
    void aFirstVisitAsksOnceAndALaterOneNotAgain() {
        QFETCH(int, module);
        QFETCH(int, tab);
        QFETCH(QString, asked);
        freshServer();
        App app(qApp);
        MainWindow* window = app.newMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        settledHits(*m_server);
        m_server->injector().resetHits();

        const auto visit = [&] {
            if (module >= 0)
                Messenger::instance().send(NavigateToModuleMessage{static_cast<AppModule>(module)});
            else
                Messenger::instance().send(NavigateToTabMessage{static_cast<AppTab>(tab)});
        };
        visit();
        QCOMPARE(settledHits(*m_server), asked);

        Messenger::instance().send(NavigateToTabMessage{AppTab::Main});
        visit();
        QCOMPARE(settledHits(*m_server), asked);
    }
};

NV_TEST_CLASS(StartRequestsTest)
#include "StartRequestsTest.moc"
