#include "ReportPrinter/ReportPdfPrinter.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPromise>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <chrono>
#include <functional>

namespace nv::report {

namespace {

// Bundled fonts load in milliseconds; the bound only keeps a broken page from hanging the export.
constexpr auto fontWaitStep = std::chrono::milliseconds(20);
constexpr int fontWaitSteps = 250;

// The report holds the user's birth data: its page reaches the program's own assets and nothing else.
class LocalOnly final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("qrc") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

// The engine answers scripts and prints through callbacks; this turns one into an awaitable.
template <class T> QCoro::Task<T> callback(const std::function<void(std::function<void(const T&)>)>& call) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    call([promise](const T& value) {
        promise->addResult(value);
        promise->finish();
    });
    co_return co_await future;
}

} // namespace

ReportPdfPrinter::ReportPdfPrinter(QObject* parent)
    : QObject(parent) {}

ReportPdfPrinter::~ReportPdfPrinter() = default;

void ReportPdfPrinter::start(const QString& html, const QUrl& baseUrl) {
    static LocalOnly localOnly;
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&localOnly);
    m_page = std::make_unique<QWebEnginePage>(QWebEngineProfile::defaultProfile());
    m_page->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    // A page whose process has ended answers no script and loads no further: end here, not at a time-out.
    connect(m_page.get(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int code) {
                finish({}, QStringLiteral("The report's page ended before it was printed (code %1).").arg(code));
            });
    run(html, baseUrl);
}

QCoro::Task<void> ReportPdfPrinter::run(QString html, QUrl baseUrl) {
    const QPointer<ReportPdfPrinter> self(this);
    QWebEnginePage* page = m_page.get();
    page->setHtml(html, baseUrl);
    const bool loaded = co_await qCoro(page, &QWebEnginePage::loadFinished);
    if (!self || m_finished)
        co_return;
    if (!loaded) {
        finish({}, QStringLiteral("The report's page did not load."));
        co_return;
    }
    // The page has loaded before its fonts have: text whose font is still on its way prints as
    // nothing. Ask for every face the page declares and wait until the engine says they are in.
    page->runJavaScript(QStringLiteral("document.fonts.forEach(f => f.load());"));
    for (int attempt = 0; attempt < fontWaitSteps; ++attempt) {
        const QVariant status = co_await callback<QVariant>(
            [page](auto done) { page->runJavaScript(QStringLiteral("document.fonts.status"), done); });
        if (!self || m_finished)
            co_return;
        if (status.toString() == QLatin1String("loaded"))
            break;
        co_await QCoro::sleepFor(fontWaitStep);
        if (!self || m_finished)
            co_return;
    }
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const QByteArray pdf =
        co_await callback<QByteArray>([page, a4](auto done) { page->printToPdf(done, a4); });
    if (!self || m_finished)
        co_return;
    finish(pdf, pdf.isEmpty() ? QStringLiteral("The web engine printed an empty document.") : QString());
}

void ReportPdfPrinter::finish(const QByteArray& pdf, const QString& reason) {
    if (m_finished)
        return;
    m_finished = true;
    if (reason.isEmpty())
        emit printed(pdf);
    else
        emit failed(reason);
}

} // namespace nv::report
