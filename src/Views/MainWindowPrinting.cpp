/*
 * Turns print and export commands from the main window into preview windows or PDF files. Each
 * click handler wraps its work in a task and hands it to start(), which reports failures on the
 * status line. From there the work picks a document type, finds the view model that holds its data
 * and the chart controls on the visible page, then runs a modal preview or asks for a file and
 * writes it. Apart from marriage documents, output needs a current calculation result; without one
 * the work ends without a message. Clock, input builder and report service are replaceable members
 * that the steps share.
 */
#include "Views/MainWindowPrinting.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Core/Text/SafeFileName.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Printing/PrintDocumentTypeName.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Report/Ui/ReportGenerationService.h"
#include "Services/Ui/FileDialogs.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Horoscope/SripatiView.h"
#include "Views/MainWindow.h"
#include "Views/Marriage/MarriagePrintDocument.h"
#include "Views/Printing/PrintChartImages.h"
#include "Views/Printing/PrintInputBuilder.h"
#include "Views/Printing/PrintPreviewWindow.h"
#include "Views/Printing/PrintSelectionWindow.h"
#include "Views/Report/HoroscopeReportBuilder.h"
#include "Views/Report/ReportPreviewWindow.h"

#include <QFileInfo>
#include <QTabWidget>

#include <stdexcept>

