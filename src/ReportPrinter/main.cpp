// The report printer: reads an HTML page on its standard input and writes it, printed to an A4 PDF, on its
// standard output. The program starts it when the user exports the HTML report, so the web engine, its
// GL context and its libraries stay out of the program. A failure is a line "nerivale-report: reason" on
// standard error and a non-zero exit; the program writes the file, atomically, only from a whole PDF.
//
//   nerivale-report BASE-URL < page.html > report.pdf

#include "ReportPrinter/ReportPdfPrinter.h"
#include "Services/Report/WebEngineSandbox.h"

#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// A report is some hundreds of kilobytes; anything far beyond is not one.
constexpr qint64 maximumPageBytes = 64 * 1024 * 1024;
// Well past the engine's own time-outs: a page that has not printed by then never will.
constexpr int printLimitMs = 90'000;

// The program reads the last line with this tag as the reason; the engine writes its own lines too.
int fail(const QString& reason) {
    std::fprintf(stderr, "nerivale-report: %s\n", reason.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the engine exists: as root without its sandbox switch, it would end this process unasked.
    nv::WebEngineSandbox::prepareThisProcess(argc, argv);
    // Printing needs no window: no display, and no GL context set up for one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine asks for it before the application object exists, whatever it then renders with.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("usage: nerivale-report BASE-URL < page.html > report.pdf"));

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return fail(QStringLiteral("The report printer could not read its page."));
    // A pipe hands over what it holds so far, some tens of kilobytes: read on until its end.
    QByteArray page;
    for (QByteArray chunk; !(chunk = input.read(maximumPageBytes + 1 - page.size())).isEmpty();) {
        page += chunk;
        if (page.size() > maximumPageBytes)
            break;
    }
    if (page.size() > maximumPageBytes)
        return fail(QStringLiteral("The report's page is too large to print."));

    // The process ends the moment the PDF is handed over or the failure said: the engine's own teardown
    // (Qt 6.4) corrupts its heap on its I/O thread after a print and aborts, so it is never reached, and
    // the program reads this exit code, not a crash.
    const auto end = [](int code) {
        std::fflush(stderr);
        std::_Exit(code);
    };
    nv::report::ReportPdfPrinter printer;
    QObject::connect(&printer, &nv::report::ReportPdfPrinter::printed, [&end](const QByteArray& pdf) {
        QFile output;
        if (output.open(stdout, QIODevice::WriteOnly) && output.write(pdf) == pdf.size() && output.flush())
            end(0);
        end(fail(QStringLiteral("The report printer could not hand over the PDF.")));
    });
    QObject::connect(&printer, &nv::report::ReportPdfPrinter::failed,
                     [&end](const QString& reason) { end(fail(reason)); });
    QTimer::singleShot(printLimitMs, [&end] {
        end(fail(QStringLiteral("The report was not printed within %1 seconds.").arg(printLimitMs / 1000)));
    });
    printer.start(QString::fromUtf8(page), QUrl(arguments.at(1)));
    return QGuiApplication::exec();
}
