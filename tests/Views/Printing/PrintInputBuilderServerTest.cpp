/*
 * Builds print inputs from a birth chart that the development server calculates once, then checks
 * their contents and exports them as PDF files. initTestCase installs the server gateway and keeps
 * the request, metadata and result; init gives each test fresh settings, an empty print cache and
 * that same chart. A test then saves the settings it needs, calls the builder with a view model
 * and reads the returned input. The builder takes the chart from the calculation boundary, which
 * is shared state, so the chart has to be set before a build.
 */
#include "ColomboBirth.h"
#include "DevServerFixture.h"
#include "NvTest.h"
#include "PrintTestSupport.h"
#include "SettingsFolder.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"
#include "Services/Printing/PrintData.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Printing/PrintChartImages.h"
#include "Views/Printing/PrintInputBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QUrlQuery>

using namespace nv;
using namespace nv::ui;

namespace {

using Input = PrintInputBuilder::Input;

using test::await;
using test::printDate;

// The parivritti index accompanies selection value 100 in these tests; the other selections leave
// it at -1.
DivisionalPrintSlotSettings slot(int index, int value, int parivritti = -1) {
    DivisionalPrintSlotSettings s;
    s.slotIndex = index;
    s.chartSelectionValue = value;
    s.parivrittiIndex = parivritti;
    return s;
}

QString text(const char* key) {
    return LocalizationService::getString(QLatin1String(key));
}

} // namespace

