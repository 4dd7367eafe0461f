/*
 * Checks that the aspect and yoga widget models show what the server sent, in English and in
 * Sinhala. A message starts the calculation, the main view model receives the chart, and the
 * widget models are then created from it. The recording transport keeps the raw answers, which
 * lets the test decode the server's own reply and compare it with the rows on display.
 */
#include "ColomboBirth.h"
#include "DevServerFixture.h"
#include "NvTest.h"
#include "RecordingTransport.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"

#include <QUuid>

using namespace nv;

namespace {

constexpr int aspectServerWaitMs = 20000;

// True if at least one character lies in the Unicode block for Sinhala, U+0D80 to U+0DFF. Empty
// text gives false.
bool hasSinhala(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
}

} // namespace

/// The aspect and yoga widget models of the main dashboard on a chart of the stand-in server that ctest
/// starts: an aspect widget linked to a second chart widget showing the navamsa, and the yoga list, in
/// English and in Sinhala.
class AspectYogaEndToEndTest : public QObject {
    Q_OBJECT

    std::shared_ptr<test::RecordingTransport> m_transport = std::make_shared<test::RecordingTransport>();

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        // The gateway uses this one transport for the whole class, so its record grows across both
        // language rows.
        test::useRecordingGateway(m_transport);
    }
    // Runs after each data row, even a failed one, so the Sinhala row leaves neither its language
    // nor its chart behind.
    void cleanup() {
        LocalizationUi::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }

    void aLinkedNavamsaAndTheYogasComeFromTheServer_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void aLinkedNavamsaAndTheYogasComeFromTheServer() {
        QFETCH(QString, language);
        // Set before the calculation, because yoga names and aspect types come as text inside the
        // server's answer.
        LocalizationUi::apply(language);
        // Created before the message is sent, so that it is already there to receive it.
        ui::MainHoroscopeViewModel main;
        Messenger::instance().send(CalculateHoroscopeMessage{
            std::make_shared<const TathKalaCalculationRequest>(test::colomboBirth()), nullptr});
        // Waits for the birth year and not just for some request, since another chart may be
        // current first. The null test comes first to guard the access after it.
        QTRY_VERIFY_WITH_TIMEOUT(main.currentRequest() &&
                                     main.currentRequest()->targetDateTime.date().year() == 1990,
                                 aspectServerWaitMs);
        const auto result = main.currentResult();

        ui::ChartInstanceViewModel* second = main.ensureChartInstance(QStringLiteral("chart-2"), nullptr);
        // Taken by position, so the next line confirms that this entry really is the ninth
        // division.
        const NatalChartDivisionOption navamsa = main.divisions().at(1);
        QCOMPARE(navamsa.division, 9);
        second->setSelectedDivision(navamsa);
        if (language == QLatin1String("en"))
            QCOMPARE(second->selectedDivisionName(), QStringLiteral("Navamsa (D-9)"));

        // Remembers how many table requests were made so far. With two before, mid(2) below keeps
        // only those from the third on, the ones that follow the creation of the aspect widget.
        const int tablesBefore = int(m_transport->to("/api/v1/varga/tables").size());
        // The id "chart-2" is the link: it is the chart widget set to the navamsa above, so the
        // aspects must be those of that division and not of the main chart.
        ui::AspectInstanceViewModel* aspects =
            main.ensureAspectInstance(QUuid::createUuid(), QStringLiteral("chart-2"), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!aspects->aspectRows().isEmpty(), aspectServerWaitMs);
        const auto tables = m_transport->to("/api/v1/varga/tables").mid(tablesBefore);
        QVERIFY(!tables.isEmpty());
        // The last answer is the one on display if several requests were sent.
        const auto answer = CalcWire::decode<VargaTables>(tables.last().answer);
        QVERIFY(answer.aspects);
        // The rows must equal the served list for this aspect mode, in content and order.
        QCOMPARE(aspects->aspectRows(), *answer.aspects->find(AspectGridMode::GrahaDrushti));
        // A missing type counts as empty text and so fails in the Sinhala row. In English the same
        // check demands that no Sinhala letter appears.
        QCOMPARE(hasSinhala(aspects->aspectRows().first().type.value_or(QString())),
                 language == QLatin1String("si-LK"));

        ui::YogaInstanceViewModel* yogas = main.ensureYogaInstance(QUuid::createUuid());
        // A missing list becomes an empty one, which the next line turns into a failure instead of
        // a comparison of nothing with nothing.
        const QList<YogaResult> served = result->rashiTables->yogas.value_or(QList<YogaResult>());
        QVERIFY(!served.isEmpty());
        // Sizes are compared first, so the loop below cannot index past the end of the shown rows.
        QCOMPARE(yogas->yogaRows().size(), served.size());
        for (qsizetype i = 0; i < served.size(); ++i)
            QCOMPARE(yogas->yogaRows().at(i).name, served.at(i).name);
        // The test selects nothing, so the model itself has to start with the first yoga and show
        // its description.
        QCOMPARE(yogas->selectedYogaDetail(), served.first().description.value_or(QString()));
        QCOMPARE(hasSinhala(yogas->yogaRows().first().name.value_or(QString())),
                 language == QLatin1String("si-LK"));
    }
};

NV_TEST_CLASS(AspectYogaEndToEndTest)
#include "AspectYogaEndToEndTest.moc"
