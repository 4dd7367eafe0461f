// Draws the print selection's thumbnails: page 1 of each layout kind, from the sample inputs, reduced to the
// selection's paper frame. The inputs carry a fixed footer, so the pictures are the same on every day.

#include "PrintSamples.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#ifdef NV_PRINT_THUMBS_MARRIAGE
#include "FakeGateway.h"

#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Marriage/MarriagePrintDocument.h"

#include <QFile>
#endif

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace nv;

namespace {

// One picture to draw. `layoutKind` becomes the file name and tells apart entries that share a
// document type, while `kind` picks the sample input and, further down, the paper frame.
struct Thumb {
    const char* layoutKind;
    PrintDocumentType kind;
};

// `Kp` stands here twice, so the document type alone does not identify an entry. The layout kind
// has to stay unique, because two equal ones would write to the same PNG and the later would
// replace the earlier.
constexpr Thumb thumbs[] = {
    {"Ashtaka", PrintDocumentType::AshtakaVarga},
    {"Bhava", PrintDocumentType::HouseCusps},
    {"Booklet", PrintDocumentType::Book},
    {"Chakra", PrintDocumentType::Sudarshana},
    {"Dasa", PrintDocumentType::VimsottariDasa},
    {"GrahaDetail", PrintDocumentType::GrahaDetail},
    {"KpChart", PrintDocumentType::Kp},
    {"KpDetails", PrintDocumentType::Kp},
    {"Sarvatobhadra", PrintDocumentType::Sarvatobhadra},
    {"Sripati", PrintDocumentType::Sripati},
    {"Varga", PrintDocumentType::Varga},
    {"Yogini", PrintDocumentType::YoginiDasa},
};

// Starts from the shared sample of the document type and changes it just for the entry that the
// type cannot tell apart.
PrintDocumentInput inputFor(const Thumb& thumb) {
    PrintDocumentInput input = test::samplePrintInput(thumb.kind);
    // The comparison goes through `QByteArray` because `==` on two `const char*` would compare
    // addresses, not text.
    if (QByteArray(thumb.layoutKind) == "KpDetails") {
        // The details document is the KP page with the further lines and its own title.
        input.kpTitle = QStringLiteral("KP Details");
        // Works on a copy and stores it back below. The optional is read without a check, so the
        // `Kp` sample has to carry info lines.
        QList<QString> lines = *input.kpInfoLines;
        // Appends twelve lines, "House 1: …" to "House 12: …", after those the sample already has.
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("House %1: Moon \u2013 Saturn \u2013 Venus").arg(i);
        input.kpInfoLines = lines;
    }
    return input;
}

#ifdef NV_PRINT_THUMBS_MARRIAGE
// The marriage page, drawn by the marriage module from the fixture match answered by a fake gateway, at
// the preview's half scale.
QImage marriagePage() {
    // The macro has to expand to a string literal when this is built, since `QStringLiteral`
    // accepts nothing else.
    QFile file(QStringLiteral(NV_MARRIAGE_FIXTURE));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the marriage fixture");
    const QByteArray answer = file.readAll();
    auto service = test::installFakeGateway();
    // The handler ignores both arguments, so whatever is asked gets the same bytes. It is set
    // before the view model exists, and it holds its own copy of the answer.
    service->wireAnswer = [answer](const QString&, const QByteArray&) {
        return std::optional<QByteArray>(answer);
    };
    ui::MarriageWorkspaceViewModel workspace;
    test::settleEvents();
    // The result is looked for after the events have been settled. Without one there is nothing to
    // draw, and the exception ends the run in `main` with exit code 1.
    if (!workspace.kutaResult())
        throw std::runtime_error("the marriage fixture gave no kuta result");
    QImage page(620, 877, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The report is laid out in A4 points, 595 by 842, and scaled to the pixels of the image: 620
    // / 595 and 877 / 842 are both about 1.042, so the proportions hold.
    painter.scale(page.width() / 595.0, page.height() / 842.0);
    ui::MarriagePrintDocument::drawMarriageReport(painter, workspace, 595, 842);
    // Ends the painting before the image is handed back, so no painter is still active on it.
    painter.end();
    CalcServices::setCurrent(nullptr);
    return page;
}
#endif

// With --pages: one PDF of every page kind and the five-sheet booklet, in English and in Sinhala, for the
// rendered pages under docs/screens.
int writePages(const QDir& out) {
    // The second value becomes part of the file name and has to be unique. With twelve kinds and
    // two languages a full run writes 24 files.
    const std::pair<PrintDocumentType, const char*> kinds[] = {
        {PrintDocumentType::AshtakaVarga, "ashtakavarga"},
        {PrintDocumentType::HouseCusps, "house-cusps"},
        {PrintDocumentType::Kp, "kp"},
        {PrintDocumentType::Sripati, "sripati"},
        {PrintDocumentType::Sarvatobhadra, "sarvatobhadra"},
        {PrintDocumentType::Sudarshana, "sudarshana"},
        {PrintDocumentType::VimsottariDasa, "vimsottari"},
        {PrintDocumentType::YoginiDasa, "yogini"},
        {PrintDocumentType::GrahaDetail, "graha-detail"},
        {PrintDocumentType::Varga, "varga"},
        {PrintDocumentType::ChartPage, "chart-page"},
        {PrintDocumentType::Book, "booklet"}};
    try {
        for (const char* language : {"en", "si"}) {
            // The short code goes into the file name and the full culture name to the service:
            // "si" gives `print-kp-si.pdf` but applies "si-LK". Testing the first letter is enough
            // for these two codes; a third language would need a real mapping.
            LocalizationService::apply(QString::fromLatin1(language[0] == 'e' ? "en" : "si-LK"));
            for (const auto& [kind, name] : kinds) {
                const QString path =
                    out.filePath(QStringLiteral("print-%1-%2.pdf")
                                     .arg(QString::fromLatin1(name), QString::fromLatin1(language)));
                HoroscopePrintDocument::exportToPdf(path, test::samplePrintInput(kind), {}, {});
            }
        }
    } catch (const std::exception& error) {
        // The first failure ends the whole run. PDFs finished before it stay in the folder.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

// Exit codes: 0 when all was written, 1 when the folder, a page or a picture failed, 2 for wrong
// arguments.
int main(int argc, char** argv) {
    // This has to come before the application object, which picks its platform plugin while it is
    // constructed. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // Three arguments are the program, the switch and the folder. Taking the switch out leaves the
    // folder at index 1 in both modes, so the code below needs no second case.
    const bool pages = args.size() == 3 && args[1] == QStringLiteral("--pages");
    if (pages)
        args.removeAt(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: nerivale-print-thumbs [--pages] <output folder>\n");
        return 2;
    }
    const QDir out(args[1]);
    // Creates the folder itself along with missing parents, and also succeeds when it is already
    // there.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    if (pages)
        return writePages(out);
    // The thumbnails are drawn in English; the page mode above has already returned and sets its
    // own languages.
    LocalizationService::apply(QStringLiteral("en"));
    try {
        for (const Thumb& thumb : thumbs) {
            const PrintDocumentInput input = inputFor(thumb);
            // Half scale is enough for a picture this small. Inside the loop `pages` is the list
            // of images and hides the flag of the same name.
            const QList<QImage> pages = HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 0.5);
            // The booklet gets a landscape frame, everything else a portrait one. The picture is
            // forced to exactly this size, so the frame's proportions must stay close to the
            // page's: half-scale A4 of 620 by 877 would give 134.3 by 190.
            const QSize frame = thumb.kind == PrintDocumentType::Book ? QSize(228, 162) : QSize(134, 190);
            // `first()` needs at least one rendered page. The conversion to RGB32 drops the alpha
            // channel, so the PNG is opaque.
            const QImage picture = pages.first()
                                       .scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_RGB32);
            const QString path = out.filePath(QString::fromLatin1(thumb.layoutKind) + QStringLiteral(".png"));
            if (!picture.save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
#ifdef NV_PRINT_THUMBS_MARRIAGE
        const QImage marriage = marriagePage()
                                    .scaled(QSize(134, 190), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        const QString path = out.filePath(QStringLiteral("Marriage.png"));
        if (!marriage.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
#endif
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