/// The print inputs of the stand-in server's Colombo chart: divisional slots, the transit chart, the
/// booklet's dasa blocks, KP details, and every kind exported as a PDF.
class PrintInputBuilderServerTest : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;
    // Renewed in init, so settings saved by one test do not carry over to the next.
    test::SettingsFolder m_settings;
    CalculationBoundary::Request m_request;
    CalculationBoundary::Metadata m_metadata;
    CalculationBoundary::Result m_result;

    // Asks the server how often a path has been requested. The count keeps running, so callers
    // take it before and after an action and compare the difference. A reply that is not a number
    // reads as 0.
    long long hits(const QString& path) {
        return test::devServerControl(m_network, "GET", QStringLiteral("hits"),
                                      QUrlQuery{{QStringLiteral("path"), path}})
            .trimmed()
            .toLongLong();
    }

    // The store's answer tests false on success, hence the negation.
    void save(const HoroscopeSettings& settings) { QVERIFY(!HoroscopeSettingsStore().save(settings)); }

    // Clears the boundary before setting the chart, so nothing tied to the previous one remains.
    // The request and metadata stay the same even when a test passes an altered result.
    void useChart(CalculationBoundary::Result result) {
        CalculationBoundary::reset();
        CalculationBoundary::setCurrentChart(m_request, m_metadata, std::move(result));
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        // Has to come before the calculation below, which goes through the current services.
        CalcServices::setCurrent(test::devServerGateway());
        LocalizationService::apply(QStringLiteral("en"));
        m_request = std::make_shared<const TathKalaCalculationRequest>(test::colomboBirth());
        HoroscopeFileMetadata metadata;
        metadata.userName = QStringLiteral("Ama Perera");
        metadata.placeE = QStringLiteral("Colombo");
        m_metadata = std::make_shared<const HoroscopeFileMetadata>(metadata);
        m_result = await(CalcServices::current()->calculateChartAsync(
            *m_request, std::make_shared<const HoroscopeSettings>(), CancellationToken()));
        // Later tests dereference both without checking, so a failed calculation has to stop the
        // run here.
        QVERIFY(m_result && m_result->tathKalaChart);
    }

    void init() {
        m_settings.renew();
        // Print data cached by an earlier test could otherwise spare a request and upset the count
        // in divisionalSlots.
        PrintData::resetCache();
        useChart(m_result);
    }

    // The boundary and the current services are static and would outlive this class, so both are
    // emptied.
    void cleanupTestCase() {
        CalculationBoundary::reset();
        CalcServices::setCurrent(nullptr);
    }

    // Builds the plain and the detailed KP input from one view model and compares them. The
    // detailed one is turned into an ordinary KP document with its own title and 11 more lines: an
    // empty separator followed by ten lines of label and value.
    void kpDetailsAppendsTheDetailLines() {
        KpViewModel kp;
        // Only the flag is set. No KP chart is supplied here, and both inputs are still built.
        kp.birthDashboard()->setHasData(true);
        const Input plain =
            await(PrintInputBuilder::buildInputFor(PrintDocumentType::Kp, &kp, {}, printDate()));
        const Input details =
            await(PrintInputBuilder::buildInputFor(PrintDocumentType::KpDetails, &kp, {}, printDate()));
        QVERIFY(plain && details);
        QCOMPARE(details->documentType, PrintDocumentType::Kp);
        QCOMPARE(details->kpTitle, text("NvString.Print.Page.KpDetails"));
        const QList<QString> lines = *details->kpInfoLines;
        QCOMPARE(lines.size(), plain->kpInfoLines->size() + 11);
        const QList<QString> added = lines.mid(plain->kpInfoLines->size());
        QCOMPARE(added.first(), QString());
        QCOMPARE(added.at(1), text("NvString.Field.Name") + QStringLiteral(": Ama Perera"));
        QCOMPARE(added.at(2),
                 text("NvString.Print.Field.BirthDate") + QStringLiteral(": 1990-05-15  10:30:00"));
        // Skips the separator at position 0, which has no label.
        for (const QString& line : added.mid(1))
            QVERIFY2(line.contains(QStringLiteral(": ")), qPrintable(line));
        QCOMPARE(details->place, std::nullopt);
    }

    // Slots are printed by ascending index, slots sharing an index keep the order they were given
    // in, and the list ends after 12. Index 1 therefore gives Navamsa and then Bhava, and index 4
    // gives the two transit charts one after the other. Slot 5 comes first in the list but eighth
    // in the captions.
    void divisionalSlots() {
        HoroscopeSettings settings;
        QList<DivisionalPrintSlotSettings> chosen;
        chosen << slot(5, 0) << slot(1, 1) << slot(1, 2) << slot(0, 100, 15) << slot(2, 100, -3)
               << slot(3, 50) << slot(4, 3) << slot(4, 4);
        // Adds indexes 6 to 10. The last, index 10 with value 9, is thirteenth once sorted and
        // drops out, which is why the captions end with value 8.
        for (int i = 0; i < 5; ++i)
            chosen << slot(6 + i, 5 + i);
        settings.printExport.divisionalPrintSlots = chosen; // 13 slots
        save(settings);
        MainHoroscopeViewModel vm;
        // Read after the settings are saved and just before the build, so the difference covers
        // the build alone.
        const long long charts = hits(QStringLiteral("/api/v1/chart"));
        const Input input =
            await(PrintInputBuilder::buildInputFor(PrintDocumentType::Varga, &vm, {}, printDate()));
        QVERIFY(input);
        // The 3 and 4 are selection values; both sit at slot index 4 in this list.
        QCOMPARE(hits(QStringLiteral("/api/v1/chart")), charts + 1); // one transit chart for slots 3 and 4
        QCOMPARE(input->chartPictures->size(), 12);
        const QStringList parivritti = HoroscopeSettingsOptions::parivrittiKeys();
        // Index 15 is limited to 10 and index -3 to 0, so the first and fourth captions come from
        // the two ends of the key list.
        const QList<QString> expected{LocalizationService::getString(parivritti.at(10)),
                                      text("NvString.Option.Divisional.Navamsa"),
                                      text("NvString.Option.Divisional.Bhava"),
                                      LocalizationService::getString(parivritti.at(0)),
                                      QStringLiteral("D-50"),
                                      text("NvString.Option.Divisional.TathKala"),
                                      text("NvString.Option.Divisional.Gochara"),
                                      text("NvString.Option.Divisional.Rashi"),
                                      text("NvString.Option.Divisional.Hora"),
                                      text("NvString.Option.Divisional.Drekkana"),
                                      text("NvString.Option.Divisional.Chaturthamsa"),
                                      text("NvString.Option.Divisional.Shashthamsa")};
        QCOMPARE(*input->chartCaptions, expected);
        QCOMPARE(input->pageTitle, text("NvString.Print.Page.Varga"));
    }

    void slotChartsStartWhereTheirSlotSaysAndNameTheirParivritti() {
        HoroscopeSettings settings;
        // Here the position and the selection differ: the charts at 0 and 1 hold selection values
        // 3 and 4, and those values are what the comments below mean by slot 3 and slot 4.
        settings.printExport.divisionalPrintSlots = {slot(0, 3), slot(1, 4), slot(2, 100, 15),
                                                     slot(3, 100, -3)};
        save(settings);
        const auto charts = await(PrintInputBuilder::divisionalSlotCharts(printDate()));
        QVERIFY(charts);
        QCOMPARE(charts->size(), 4);
        const int natalSign = m_result->tathKalaChart->ascendantSign;
        const ChartRenderingModel& tathKala = charts->at(0).model;
        const ChartRenderingModel& gochara = charts->at(1).model;
        // Slot 3 starts at its own house 1, which holds the transit ascendant; on the print date that sign
        // is not the natal one, so the two starts are told apart.
        QCOMPARE(tathKala.firstSignNumber, PrintChartImages::signOfHouseOne(tathKala.houses));
        QCOMPARE(tathKala.ascendantName, ChartMapper::getDefaultSignName(tathKala.firstSignNumber));
        QVERIFY(tathKala.firstSignNumber != natalSign);
        // Slot 4 draws the same transit chart starting from the natal ascendant's sign.
        QCOMPARE(gochara.firstSignNumber, natalSign);
        // The ascendant name follows the transit chart's own ascendant and not the sign the
        // drawing starts from.
        QCOMPARE(gochara.ascendantName, tathKala.ascendantName);
        // Parivritti indexes outside 0 to 10 fall to the nearest end.
        QCOMPARE(charts->at(2).model.chartTypeName, QStringLiteral("P D-12"));
        QCOMPARE(charts->at(3).model.chartTypeName, QStringLiteral("P D-2"));
    }

    // A duration of 0 years still gives one block, so the booklet does not end up with an empty
    // list. The same input is used to check that the booklet's charts are all present.
    void yoginiBlocksAtLeastOne() {
        HoroscopeSettings settings;
        settings.printExport.yoginiDurationYears = 0;
        settings.profileText.footerText = QStringLiteral("  stored as is ");
        save(settings);
        MainHoroscopeViewModel vm;
        const Input input = await(
            PrintInputBuilder::buildInputFor(PrintDocumentType::Book, &vm, {1, 2, 3, 4, 5}, printDate()));
        QVERIFY(input && input->book);
        QCOMPARE(input->book->yoginiBlocks.size(), 1);
        // The footer is passed on untrimmed, with its leading and trailing spaces.
        QCOMPARE(input->footerText, QStringLiteral("  stored as is "));
        QCOMPARE(input->book->chartPictures.size(), 4);
        QCOMPARE(input->book->vargaPictures.size(), 12);
        QVERIFY(input->book->bhavaChart && input->book->sudarshanaChart && input->book->sripatiChart);
        QCOMPARE(input->book->bhinnaAshtakaLabels.size(), 8);
    }

    // Vimsottari and Yogini periods are counted from the Moon's position. Without it there is no
    // starting point, so the builder returns an empty input for both, and for the booklet too,
    // rather than a partial document.
    void aChartWithoutTheMoonPrintsNoBookletAndNoDasa() {
        // Works on a copy because m_result is shared with the other tests.
        auto result = std::make_shared<TathKalaCalculationResult>(*m_result);
        QList<PlanetPositionDto> planets = *result->tathKalaChart->planets;
        planets.removeIf([](const PlanetPositionDto& p) { return p.name == QStringLiteral("Mo"); });
        // removeIf changed only the local list, so it has to be assigned back before the chart is
        // put in use.
        result->tathKalaChart->planets = planets;
        useChart(result);
        MainHoroscopeViewModel vm;
        QVERIFY(!await(PrintInputBuilder::buildInputFor(PrintDocumentType::Book, &vm, {1}, printDate())));
        QVERIFY(!await(
            PrintInputBuilder::buildInputFor(PrintDocumentType::VimsottariDasa, nullptr, {}, printDate())));
        QVERIFY(!await(
            PrintInputBuilder::buildInputFor(PrintDocumentType::YoginiDasa, nullptr, {}, printDate())));
    }

    void everyKindExports_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si");
    }

    // Builds and exports each document kind in both languages, giving each kind the view model it
    // reads. It checks that an input exists, that a footer sentence is there where one is printed,
    // and that the file size is plausible.
    void everyKindExports() {
        QFETCH(QString, language);
        LocalizationService::apply(language);
        // A failing QVERIFY returns from the test at once, and init does not set the language, so
        // the guard is what brings English back on each way out.
        auto cleanup = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        AshtakaVargaViewModel ashtakaVarga;
        HouseChartViewModel houseChart;
        KpViewModel kp;
        // Hands over the KP chart from the server's result, or none if the result has none; the
        // check on kpChart in the loop depends on it.
        kp.birthDashboard()->setKpChart(m_result->kpChart ? m_result->kpChart->chart : std::nullopt);
        kp.birthDashboard()->setAscendantName(QStringLiteral("Cancer"));
        kp.birthDashboard()->setHasData(true);
        SripatiViewModel sripati;
        ChartsViewModel charts;
        MainHoroscopeViewModel main;
        // Setting NV_PRINT_PAGES sends the PDFs to a folder of choice, where the pages can be
        // looked at; otherwise they go to a scratch folder.
        const QString folder = qEnvironmentVariable("NV_PRINT_PAGES", test::scratchFolder());
        // Walks the numeric values 0 to 13, fourteen kinds in all. A kind with a higher value is
        // not covered until this bound is raised.
        for (int kind = 0; kind <= 13; ++kind) {
            const auto type = static_cast<PrintDocumentType>(kind);
            // The main view model serves the kinds that the switch does not name.
            QObject* vm = &main;
            switch (type) {
            case PrintDocumentType::AshtakaVarga:
                vm = &ashtakaVarga;
                break;
            case PrintDocumentType::HouseCusps:
                vm = &houseChart;
                break;
            case PrintDocumentType::Kp:
            case PrintDocumentType::KpDetails:
                vm = &kp;
                break;
            case PrintDocumentType::Sripati:
                vm = &sripati;
                break;
            case PrintDocumentType::Sarvatobhadra:
                vm = &charts;
                break;
            default:
                break;
            }
            const Input input =
                await(PrintInputBuilder::buildInputFor(type, vm, {1, 2, 3, 4, 5}, printDate()));
            QVERIFY2(input, qPrintable(QStringLiteral("kind %1").arg(kind)));
            // The horoscope, KP, booklet and single chart documents print no footer sentence.
            if (type != PrintDocumentType::Horoscope && type != PrintDocumentType::Kp &&
                type != PrintDocumentType::KpDetails && type != PrintDocumentType::Book &&
                type != PrintDocumentType::ChartPage)
                QVERIFY2(input->footerSentence && !input->footerSentence->isEmpty(),
                         qPrintable(QStringLiteral("kind %1").arg(kind)));
            // Language and kind are both in the name, for example print-si-9.pdf, so the two rows
            // do not overwrite each other's files.
            const QString path =
                QDir(folder).filePath(QStringLiteral("print-%1-%2.pdf").arg(language).arg(kind));
            if (type == PrintDocumentType::Kp)
                QVERIFY(input->kpChart);
            HoroscopePrintDocument::exportToPdf(path, *input, {}, {});
            // QFileInfo gives size 0 for a file that does not exist, so this also catches an
            // export that wrote nothing.
            QVERIFY(QFileInfo(path).size() > 1000);
            // The chart bitmaps (up to 2000 x 1600) go in compressed, each once: their raw pixels alone
            // would be several megabytes.
            QVERIFY2(QFileInfo(path).size() < 2'000'000, qPrintable(QStringLiteral("kind %1").arg(kind)));
        }
    }
};

NV_TEST_CLASS(PrintInputBuilderServerTest)
#include "PrintInputBuilderServerTest.moc"
