#pragma once

#include "Core/Text/TemplateValue.h"
#include "Models/Report/HoroscopeReportViewModel.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace nv::ui {

/// Renders the HTML horoscope report from its template asset and prints it to an A4 PDF through the
/// report printer, a program beside this one that holds the web engine: nothing is downloaded, and the
/// engine is loaded only while a report prints.
class ReportGenerationService {
public:
    virtual ~ReportGenerationService() = default;

    /// The template asset rendered with the model. Throws FormatError on a malformed template.
    [[nodiscard]] static QString generateHtml(const HoroscopeReportViewModel& model);
    /// The template engine's model: the seventeen texts, "PlanetGrid", "DasaPeriods" and "L".
    [[nodiscard]] static TemplateDict templateModel(const HoroscopeReportViewModel& model);
    /// The template asset `name` as text, or an error page naming the failure.
    [[nodiscard]] static QString loadTemplate(const QString& name);
    /// Where the report's pages resolve their fonts: the program's own compiled-in assets.
    [[nodiscard]] static QUrl baseUrl();
    /// For tests: read templates from `folder` instead of the compiled-in assets (empty restores them).
    static void setTemplateFolderForTests(const QString& folder);
    /// The report printer: "nerivale-report" beside the running program.
    [[nodiscard]] static QString printerProgram();
    /// For tests, whose programs lie elsewhere: the printer to start (empty restores the default).
    static void setPrinterProgramForTests(const QString& program);

    /// Prints `html` to a PDF held in memory, then replaces `path` in one step, so a failure leaves
    /// an existing file as it was. Returns the failure's text, or none; the printer failing, ending or
    /// not starting is such a failure.
    [[nodiscard]] QCoro::Task<std::optional<QString>> exportToPdfAsync(QString html, QString path);

protected:
    /// The PDF of `html` from the report printer. Throws std::runtime_error with the printer's reason.
    virtual QCoro::Task<QByteArray> printPdfAsync(QString html);
};

} // namespace nv::ui
