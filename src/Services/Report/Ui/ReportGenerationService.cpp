/*
 * Turns a report model into HTML and the HTML into a PDF file. The model becomes a dictionary of
 * named values, the template is rendered with it, and the HTML goes to a separate printer process
 * through its standard input; the PDF comes back on its standard output and is written to disk
 * only when complete. Inside the printing step failures travel as std::runtime_error, which the
 * export turns into a text for its caller. Two process-wide strings can redirect the template
 * folder and the printer program; empty means the default.
 */
#include "Services/Report/Ui/ReportGenerationService.h"

#include "Core/Text/ReportTemplate.h"
#include "Services/Files/AtomicFile.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QFile>
#include <QProcess>
#include <QStringConverter>

#include <chrono>
#include <stdexcept>

namespace nv::ui {

namespace {

QString& templateFolderOverride() {
    static QString folder;
    return folder;
}

QString& printerOverride() {
    static QString program;
    return program;
}

// Past the printer's own limit, so that its message, not this one, says why it stopped.
constexpr auto printerLimit = std::chrono::seconds(120);

// The printer's own last word on its error output; the engine writes there too.
QString printerReason(const QByteArray& errors, int exitCode) {
    const QLatin1String tag("nerivale-report: ");
    const QStringList lines = QString::fromUtf8(errors).split(u'\n');
    // Read from the end, so the last tagged line wins and engine messages written after it are
    // passed over. The tag is cut off: "nerivale-report: no page" gives "no page".
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->startsWith(tag))
            return line->mid(tag.size()).trimmed();
    // Reached when the printer left no tagged line; the exit code is then all there is to report.
    return QStringLiteral("The report printer failed (exit code %1).").arg(exitCode);
}

TemplateValue text(const std::optional<QString>& value) {
    return TemplateValue::fromOptional(value);
}

} // namespace

QUrl ReportGenerationService::baseUrl() {
    return QUrl(QStringLiteral("qrc:/templates/"));
}

void ReportGenerationService::setTemplateFolderForTests(const QString& folder) {
    templateFolderOverride() = folder;
}

// Worked out on each call, so an override applies to the next print. The default path needs the
// application object to exist, since Qt takes the program's folder from it.
QString ReportGenerationService::printerProgram() {
    if (!printerOverride().isEmpty())
        return printerOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/nerivale-report");
}

void ReportGenerationService::setPrinterProgramForTests(const QString& program) {
    printerOverride() = program;
}

// A failure to open does not throw: the caller gets a small HTML page with the reason, which
// generateHtml renders in place of the report.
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
    // The whole file is decoded in one call, so no state is carried over. ConvertInitialBom keeps
    // a leading mark in the text as U+FEFF, where the decoder would otherwise drop it.
    QStringDecoder decoder(encoding,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The strings used as keys are the names a template refers to, so renaming one here means renaming
// it in the template. An absent planet or period list becomes an empty list, so both names exist
// in every model.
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
    // Should a key occur twice, the later value replaces the earlier one.
    for (const auto& [key, value] : model.labels)
        labels.insertOrAssign(key, value);

    // "Name", "Longitude" and "Nakshatra" occur here for the person and again inside each planet
    // row; the two levels are separate dictionaries and do not clash.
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

// Both strings are taken by value because the coroutine outlives the call: a reference could
// dangle once it is suspended. Only std::runtime_error becomes a returned text; other exceptions
// reach the awaiting caller.
QCoro::Task<std::optional<QString>> ReportGenerationService::exportToPdfAsync(QString html, QString path) {
    QByteArray pdf;
    try {
        pdf = co_await printPdfAsync(std::move(html));
    } catch (const std::runtime_error& error) {
        co_return QString::fromUtf8(error.what());
    }
    // The printing below never returns an empty result, so this guards against an override of
    // printPdfAsync that does.
    if (pdf.isEmpty())
        co_return QStringLiteral("The report could not be printed to PDF.");
    co_return AtomicFile::writeBytes(path, pdf, AtomicFile::Options{});
}

// The process object lives in the coroutine's frame and so survives each suspension; when the
// coroutine ends, by return or by throw, it is destroyed with it.
QCoro::Task<QByteArray> ReportGenerationService::printPdfAsync(QString html) {
    QProcess printer;
    printer.setProgram(printerProgram());
    printer.setArguments({baseUrl().toString()});
    if (!co_await qCoro(printer).start()) {
        throw std::runtime_error(
            QStringLiteral("The report printer could not be started: %1").arg(printer.errorString()).toStdString());
    }
    printer.write(html.toUtf8());
    // Closing takes effect after the buffered HTML has been written, and then gives the printer
    // its end of input.
    printer.closeWriteChannel();
    // Nothing runs between the look and the wait, so a printer that ends meanwhile is not missed.
    const bool ended = printer.state() == QProcess::NotRunning ||
                       co_await qCoro(printer).waitForFinished(printerLimit);
    if (!ended) {
        // After the limit of 120 seconds the process is killed before the throw, so that
        // destroying the process object does not have to deal with one still at work.
        printer.kill();
        throw std::runtime_error("The report printer did not finish.");
    }
    // Checked before the exit code, which means something only after a normal exit.
    if (printer.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("The report printer ended before the report was printed.");
    const QByteArray pdf = printer.readAllStandardOutput();
    if (printer.exitCode() != 0)
        throw std::runtime_error(printerReason(printer.readAllStandardError(), printer.exitCode()).toStdString());
    // An exit code of 0 alone is not enough: output without the PDF signature is refused here,
    // before the export can replace an existing file with it.
    if (!pdf.startsWith("%PDF-"))
        throw std::runtime_error("The report printer gave no PDF.");
    co_return pdf;
}

} // namespace nv::ui
