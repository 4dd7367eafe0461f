#include "Services/Report/Ui/ReportGenerationService.h"

#include "Core/Text/ReportTemplate.h"
#include "Services/Files/AtomicFile.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPromise>
#include <QStringConverter>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <chrono>
#include <memory>

namespace nv::ui {

namespace {

QString& templateFolderOverride() {
    static QString folder;
    return folder;
}

TemplateValue text(const std::optional<QString>& value) {
    return TemplateValue::fromOptional(value);
}

// Bundled fonts load in milliseconds; the bound only keeps a broken page from hanging the export.
constexpr auto fontWaitStep = std::chrono::milliseconds(20);
constexpr int fontWaitSteps = 250;

QCoro::Task<QString> evaluate(QWebEnginePage& page, const QString& script) {
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    page.runJavaScript(script, [promise](const QVariant& value) {
        promise->addResult(value.toString());
        promise->finish();
    });
    co_return co_await future;
}

} // namespace

QUrl ReportGenerationService::baseUrl() {
    return QUrl(QStringLiteral("qrc:/templates/"));
}

void ReportGenerationService::setTemplateFolderForTests(const QString& folder) {
    templateFolderOverride() = folder;
}

QString ReportGenerationService::loadTemplate(const QString& name) {
    const QString folder =
        templateFolderOverride().isEmpty() ? QStringLiteral(":/templates") : templateFolderOverride();
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("<html><body><h1>Error loading template</h1><p>") + file.errorString() +
               QStringLiteral("</p></body></html>");
    }
    const QByteArray bytes = file.readAll();
    // A byte-order mark, when there is one, names the encoding; UTF-8 otherwise.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

TemplateDict ReportGenerationService::templateModel(const HoroscopeReportViewModel& model) {
    TemplateList planets;
    for (const ReportPlanetRow& row : model.planetGrid.value_or(QList<ReportPlanetRow>{}))
        planets.append(TemplateDict{{QStringLiteral("Name"), row.name},
                                    {QStringLiteral("Sign"), row.sign},
                                    {QStringLiteral("Longitude"), row.longitude},
                                    {QStringLiteral("House"), row.house},
                                    {QStringLiteral("Nakshatra"), row.nakshatra},
                                    {QStringLiteral("Status"), row.status}});
    TemplateList periods;
    for (const ReportDasaRow& row : model.dasaPeriods.value_or(QList<ReportDasaRow>{}))
        periods.append(TemplateDict{{QStringLiteral("Name"), row.name},
                                    {QStringLiteral("Start"), row.start},
                                    {QStringLiteral("End"), row.end}});
    TemplateDict labels;
    for (const auto& [key, value] : model.labels)
        labels.insertOrAssign(key, value);

    return TemplateDict{
        {QStringLiteral("Title"), text(model.title)},
        {QStringLiteral("Subtitle"), text(model.subtitle)},
        {QStringLiteral("Footer"), text(model.footer)},
        {QStringLiteral("Name"), text(model.name)},
        {QStringLiteral("Sex"), text(model.sex)},
        {QStringLiteral("BirthDate"), text(model.birthDate)},
        {QStringLiteral("BirthTime"), text(model.birthTime)},
        {QStringLiteral("BirthPlace"), text(model.birthPlace)},
        {QStringLiteral("Latitude"), text(model.latitude)},
        {QStringLiteral("Longitude"), text(model.longitude)},
        {QStringLiteral("TimeZone"), text(model.timeZone)},
        {QStringLiteral("NatalChartSvg"), text(model.natalChartSvg)},
        {QStringLiteral("NavamsaChartSvg"), text(model.navamsaChartSvg)},
        {QStringLiteral("Nakshatra"), text(model.nakshatra)},
        {QStringLiteral("Tithi"), text(model.tithi)},
        {QStringLiteral("Yoga"), text(model.yoga)},
        {QStringLiteral("Karana"), text(model.karana)},
        {QStringLiteral("PlanetGrid"), planets},
        {QStringLiteral("DasaPeriods"), periods},
        {QStringLiteral("L"), labels},
    };
}

QString ReportGenerationService::generateHtml(const HoroscopeReportViewModel& model) {
    return ReportTemplate::render(loadTemplate(QStringLiteral("HoroscopeReport.html")), templateModel(model));
}

QCoro::Task<std::optional<QString>> ReportGenerationService::exportToPdfAsync(QString html, QString path) {
    const QByteArray pdf = co_await printPdfAsync(std::move(html));
    if (pdf.isEmpty())
        co_return QStringLiteral("The report could not be printed to PDF.");
    co_return AtomicFile::writeBytes(path, pdf, AtomicFile::Options{});
}

QCoro::Task<QByteArray> ReportGenerationService::printPdfAsync(QString html) {
    auto page = std::make_unique<QWebEnginePage>(QWebEngineProfile::defaultProfile());
    page->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    page->setHtml(html, baseUrl());
    const bool loaded = co_await qCoro(page.get(), &QWebEnginePage::loadFinished);
    if (!loaded)
        co_return QByteArray();
    // The page has loaded before its fonts have: text whose font is still on its way prints as
    // nothing. Ask for every face the page declares and wait until the engine says they are in.
    page->runJavaScript(QStringLiteral("document.fonts.forEach(f => f.load());"));
    for (int attempt = 0; attempt < fontWaitSteps; ++attempt) {
        if (co_await evaluate(*page, QStringLiteral("document.fonts.status")) == QLatin1String("loaded"))
            break;
        co_await QCoro::sleepFor(fontWaitStep);
    }

    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    page->printToPdf(
        [promise](const QByteArray& pdf) {
            promise->addResult(pdf);
            promise->finish();
        },
        a4);
    co_return co_await future;
}

} // namespace nv::ui
