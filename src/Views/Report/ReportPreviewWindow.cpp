/*
 * Shows a finished HTML report in a web view and exports the same HTML as a PDF. The caller hands
 * over the text with setHtml() and the model with setReportModel(), then calls loadHtml() to
 * display it. exportPdfAsync() works from the stored HTML, not from the page in the view, and uses
 * the model for the suggested file name. It is a coroutine that can outlast the window, so it
 * checks that the window still exists before touching it again.
 */
#include "Views/Report/ReportPreviewWindow.h"

#include "Core/Text/SafeFileName.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Report/Ui/ReportGenerationService.h"
#include "Services/Ui/FileDialogs.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace nv::ui {

ReportPreviewWindow::ReportPreviewWindow(QWidget* parent)
    : QDialog(parent)
    , m_service(std::make_unique<ReportGenerationService>())
    , m_today([] { return QDate::currentDate(); }) {
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Print.Report.PreviewTitle"));
    resize(1000, 800);

    m_toolbar = new QFrame(this);
    m_toolbar->setObjectName(QStringLiteral("ReportToolbar"));
    m_toolbar->setFixedHeight(50);
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(10, 10, 10, 10);
    bar->setSpacing(10);

    m_exportButton = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QString(), m_toolbar);
    m_exportButton->setObjectName(QStringLiteral("ExportPdfButton"));
    Bind::text(m_exportButton, QStringLiteral("NvString.Menu.ExportPdf"));
    m_exportButton->setDefault(true); // the accent button of the style
    auto* separator = new QFrame(m_toolbar);
    separator->setFrameShape(QFrame::VLine);
    m_closeButton = new QPushButton(m_toolbar);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    Bind::text(m_closeButton, QStringLiteral("NvString.Action.Close"));
    // Push buttons in a dialog are auto-default, so a focused Close would otherwise take over the
    // Enter key from the export button.
    m_closeButton->setAutoDefault(false);
    m_progress = new QProgressBar(m_toolbar);
    m_progress->setObjectName(QStringLiteral("ExportProgressBar"));
    // Equal minimum and maximum make Qt show a busy animation, as the export reports no
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setFixedWidth(100);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_status = new QLabel(m_toolbar);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    // Error messages end up in this label; as plain text, any markup in them is shown literally.
    m_status->setTextFormat(Qt::PlainText);

    bar->addWidget(m_exportButton);
    bar->addWidget(separator);
    bar->addWidget(m_closeButton);
    bar->addWidget(m_progress, 0, Qt::AlignVCenter);
    bar->addWidget(m_status, 1, Qt::AlignVCenter);

    m_webView = new QWebEngineView(this);
    m_webView->setObjectName(QStringLiteral("ReportWebView"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_webView, 1);

    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportPdfAsync(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Must follow the creation of the toolbar and the status label, since restyle() uses both.
    ThemeBind::onEveryTheme(this, [this] { restyle(); });
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

void ReportPreviewWindow::restyle() {
    // The colours are written into the style sheet as text, so it has to be rebuilt for each
    // theme. The selector matches the object name set in the constructor and keeps the border off
    // the child frames.
    m_toolbar->setStyleSheet(
        QStringLiteral("QFrame#ReportToolbar { background: %1; border-bottom: 1px solid %2; }")
            .arg(ThemeBind::colorText(QStringLiteral("NvChromeBackgroundBrush")),
                 ThemeBind::colorText(QStringLiteral("NvSubtleBorderBrush"))));
    QFont font = m_status->font();
    font.setPixelSize(12);
    m_status->setFont(font);
    m_status->setStyleSheet(
        QStringLiteral("color: %1;").arg(ThemeBind::colorText(QStringLiteral("NvTextMutedBrush"))));
}

// Only stores the text; the view keeps its old page until loadHtml() is called.
void ReportPreviewWindow::setHtml(const QString& html) {
    m_html = html;
}

// Passing no model turns the export off, because exportPdfAsync() then returns at once.
void ReportPreviewWindow::setReportModel(std::optional<HoroscopeReportViewModel> model) {
    m_reportModel = std::move(model);
}

void ReportPreviewWindow::loadHtml() {
    // Relative references in the HTML are resolved against this base URL.
    m_webView->setHtml(m_html, ReportGenerationService::baseUrl());
}

// The service must not be null, as the export calls it without a check.
void ReportPreviewWindow::setReportService(std::unique_ptr<ReportGenerationService> service) {
    m_service = std::move(service);
}

QString ReportPreviewWindow::suggestedFileName(const HoroscopeReportViewModel& model, QDate day) {
    return QStringLiteral("Horoscope_") + SafeFileName::clean(model.name.value_or(QString())) + u'_' +
           day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
}

QCoro::Task<void> ReportPreviewWindow::exportPdfAsync() {
    // Leaves before any control is changed, so nothing has to be restored; the same holds for a
    // cancelled file dialog.
    if (m_html.isEmpty() || !m_reportModel)
        co_return;
    const std::optional<QString> path = FileDialogs::instance().saveFile(
        this, LocalizationService::getString(QStringLiteral("NvString.Menu.ExportPdf")),
        suggestedFileName(*m_reportModel, m_today()), {QStringLiteral("PDF Document (*.pdf)")},
        QStringLiteral("pdf"));
    if (!path || path->isEmpty())
        co_return;

    // Becomes null when the window is destroyed during the wait, which a plain this could not
    // tell.
    QPointer<ReportPreviewWindow> self(this);
    // Keeps a second export from being started by the button while this one runs.
    m_exportButton->setEnabled(false);
    m_progress->show();
    m_status->setText(LocalizationService::getString(QStringLiteral("NvString.Print.Report.Generating")));
    std::optional<QString> error;
    try {
        error = co_await m_service->exportToPdfAsync(m_html, QFileInfo(*path).absoluteFilePath());
    } catch (const std::exception& e) {
        // An exception is turned into the same kind of error text the service returns, so both
        // failures pass through the code that restores the controls.
        error = QString::fromUtf8(e.what());
    }
    // Closing the window does not cancel the export; only a window still there shows its end.
    if (!self)
        co_return;
    // Any value in error means failure, even an empty text; only an absent one counts as success.
    m_status->setText(error ? LocalizationService::format(QStringLiteral("NvString.Main.Status.ExportFailed"), *error)
                            : LocalizationService::getString(QStringLiteral("NvString.Print.Report.Exported")));
    m_exportButton->setEnabled(true);
    m_progress->hide();
}

} // namespace nv::ui