namespace nv::ui {

namespace {

// Looks the text up at each call and keeps no copy. The key is read as Latin-1, so keys have to
// stay plain ASCII names.
QString L(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

QStringList pdfFilter() {
    return {LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.Pdf"))};
}

} // namespace

// The window is also the QObject parent, so it deletes this object and the m_window reference
// stays valid for as long as this object is in use. The three function members start with the real
// clock, input builder and report service.
MainWindowPrinting::MainWindowPrinting(MainWindow& window)
    : QObject(&window)
    , m_window(window)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_inputBuilder(&PrintInputBuilder::buildInputFor)
    , m_reportServiceFactory([] { return std::make_unique<ReportGenerationService>(); }) {}

MainWindowPrinting::~MainWindowPrinting() = default;

// The factory runs again for each report export. It must not be empty: calling an empty
// std::function throws std::bad_function_call.
void MainWindowPrinting::setReportServiceFactory(
    std::function<std::unique_ptr<ReportGenerationService>()> factory) {
    m_reportServiceFactory = std::move(factory);
}

std::unique_ptr<ReportGenerationService> MainWindowPrinting::reportService() const {
    return m_reportServiceFactory();
}

// Unlike the report factory, an empty clock is allowed and falls back to the system time.
QDateTime MainWindowPrinting::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Goes through the messenger, so this class needs no access to the widget that shows the text.
void MainWindowPrinting::status(const QString& text) const {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

// ---- entry points ----

QCoro::Task<void> MainWindowPrinting::guarded(std::function<QCoro::Task<void>()> work, QString failureKey) {
    // The work may suspend or run a modal dialog, and the window may be deleted in the meantime.
    // The guarded pointer then reads null, and the failure is dropped instead of being reported
    // through a dead object.
    QPointer<MainWindowPrinting> self(this);
    try {
        co_await work();
    } catch (const std::exception& error) {
        if (self)
            status(LocalizationService::format(failureKey, QString::fromUtf8(error.what())));
    }
}

// Begins the work without waiting for it. A QCoro task runs at once up to its first suspension,
// and dropping the returned task does not cancel it. Since nobody awaits it, exceptions have to be
// handled in guarded(). `isExport` only selects the wording of the failure message.
void MainWindowPrinting::start(std::function<QCoro::Task<void>()> work, bool isExport) {
    guarded(std::move(work), isExport ? QStringLiteral("NvString.Main.Status.ExportFailed")
                                      : QStringLiteral("NvString.Status.Error"));
}

void MainWindowPrinting::printPreviewClick() {
    start([this] { return openPrintSelectionAsync(std::nullopt, std::nullopt, std::nullopt); });
}

void MainWindowPrinting::requestPrintSelection(std::optional<AppModule> module, std::optional<AppTab> tab) {
    start([this, module, tab] { return openPrintSelectionAsync(module, tab, std::nullopt); });
}

// Only the document type of the active context is used, as the export looks up the view model
// again from that type. The context is read inside the lambda, so an exception there is reported
// like one from the export itself.
void MainWindowPrinting::exportPdfClick() {
    start([this] { return exportPdfForDocTypeAsync(getActivePrintContext().second); }, true);
}

void MainWindowPrinting::printBookClick() {
    start([this] { return showPrintPreview(PrintDocumentType::Book, nullptr); });
}

void MainWindowPrinting::copyToPdfClick() {
    start([this] { return showPrintPreview(PrintDocumentType::ChartPage, nullptr); });
}

void MainWindowPrinting::printGrahaDetailClick() {
    start([this] { return showPrintPreview(PrintDocumentType::GrahaDetail, nullptr); });
}

void MainWindowPrinting::printVargaClick() {
    start([this] { return showPrintPreview(PrintDocumentType::Varga, nullptr); });
}

// Passes its view model explicitly. If the resource is null, showPrintPreview() looks it up by
// document type, which leads to the same key.
void MainWindowPrinting::printBhavaChartClick() {
    start([this] {
        return showPrintPreview(PrintDocumentType::HouseCusps, qobject_cast<ViewModelBase*>(m_window.resource(
                                                                   QStringLiteral("HouseChartVm"))));
    });
}

void MainWindowPrinting::printKpChartClick() {
    start([this] {
        return showPrintPreview(PrintDocumentType::Kp,
                                qobject_cast<ViewModelBase*>(m_window.resource(QStringLiteral("KpVm"))));
    });
}

void MainWindowPrinting::printKpDetailsClick() {
    start([this] {
        return showPrintPreview(PrintDocumentType::KpDetails,
                                qobject_cast<ViewModelBase*>(m_window.resource(QStringLiteral("KpVm"))));
    });
}

void MainWindowPrinting::printVimsottariDasaClick() {
    start([this] { return showPrintPreview(PrintDocumentType::VimsottariDasa, nullptr); });
}

void MainWindowPrinting::printYoginiDasaClick() {
    start([this] { return showPrintPreview(PrintDocumentType::YoginiDasa, nullptr); });
}

// ---- the selection and the previews ----

QCoro::Task<void> MainWindowPrinting::openPrintSelectionAsync(std::optional<AppModule> module,
                                                              std::optional<AppTab> tab,
                                                              std::optional<PrintDocumentType> document) {
    const AppModule shownModule =
        module ? *module
               : (m_window.viewModel() ? m_window.viewModel()->activeModule() : AppModule::Horoscope);
    const std::optional<AppTab> shownTab =
        tab ? tab : std::optional(static_cast<AppTab>(m_window.activeTab()));
    std::optional<PrintSelectionResult> result;
    {
        // The inner scope destroys the selection window before a preview or file picker opens;
        // only the copied result outlives it. An empty result means nothing was chosen, and the
        // work ends there.
        PrintSelectionWindow dialog(shownModule, shownTab, document, &m_window);
        m_window.runDialog(dialog);
        result = dialog.selection();
    }
    if (!result)
        co_return;
    // Marriage is kept apart because the two general paths stop when there is no current chart
    // result, which a marriage document does not depend on.
    if (result->documentType != PrintDocumentType::Marriage) {
        if (result->action == PrintSelectionAction::ExportPdf)
            co_await exportPdfForDocTypeAsync(result->documentType);
        else
            co_await openPrintPreviewForDocTypeAsync(result->documentType);
        co_return;
    }
    if (result->action == PrintSelectionAction::ExportPdf)
        co_await exportMarriagePdfAsync();
    else
        co_await previewMarriage();
}

// The horoscope is the one type shown as an HTML report in its own window; the others go through
// showPrintPreview().
QCoro::Task<void> MainWindowPrinting::openPrintPreviewForDocTypeAsync(PrintDocumentType kind) {
    if (!CalculationBoundary::currentResult())
        co_return;
    if (kind != PrintDocumentType::Horoscope) {
        co_await showPrintPreview(kind, nullptr);
        co_return;
    }
    const auto* main =
        qobject_cast<MainHoroscopeViewModel*>(m_window.resource(QStringLiteral("MainHoroscopeVm")));
    const HoroscopeReportViewModel model = HoroscopeReportBuilder::build(main, now());
    // The preview lives on the stack, which works because runDialog() returns only after the
    // dialog is closed. Model and HTML are set before loadHtml() is called.
    ReportPreviewWindow preview(&m_window);
    preview.setReportModel(model);
    preview.setHtml(ReportGenerationService::generateHtml(model));
    // With the assets' base address, so the report's bundled fonts resolve.
    preview.loadHtml();
    m_window.runDialog(preview);
}

// A null `viewModel` means that the one belonging to `kind` is looked up. If that gives nothing
// either, no window opens. Marriage passes without a current calculation result; the other types
// need one.
QCoro::Task<void> MainWindowPrinting::showPrintPreview(PrintDocumentType kind, QObject* viewModel) {
    if (kind != PrintDocumentType::Marriage && !CalculationBoundary::currentResult())
        co_return;
    QObject* model = viewModel ? viewModel : resolvePrintViewModel(kind);
    if (!model)
        co_return;
    const ChartControls charts = findChartControls();
    PrintPreviewWindow preview(&m_window);
    // The preview gets the same builder and clock as the direct export, so replacing them here
    // affects both ways of output.
    preview.setInputBuilder(m_inputBuilder);
    preview.setClock(m_clock);
    preview.initialize(model, kind, charts.natal, charts.navamsa, charts.third);
    m_window.runDialog(preview);
}

QCoro::Task<void> MainWindowPrinting::previewMarriage() {
    auto* marriage =
        qobject_cast<MarriageWorkspaceViewModel*>(m_window.resource(QStringLiteral("MarriageVm")));
    if (!marriage)
        co_return;
    co_await showPrintPreview(PrintDocumentType::Marriage, marriage);
}

// ---- exports ----

QCoro::Task<void> MainWindowPrinting::exportMarriagePdfAsync() {
    auto* marriage =
        qobject_cast<MarriageWorkspaceViewModel*>(m_window.resource(QStringLiteral("MarriageVm")));
    QWidget* top = m_window.window();
    if (!marriage || !top)
        co_return;
    // The page draws nothing without a kuta result; no file is offered, nothing is said saved.
    if (!marriage->kutaResult()) {
        status(L("NvString.Print.Preview.NoData"));
        co_return;
    }
    // Both names are cleaned before they enter the file name, since they are free text and may
    // hold characters a file system rejects. With names that cleaning leaves as "A" and "B", the
    // suggestion is "Porondam_A_B.pdf".
    const QString suggested = QStringLiteral("Porondam_") + SafeFileName::clean(marriage->girlName()) + u'_' +
                              SafeFileName::clean(marriage->boyName()) + QStringLiteral(".pdf");
    const std::optional<QString> path = FileDialogs::instance().saveFile(
        top, L("NvString.Menu.ExportPdf"), suggested, pdfFilter(), QStringLiteral("pdf"));
    if (!path || path->isEmpty())
        co_return;
    MarriagePrintDocument::exportToPdf(*path, *marriage);
    status(LocalizationService::format(QStringLiteral("NvString.Main.Status.FileSaved"),
                                       QFileInfo(*path).fileName()));
}

// Exports one document without a preview. It needs the calculation result, the request behind it
// and a view model for `kind`; if one is absent it ends before the file picker opens. Failures
// leave as exceptions, which guarded() reports.
QCoro::Task<void> MainWindowPrinting::exportPdfForDocTypeAsync(PrintDocumentType kind) {
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    if (!CalculationBoundary::currentResult() || !chart.request)
        co_return;
    ViewModelBase* viewModel = resolvePrintViewModel(kind);
    QWidget* top = m_window.window();
    if (!viewModel || !top)
        co_return;
    // The time is taken once and used for both the file name and the document, so the two agree
    // however long the picker stays open.
    const QDateTime moment = now();
    QString person =
        chart.metadata && chart.metadata->userName ? chart.metadata->userName->trimmed() : QString();
    // A name that is absent or only blanks becomes "Export", so the middle part of the file name
    // is not left empty.
    if (person.isEmpty())
        person = QStringLiteral("Export");
    // The time goes down to the minute, so two exports of the same type and person within one
    // minute suggest the same name.
    const QString suggested = printDocumentTypeName(kind) + u'_' + SafeFileName::clean(person) + u'_' +
                              moment.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
    const std::optional<QString> chosen = FileDialogs::instance().saveFile(top, L("NvString.Menu.ExportPdf"),
                                                                           suggested, pdfFilter(), QString());
    if (!chosen || chosen->isEmpty())
        co_return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const ChartControls charts = findChartControls();

    if (kind == PrintDocumentType::Horoscope) {
        const HoroscopeReportViewModel model =
            HoroscopeReportBuilder::build(qobject_cast<MainHoroscopeViewModel*>(viewModel), moment);
        const QString html = ReportGenerationService::generateHtml(model);
        // The local owner keeps the service alive in the coroutine frame until the awaited export
        // finishes.
        std::unique_ptr<ReportGenerationService> service = reportService();
        const std::optional<QString> error = co_await service->exportToPdfAsync(html, path);
        // The service returns its error as text. Throwing it brings it to the same handler as
        // other failures and skips the success message below. The text travels as UTF-8 in both
        // directions, so non-Latin messages survive.
        if (error)
            throw std::runtime_error(error->toStdString());
    } else {
        const std::optional<PrintDocumentInput> input = co_await m_inputBuilder(
            kind, viewModel, PrintInputBuilder::defaultBookSheets(), DateTime::fromQDateTime(moment));
        // Without input nothing is written and no success message appears.
        if (!input)
            co_return;
        std::optional<QImage> picture;
        // These two types also need a picture of the chart on screen. It is captured here, before
        // the export call, because widgets may only be used on the GUI thread.
        if (kind == PrintDocumentType::Sripati || kind == PrintDocumentType::Sudarshana)
            picture = PrintChartImages::captureControl(charts.third);
        co_await PrintPreviewWindow::exportOnWorker(path, *input, picture, std::nullopt);
    }
    status(LocalizationService::format(QStringLiteral("NvString.Print.Preview.Exported"),
                                       QFileInfo(path).fileName()));
}

// ---- what is printed ----

ViewModelBase* MainWindowPrinting::tabViewModel(int index) const {
    const QTabWidget* tabs = m_window.m_horoscopeTabs;
    if (!tabs || index < 0 || tabs->count() <= index)
        return nullptr;
    const QWidget* page = tabs->widget(index);
    if (!page)
        return nullptr;
    return qobject_cast<ViewModelBase*>(page->property("viewModel").value<QObject*>());
}

// Maps a document type to the view model holding its data, whichever tab is showing. Some come
// from the window's shared resources, others belong to a single tab and are read from its page.
// Both lookups only read and may give null, so callers have to check. Types not listed, such as
// the book and the dasa documents, use the main horoscope.
ViewModelBase* MainWindowPrinting::resolvePrintViewModel(PrintDocumentType kind) const {
    const auto resource = [this](const char* key) {
        return qobject_cast<ViewModelBase*>(m_window.resource(QString::fromLatin1(key)));
    };
    switch (kind) {
    case PrintDocumentType::AshtakaVarga:
        return tabViewModel(static_cast<int>(AppTab::AshtakaVarga));
    case PrintDocumentType::HouseCusps:
        return resource("HouseChartVm");
    case PrintDocumentType::Kp:
    case PrintDocumentType::KpDetails:
        return resource("KpVm");
    case PrintDocumentType::Sripati:
        return tabViewModel(static_cast<int>(AppTab::Sripati));
    case PrintDocumentType::Sarvatobhadra:
    case PrintDocumentType::Sudarshana:
        return tabViewModel(static_cast<int>(AppTab::Charts));
    case PrintDocumentType::Marriage:
        return resource("MarriageVm");
    default:
        return resource("MainHoroscopeVm");
    }
}

// Chooses the document that matches the selected tab. The view model in the pair may be null even
// when the type is specific.
std::pair<ViewModelBase*, PrintDocumentType> MainWindowPrinting::getActivePrintContext() const {
    const QTabWidget* tabs = m_window.m_horoscopeTabs;
    if (!tabs)
        return {nullptr, PrintDocumentType::Horoscope};
    const int index = tabs->currentIndex();
    ViewModelBase* viewModel = tabViewModel(index);
    switch (static_cast<AppTab>(index)) {
    case AppTab::HouseChart:
        return {viewModel, PrintDocumentType::HouseCusps};
    case AppTab::AshtakaVarga:
        return {viewModel, PrintDocumentType::AshtakaVarga};
    case AppTab::Charts:
        // The charts tab has its own documents for two view modes only. In another mode, or
        // without its view model, it falls through to the horoscope report: Sudarshana mode gives
        // the Sudarshana document, an unlisted mode gives Horoscope.
        if (const auto* charts = qobject_cast<ChartsViewModel*>(viewModel)) {
            if (charts->selectedViewMode() == ChartsViewMode::Sarvatobhadra)
                return {viewModel, PrintDocumentType::Sarvatobhadra};
            if (charts->selectedViewMode() == ChartsViewMode::Sudarshana)
                return {viewModel, PrintDocumentType::Sudarshana};
        }
        break;
    case AppTab::Kp:
        return {viewModel, PrintDocumentType::Kp};
    case AppTab::Sripati:
        return {viewModel, PrintDocumentType::Sripati};
    default:
        break;
    }
    return {qobject_cast<ViewModelBase*>(m_window.resource(QStringLiteral("MainHoroscopeVm"))),
            PrintDocumentType::Horoscope};
}

// The page searched for chart controls. Without a view model the module counts as Horoscope, and
// the result is null when there is no tab widget.
QWidget* MainWindowPrinting::currentPage() const {
    const AppModule module =
        m_window.viewModel() ? m_window.viewModel()->activeModule() : AppModule::Horoscope;
    if (module == AppModule::Horoscope)
        return m_window.m_horoscopeTabs ? m_window.m_horoscopeTabs->currentWidget() : nullptr;
    return m_window.m_moduleWorkspacePanels.value(static_cast<int>(module) - 1);
}

// Finds up to three controls on the visible page; members that match nothing keep their initial
// value. The pointers are not owned.
MainWindowPrinting::ChartControls MainWindowPrinting::findChartControls() const {
    ChartControls found;
    // Only what shows: every tab page stays alive as a child, and a hidden tab's charts are not printed.
    QWidget* page = currentPage();
    if (!page)
        return found;
    const QList<NatalChartControl*> charts = page->findChildren<NatalChartControl*>();
    // The first title containing either word wins, and otherwise the first chart is taken. With
    // the titles "Navamsa" and "Rashi" in that order, the natal chart is the second control. The
    // match is case-sensitive and expects these Latin words, so titles in another script rely on
    // the position.
    for (NatalChartControl* chart : charts)
        if (chart->title().contains(QLatin1String("Rashi")) ||
            chart->title().contains(QLatin1String("Natal"))) {
            found.natal = chart;
            break;
        }
    if (!found.natal && !charts.isEmpty())
        found.natal = charts.constFirst();
    for (NatalChartControl* chart : charts)
        if (chart->title().contains(QLatin1String("Navamsa"))) {
            found.navamsa = chart;
            break;
        }
    // Without a matching title the second chart is used. A page with a single untitled chart
    // therefore yields a natal chart and no navamsa.
    if (!found.navamsa && charts.size() > 1)
        found.navamsa = charts.at(1);

    // The third slot is filled in a fixed order: the Sripati view's own chart, then a house chart
    // with the "sripatiChart" style class, then a Sudarshana control. The page itself is cast
    // first because findChildren() searches only below it.
    if (auto* sripati = qobject_cast<SripatiView*>(page))
        found.third = sripati->sripatiChart();
    if (!found.third)
        for (HouseChartControl* house : page->findChildren<HouseChartControl*>())
            if (StyleClasses::has(house, QStringLiteral("sripatiChart"))) {
                found.third = house;
                break;
            }
    if (!found.third)
        found.third = page->findChild<SudarshanaChakraControl*>();
    return found;
}

} // namespace nv::ui
