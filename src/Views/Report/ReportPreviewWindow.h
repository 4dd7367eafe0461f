#pragma once

#include "Models/Report/HoroscopeReportViewModel.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWebEngineView;

namespace nv::ui {

class ReportGenerationService;

/// Shows the rendered HTML horoscope report in a web view and exports it to a PDF file.
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    [[nodiscard]] const QString& html() const { return m_html; }
    void setHtml(const QString& html);
    [[nodiscard]] const std::optional<HoroscopeReportViewModel>& reportModel() const { return m_reportModel; }
    void setReportModel(std::optional<HoroscopeReportViewModel> model);
    /// Loads `html()` into the web view, its fonts resolved inside the program.
    void loadHtml();

    /// For tests: the service that writes the PDF, and the day the suggested name carries.
    void setReportService(std::unique_ptr<ReportGenerationService> service);
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    /// "Horoscope_" + the cleaned name + "_yyyyMMdd.pdf".
    [[nodiscard]] static QString suggestedFileName(const HoroscopeReportViewModel& model, QDate day);

    QCoro::Task<void> exportPdfAsync();

private:
    void restyle();

    QString m_html;
    std::optional<HoroscopeReportViewModel> m_reportModel;
    std::unique_ptr<ReportGenerationService> m_service;
    std::function<QDate()> m_today;
    QWidget* m_toolbar = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QWebEngineView* m_webView = nullptr;
};

} // namespace nv::ui
