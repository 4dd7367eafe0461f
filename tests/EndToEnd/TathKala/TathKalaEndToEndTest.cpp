/*
 * Tests the Tath Kala view model without any window, using a fixed clock and the remote service
 * with its chart cache. Each case builds a model, which calculates the clock's moment by itself,
 * and then steps, changes the language or makes the server fail. The server's control requests
 * give hit counts and inject failures, and looking into the cache shows when a chart fetched ahead
 * has arrived. The service is shared by the cases, so charts cached by one are still there for the
 * next.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace nv;
using nv::ui::TathKalaViewModel;

namespace {

// The longest wait for an answer. It is used up only when something fails.
constexpr int serverWaitMs = 20000;
// The same path is used for counting hits and for injecting failures, so both concern chart
// requests alone.
const QString chartPath = QStringLiteral("/api/v1/chart");

// Stands in for the system clock with 10 March 2025, 10:00. The moment is rebuilt from its ticks
// in order to mark it as local time.
DateTime fixedClock() {
    return DateTime(DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), DateTime::Kind::Local);
}

// Looks the key up in the language of the moment, so it has to be called after the language has
// been changed.
QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

bool isSinhala(const QString& value) {
    return value.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]")));
}

} // namespace

/// The Tath Kala model against the stand-in server: the clock's moment at the stored place, a step
/// answered from the chart cache, the server's Sinhala texts and a failing server.
class TathKalaEndToEndTest : public QObject {
    Q_OBJECT

    std::shared_ptr<RemoteCalcService> m_service;
    // Control requests go through this manager and not through the gateway under test.
    QNetworkAccessManager m_network;

    /// The server's test controls (hit counts, failure injection); they need no key.
    QByteArray control(const QByteArray& method, const QString& what, const QUrlQuery& query) {
        return test::devServerControl(m_network, method, what, query);
    }

    // An answer that is not a number reads as 0, because toLongLong gives 0 on failure.
    long long chartHits() {
        return control("GET", QStringLiteral("hits"), QUrlQuery{{QStringLiteral("path"), chartPath}})
            .trimmed()
            .toLongLong();
    }

    /// Whether the gateway's chart cache holds the chart of this moment.
    bool cached(const char* isoMoment) const {
        // The moment is searched for with its quotes, as it stands in the key. The closing quote
        // keeps 2025-03-11T10:00:00 from matching a moment that goes on with a fraction of a
        // second.
        const QByteArray moment = QByteArray("\"") + isoMoment + '"';
        for (const QByteArray& key : m_service->chartCache().keys()) {
            if (key.contains(moment))
                return true;
        }
        return false;
    }

    /// A new model once its first answer is shown. An answer from the cache is shown before the model
    /// says it loaded the clock's moment, so the status line may read either.
    static std::unique_ptr<TathKalaViewModel> calculatedModel() {
        auto vm = std::make_unique<TathKalaViewModel>(&fixedClock);
        // The wait keeps the event loop running, which the network needs. On a timeout the model
        // is still returned, and the warning gives its status as a clue to the failure that
        // follows.
        if (!QTest::qWaitFor([&] { return vm->lastResult() != nullptr; }, serverWaitMs))
            qWarning("no calculation completed: %s", qPrintable(vm->status()));
        return vm;
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        m_service = std::make_shared<RemoteCalcService>(clients.calculationHttp);
        CalcServices::setCurrent(m_service);
        LocalizationService::apply(QStringLiteral("en"));
        // Clears the controls before the first case, as the server may have been used by another
        // test program.
        control("POST", QStringLiteral("clear"), {});
    }

    // Runs after a failed case too, so an injected error or the Sinhala language does not reach
    // the next one.
    void cleanup() {
        control("POST", QStringLiteral("clear"), {});
        LocalizationService::apply(QStringLiteral("en"));
    }

    void cleanupTestCase() { CalcServices::setCurrent(nullptr); }

    void theClocksMomentIsCalculatedAndAStepComesFromTheCache() {
        auto vm = calculatedModel();
        // This case is declared first, so its answer comes from the server and not from the cache,
        // and the status can be compared exactly.
        QCOMPARE(vm->status(), QStringLiteral("Calculation complete"));
        const auto& request = *vm->lastRequest();
        QCOMPARE(request.targetDateTime, *DateTime::fromParts(2025, 3, 10, 10, 0, 0));
        QCOMPARE(request.timeZoneDifference, 5.5);
        // The rail shows the same latitude in minutes: 0.9 of a degree is 0.9 * 60 = 54 minutes,
        // hence 6 Deg 54'.
        QCOMPARE(request.temporaryLatitude, 6.9);
        QCOMPARE(vm->temporaryChartHouses().size(), 12);
        QCOMPARE(vm->transitChartHouses().size(), 12);
        QVERIFY(!vm->temporaryAscendantName().isEmpty());
        QVERIFY(!vm->transitAscendantSputa().isEmpty());
        QCOMPARE(vm->infoRailDate(), QStringLiteral("2025 March 10"));
        QCOMPARE(vm->infoRailTime(), QStringLiteral("10:00:00"));
        QCOMPARE(vm->infoRailPlace(), QStringLiteral("Colombo (6 Deg 54' N, 79 Deg 52' E)"));
        QVERIFY(!vm->infoRailSections().isEmpty());

        // The next day was fetched ahead; stepping to it asks the server only for the day after.
        QTRY_VERIFY_WITH_TIMEOUT(cached("2025-03-11T10:00:00"), serverWaitMs);
        // Counted only once the next day is in the cache. If that request were still under way, it
        // could be added to the count later.
        const long long hits = chartHits();
        vm->stepNextDayCommand()->execute();
        // There is no wait here: a chart from the cache is applied before the command returns.
        QCOMPARE(vm->lastRequest()->targetDateTime, *DateTime::fromParts(2025, 3, 11, 10, 0, 0));
        QCOMPARE(vm->status(), QStringLiteral("Calculation complete"));
        QTRY_VERIFY_WITH_TIMEOUT(cached("2025-03-12T10:00:00"), serverWaitMs);
        // The count is read once 12 March is cached. The step to 11 March added nothing, and
        // fetching 12 March added one.
        QCOMPARE(chartHits(), hits + 1);
    }

    void theRailTakesTheServersSinhalaTexts() {
        auto vm = calculatedModel();
        // The English title is kept, so that a change of title shows that the rail has taken the
        // new texts.
        const QString englishTitle = vm->infoRailSections().first().title.value_or(QString());
        LocalizationService::apply(QStringLiteral("si-LK"));
        QTRY_VERIFY_WITH_TIMEOUT(vm->infoRailSections().first().title != englishTitle, serverWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(vm->status(), text("NvString.TathKala.Status.CalculationComplete"),
                                  serverWaitMs);
        QStringList titles;
        for (const MainInfoSection& section : vm->infoRailSections()) {
            const QString title = section.title.value_or(QString());
            QVERIFY2(isSinhala(title), qPrintable(title));
            titles << title;
        }
        // The server's title must be the very text that the program itself has for this section in
        // Sinhala.
        QVERIFY2(titles.contains(text("NvString.Main.Section.Panchanga")), qPrintable(titles.join(u'|')));
        QCOMPARE(vm->transitChartTypeName(), text("NvString.Option.Divisional.Gochara"));
        QVERIFY(isSinhala(vm->transitChartTypeName()));
    }

    void aFailingServerIsReported() {
        auto vm = calculatedModel();
        // Injected after the first answer, so the model already has a result that it could lose.
        control("POST", QStringLiteral("inject"),
                QUrlQuery{{QStringLiteral("path"), chartPath},
                          {QStringLiteral("status"), QStringLiteral("500")}});
        const auto shown = vm->lastResult();
        // No earlier case asks for the 20th, so the cache cannot answer and the request has to
        // reach the failing server.
        vm->setDay(20);
        QTRY_VERIFY_WITH_TIMEOUT(vm->status().startsWith(QStringLiteral("Chart calculation failed: ")),
                                 serverWaitMs);
        // Something must follow the prefix, so that the user is given a reason.
        QVERIFY2(vm->status().size() > QStringLiteral("Chart calculation failed: ").size(),
                 qPrintable(vm->status()));
        // A failure leaves the last good chart on show, while the day that was entered stays and
        // is not set back.
        QCOMPARE(vm->lastResult(), shown);
        QCOMPARE(vm->day(), 20);
    }
};

// The generated moc code is included after the class because Q_OBJECT is used in a .cpp file.
NV_TEST_CLASS(TathKalaEndToEndTest)
#include "TathKalaEndToEndTest.moc"
