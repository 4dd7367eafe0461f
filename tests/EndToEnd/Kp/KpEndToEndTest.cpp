/*
 * Places the birth, horary and gochara sections of one view model on three dashboard surfaces and
 * fills each in its own way: by a message carrying a horoscope file, by casting a question, and by
 * selecting the section. It then checks the widgets together and switches the language to see the
 * answers replaced. A fixed clock makes the cast moment repeatable. The call counts are taken as
 * differences, so earlier traffic on the server does not matter.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Controls/Horoscope/KpChartControl.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/KpBhavaWidget.h"
#include "Views/Horoscope/Regions/KpChartWidget.h"
#include "Views/Horoscope/Regions/KpDenseTable.h"
#include "Views/Horoscope/Regions/KpGrahaWidget.h"
#include "Views/Horoscope/Regions/KpRulingPlanetsWidget.h"
#include "Views/Horoscope/Regions/KpSignificatorsWidget.h"
#include "Views/Horoscope/Regions/KpWidgetFactories.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTableView>
#include <QUrlQuery>

using namespace nv;
using namespace nv::ui;

namespace {

constexpr int serverWaitMs = 20000;
const QString horaryPath = QStringLiteral("/api/v1/kp/horary");
const QString gocharaPath = QStringLiteral("/api/v1/kp/gochara");

// Gives 10 March 2025, 10:00 on each call. The date is rebuilt from its ticks so that it carries
// the local kind.
DateTime fixedClock() {
    return DateTime(DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), DateTime::Kind::Local);
}

// True as soon as one character lies in the Sinhala block, so digits or punctuation beside it do
// no harm.
bool isSinhala(const QString& value) {
    return value.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]")));
}

// Stricter than the Sinhala test: the whole text has to consist of Latin letters, spaces, dots and
// hyphens, and it must not be empty. "Su" passes, while a mix of both scripts fails.
bool isLatin(const QString& value) {
    return !value.isEmpty() && value.contains(QRegularExpression(QStringLiteral("^[A-Za-z .-]+$")));
}

/// One section dashboard on the surface, as the KP view will host it.
struct Host {
    InteractiveDashboardControl surface;
    explicit Host(KpSectionDashboardViewModel* section) {
        // The factories come first, as the surface needs them to build the widgets that the
        // section's layout names; the layout file is likewise set before the model.
        KpWidgetFactories::registerAll(&surface);
        surface.setLayoutFileName(section->layoutFileName());
        surface.setViewModel(section);
        surface.resize(1280, 900);
        surface.show();
    }
    // Searches the whole widget tree below the surface, so the result is empty when the section
    // has no widget of that type.
    template <class W> [[nodiscard]] QList<W*> widgets() const { return surface.findChildren<W*>(); }
};

} // namespace

/// The three KP dashboards against the stand-in server: the birth chart from a horoscope file, a question
/// and a transit cast once each, every widget filled, and the answers in the language of the request.
class KpEndToEndTest : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // Reads the server's counter for one path as a number. The total includes calls made before
    // this test, which is why callers compare it with an earlier reading.
    long long hits(const QString& path) {
        return test::devServerControl(m_network, "GET", QStringLiteral("hits"),
                                      QUrlQuery{{QStringLiteral("path"), path}})
            .trimmed()
            .toLongLong();
    }

    // Gives one entry per graha row in row order, with an empty text where the lord is missing.
    // Callers take the first entry, so the section must have its rows by then.
    static QStringList starLords(KpSectionDashboardViewModel* section) {
        QStringList lords;
        for (const KpGrahaRowDto& row : section->grahaRows()->items())
            lords << row.starLord.value_or(QString());
        return lords;
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcServices::setCurrent(test::devServerGateway());
        // Called for its effect alone: the session has to exist before the test sends the message
        // that asks for a calculation.
        HoroscopeChartSession::instance();
    }

    void cleanupTestCase() {
        // The test leaves its last language in shared state, so English is set again whichever
        // check ended it.
        LocalizationService::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    void threeDashboardsFilledFromTheServer() {
        KpViewModel vm(&fixedClock);
        // The hosts are declared after the view model and so are destroyed before it, which keeps
        // their section pointers valid.
        Host birth(vm.birthDashboard());
        Host horary(vm.horaryDashboard());
        Host gochara(vm.gocharaDashboard());

        const auto file =
            HoroscopeFileManager::load(test::dataPath(QStringLiteral("horoscope/colombo.vrhf")));
        QVERIFY(file);
        // The request and its metadata are copied into shared constant objects, so the message
        // does not depend on the local file object.
        Messenger::instance().send(
            CalculateHoroscopeMessage{std::make_shared<const TathKalaCalculationRequest>(file->request),
                                      std::make_shared<const HoroscopeFileMetadata>(file->metadata)});
        // The wait keeps the event loop running, which lets the answer arrive; the row count is
        // read only after that.
        QVERIFY(QTest::qWaitFor([&] { return vm.birthDashboard()->hasData(); }, serverWaitMs));
        QCOMPARE(vm.birthDashboard()->bhavaRows()->size(), 12);

        const long long horaryBefore = hits(horaryPath);
        vm.castHoraryQuestion(108, fixedClock(), std::nullopt);
        QVERIFY(QTest::qWaitFor([&] { return vm.horaryDashboard()->hasData(); }, serverWaitMs));
        QCOMPARE(hits(horaryPath), horaryBefore + 1);

        const long long gocharaBefore = hits(gocharaPath);
        // Selecting the section is what starts the transit request, so the counter is read just
        // before it.
        vm.selectSection(2);
        QVERIFY(QTest::qWaitFor([&] { return vm.gocharaDashboard()->hasData(); }, serverWaitMs));
        QCOMPARE(hits(gocharaPath), gocharaBefore + 1);

        for (const Host* host : {&birth, &horary, &gochara}) {
            // Lets the surface handle pending events first, so that the widgets are built and
            // filled before they are counted.
            QCoreApplication::processEvents();
            QCOMPARE(host->widgets<KpChartWidget>().size(), 1);
            QVERIFY(host->widgets<KpChartWidget>().first()->chart()->chart());
            QVERIFY(host->widgets<KpBhavaWidget>().first()->threeLevelTable()->table()->model()->rowCount() ==
                    12);
            QVERIFY(host->widgets<KpGrahaWidget>().first()->threeLevelTable()->table()->model()->rowCount() >
                    0);
            QVERIFY(host->widgets<KpSignificatorsWidget>().first()->table()->table()->model()->rowCount() >
                    0);
        }
        // The dasa widget belongs to the birth section and is absent from the transit one.
        QCOMPARE(birth.widgets<HoroscopeDasaWidget>().size(), 1);
        QCOMPARE(gochara.widgets<HoroscopeDasaWidget>().size(), 0);
        QVERIFY(!vm.horaryDashboard()->rulingPlanets()->isEmpty());
        QVERIFY(vm.horaryDashboard()->showRulingStrip());

        // An English baseline is needed here, or the later change to Sinhala would show nothing.
        QVERIFY(starLords(vm.horaryDashboard()).first().size() > 0);
        QVERIFY2(isLatin(starLords(vm.horaryDashboard()).first()),
                 qPrintable(starLords(vm.horaryDashboard()).join(u',')));

        // Nothing is cast again by hand: the change of language alone has to bring new answers to
        // all three sections. The old rows stay readable meanwhile, so each wait looks at the
        // script of the first lord.
        LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY2(
            QTest::qWaitFor([&] { return isSinhala(starLords(vm.horaryDashboard()).first()); }, serverWaitMs),
            qPrintable(starLords(vm.horaryDashboard()).join(u',')));
        QVERIFY(QTest::qWaitFor([&] { return isSinhala(starLords(vm.gocharaDashboard()).first()); },
                                serverWaitMs));
        QVERIFY(
            QTest::qWaitFor([&] { return isSinhala(starLords(vm.birthDashboard()).first()); }, serverWaitMs));

        // Switching back shows that the first English answer is not lost for good; the horary
        // section stands for the others here.
        LocalizationService::apply(QStringLiteral("en"));
        QVERIFY(
            QTest::qWaitFor([&] { return isLatin(starLords(vm.horaryDashboard()).first()); }, serverWaitMs));
    }
};

NV_TEST_CLASS(KpEndToEndTest)
#include "KpEndToEndTest.moc"
