#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QWebEnginePage;

namespace nv::report {

/// Prints an HTML page to an A4 PDF with the web engine: loads it, waits for its fonts, prints it. Lives
/// in the report printer program, so that the program itself never loads the engine.
class ReportPdfPrinter : public QObject {
    Q_OBJECT
public:
    explicit ReportPdfPrinter(QObject* parent = nullptr);
    ~ReportPdfPrinter() override;

    /// Prints `html`, whose relative addresses resolve against `baseUrl`; ends with one of the signals.
    void start(const QString& html, const QUrl& baseUrl);

signals:
    void printed(const QByteArray& pdf);
    /// The page did not load, its render process ended, or the PDF came out empty.
    void failed(const QString& reason);

private:
    QCoro::Task<void> run(QString html, QUrl baseUrl);
    void finish(const QByteArray& pdf, const QString& reason);

    std::unique_ptr<QWebEnginePage> m_page;
    bool m_finished = false;
};

} // namespace nv::report
