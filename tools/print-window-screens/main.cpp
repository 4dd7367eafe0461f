// nerivale-print-window-screens FOLDER
//     writes print-selection-<theme>-<language>.png and print-preview-{booklet,graha-detail}-<theme>-
//     <language>.png: the selection dialog with its thirteen cards, and the preview of the sample booklet
//     and of the sample planet detail pages (the rail shows from two pages), drawn offscreen.
#include "PictureSession.h"
#include "PrintSamples.h"

#include "Views/Printing/PrintPreviewWindow.h"
#include "Views/Printing/PrintSelectionWindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>

#include <cstdio>

using namespace nv;

namespace {

// The sample input of `kind`, as the builders would hand it over.
ui::PrintPreviewWindow::InputBuilder sampleInput() {
    return [](PrintDocumentType kind, QObject*, QList<int> sheets,
              DateTime) -> QCoro::Task<std::optional<PrintDocumentInput>> {
        PrintDocumentInput input = test::samplePrintInput(kind);
        if (input.book)
            input.book->sheets = sheets;
        co_return input;
    };
}

bool savePreview(PrintDocumentType kind, const QDir& folder, const QString& name, bool pageTwo) {
    ui::PrintPreviewWindow preview;
    preview.setInputBuilder(sampleInput());
    preview.setRenderScaling(1.0);
    preview.initialize(nullptr, kind, nullptr, nullptr, nullptr);
    QEventLoop loop;
    QObject::connect(&preview, &ui::PrintPreviewWindow::renderFinished, &loop, &QEventLoop::quit);
    preview.show();
    loop.exec();
    if (pageTwo)
        preview.scrollToPage(1);
    return tools::PictureSession::save(preview, folder, name);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nerivale-print-window-screens FOLDER\n");
        return 2;
    }
    tools::PictureSession session(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    return session.eachLook([&folder](const QString& suffix) {
        ui::PrintSelectionWindow selection(AppModule::Horoscope, AppTab::Main, std::nullopt);
        bool ok = tools::PictureSession::save(selection, folder, QStringLiteral("print-selection") + suffix);
        ok = savePreview(PrintDocumentType::Book, folder, QStringLiteral("print-preview-booklet") + suffix,
                         false) &&
             ok;
        ok = savePreview(PrintDocumentType::Horoscope, folder,
                         QStringLiteral("print-preview-planet-detail") + suffix, true) &&
             ok;
        return ok;
    })
               ? 0
               : 1;
}
