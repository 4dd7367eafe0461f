#include "DevServerFixture.h"
#include "FailingReportService.h"
#include "NvTest.h"

#include "App/App.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Report/Ui/ReportGenerationService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/MainWindow.h"
#include "Views/Report/HoroscopeReportBuilder.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

using namespace nv;
using namespace nv::ui;

namespace {

constexpr int serverWaitMs = 20000;

class RecordingInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override { urls << info.requestUrl(); }
    QList<QUrl> urls;
};

template <class T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(task);
}

QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// The report of the stand-in server's chart: its pictures, its PDF and what the web engine asks for.
class ReportWithServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<App> m_app;
    MainWindow* m_window = nullptr;
    MainHoroscopeViewModel* m_horoscope = nullptr;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalculationBoundary::reset();
        QVERIFY(!HoroscopeSettingsStore().save(HoroscopeSettings{}));
        m_app = std::make_unique<App>(qApp);
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
        LocalizationService::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        m_window = m_app->newMainWindow();
        m_window->show();
        m_horoscope = m_window->findChild<MainHoroscopeViewModel*>();
        QVERIFY(m_horoscope);
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentResult() != nullptr, serverWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_horoscope->dasaRows().isEmpty(), serverWaitMs);
    }

    void cleanupTestCase() {
        if (m_window)
            m_window->close();
        CalcServices::setCurrent(nullptr);
    }

    void chartsAreOutlinedSquaresOf400() {
        const HoroscopeReportViewModel model = HoroscopeReportBuilder::build(m_horoscope);
        for (const auto& svg : {model.natalChartSvg, model.navamsaChartSvg}) {
            QVERIFY(svg);
            QVERIFY(svg->contains(QStringLiteral("viewBox=\"0 0 400 400\"")));
            QVERIFY(svg->contains(QStringLiteral("<path")));
            QVERIFY(!svg->contains(QStringLiteral("<text")));
        }
        QCOMPARE(model.dasaPeriods->size(), m_horoscope->dasaRows().size());
        QCOMPARE(model.planetGrid->size(), CalculationBoundary::currentResult()->gridRows->size());
    }

    void firstSigns() {
        const auto chart = VargaTablesStore::chartOf(CalculationBoundary::currentResult());
        const DisplayChartSettings settings;
        QCOMPARE(HoroscopeReportBuilder::natalChartModel(chart, settings, nullptr).firstSignNumber,
                 chart->ascendantSign);
        QVERIFY(!HoroscopeReportBuilder::natalChartModel(chart, settings, nullptr).ascendantName);
        const ChartRenderingModel withTab =
            HoroscopeReportBuilder::natalChartModel(chart, settings, m_horoscope);
        QCOMPARE(withTab.firstSignNumber, m_horoscope->firstRashiSign());
        QCOMPARE(withTab.ascendantName, m_horoscope->ascendantName());
        const ChartRenderingModel navamsa = HoroscopeReportBuilder::navamsaChartModel(chart, settings);
        for (const NatalChartHouse& house : navamsa.houses)
            if (house.houseNumber == 1)
                QCOMPARE(navamsa.firstSignNumber, house.signNumber);
        QVERIFY(!navamsa.centerCaption && !navamsa.exchanges);
    }

    void exportsOneA4PageFromTheProgramsOwnAssets() {
        RecordingInterceptor interceptor;
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&interceptor);
        const QString html =
            ReportGenerationService::generateHtml(HoroscopeReportBuilder::build(m_horoscope));
        const QString path = test::scratchFolder() + QStringLiteral("/report.pdf");
        ReportGenerationService service;
        const std::optional<QString> error = await(service.exportToPdfAsync(html, path));
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
        QVERIFY2(!error, qPrintable(error.value_or(QString())));

        const QString info = tool(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+594\\.96 x 841\\.92 pts \\(A4\\)"))),
                 qPrintable(info));
        QVERIFY(!interceptor.urls.isEmpty());
        for (const QUrl& url : interceptor.urls)
            QVERIFY2(url.scheme() == QLatin1String("qrc") || url.scheme() == QLatin1String("data"),
                     qPrintable(url.toString()));
        // Every face the page uses is in, none left out for having loaded late, and no fallback.
        const QString fonts = tool(QStringLiteral("pdffonts"), {path});
        for (const char* face : {"Outfit-Bold", "Outfit-SemiBold", "Outfit-Regular", "AbhayaLibre-Regular"})
            QVERIFY2(fonts.contains(QLatin1String(face)), qPrintable(fonts));
        QCOMPARE(fonts.trimmed().split(u'\n').size(), 2 + 4);
    }

    void sinhalaHeadingsPrintInTheBundledSinhalaFace() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QString html =
            ReportGenerationService::generateHtml(HoroscopeReportBuilder::build(m_horoscope));
        LocalizationService::apply(QStringLiteral("en"));
        const QString path = test::scratchFolder() + QStringLiteral("/report-si.pdf");
        ReportGenerationService service;
        QVERIFY(!await(service.exportToPdfAsync(html, path)));
        const QString fonts = tool(QStringLiteral("pdffonts"), {path});
        for (const char* face : {"NotoSansSinhala-Bold", "Outfit-SemiBold", "AbhayaLibre-Regular"})
            QVERIFY2(fonts.contains(QLatin1String(face)), qPrintable(fonts));
        // The text layer keeps the shaped Sinhala of the headings.
        const QString text = tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(LocalizationService::getString(
                     QStringLiteral("NvString.Main.Section.Panchanga"), QStringLiteral("si-LK"))),
                 qPrintable(text.left(400)));
    }

    void aFailedExportLeavesTheFileAsItWas() {
        const QString path = test::scratchFolder() + QStringLiteral("/kept.pdf");
        const QByteArray before("%PDF-1.4 the user's earlier report");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        test::FailingReportService service;
        const std::optional<QString> error =
            await(service.exportToPdfAsync(QStringLiteral("<p>x</p>"), path));
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        QCOMPARE(readBytes(path), before);
    }
};

NV_TEST_CLASS(ReportWithServerTest)
#include "ReportWithServerTest.moc"
