#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Messages/AppModule.h"
#include "Models/Messages/AppTab.h"
#include "Models/Printing/PrintDocumentInput.h"
#include "Models/Printing/PrintDocumentType.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace nv::ui {

class MainWindow;
class ReportGenerationService;
class ViewModelBase;

/// The main window's printing and PDF export: the print selection, the choice between the HTML report and
/// the drawn documents, the previews, and how the shown module, tab and chart controls feed them. Every
/// entry point reports its own failure in the status bar and never lets it reach the event loop.
class MainWindowPrinting : public QObject {
    Q_OBJECT
public:
    /// The window's rasi, navamsa and third chart controls; each may be null.
    struct ChartControls {
        QWidget* natal = nullptr;
        QWidget* navamsa = nullptr;
        QWidget* third = nullptr;
    };
    using InputBuilder = std::function<QCoro::Task<std::optional<PrintDocumentInput>>(
        PrintDocumentType, QObject*, QList<int>, DateTime)>;

    explicit MainWindowPrinting(MainWindow& window);
    ~MainWindowPrinting() override;

    /// Seams: the clock of suggested names, the print input builders, the report's PDF service.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setInputBuilder(InputBuilder builder) { m_inputBuilder = std::move(builder); }
    void setReportServiceFactory(std::function<std::unique_ptr<ReportGenerationService>()> factory);

    QCoro::Task<void> openPrintSelectionAsync(std::optional<AppModule> module, std::optional<AppTab> tab,
                                              std::optional<PrintDocumentType> document);
    QCoro::Task<void> openPrintPreviewForDocTypeAsync(PrintDocumentType kind);
    QCoro::Task<void> showPrintPreview(PrintDocumentType kind, QObject* viewModel);
    QCoro::Task<void> exportPdfForDocTypeAsync(PrintDocumentType kind);
    QCoro::Task<void> exportMarriagePdfAsync();
    QCoro::Task<void> previewMarriage();

    [[nodiscard]] ViewModelBase* resolvePrintViewModel(PrintDocumentType kind) const;
    [[nodiscard]] std::pair<ViewModelBase*, PrintDocumentType> getActivePrintContext() const;
    [[nodiscard]] ChartControls findChartControls() const;
    /// The view model of horoscope tab `index`, read as its page's "viewModel" property.
    [[nodiscard]] ViewModelBase* tabViewModel(int index) const;

    /// The menu's and toolbars' entries: each starts its task and reports a failure in the status bar.
    void printPreviewClick();
    void exportPdfClick();
    void printBookClick();
    void copyToPdfClick();
    void printGrahaDetailClick();
    void printVargaClick();
    void printBhavaChartClick();
    void printKpChartClick();
    void printKpDetailsClick();
    void printVimsottariDasaClick();
    void printYoginiDasaClick();
    void requestPrintSelection(std::optional<AppModule> module, std::optional<AppTab> tab);

private:
    QCoro::Task<void> guarded(std::function<QCoro::Task<void>()> work, QString failureKey);
    void start(std::function<QCoro::Task<void>()> work, bool isExport = false);
    [[nodiscard]] QWidget* currentPage() const;
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] std::unique_ptr<ReportGenerationService> reportService() const;
    void status(const QString& text) const;

    MainWindow& m_window;
    std::function<QDateTime()> m_clock;
    InputBuilder m_inputBuilder;
    std::function<std::unique_ptr<ReportGenerationService>()> m_reportServiceFactory;
};

} // namespace nv::ui
