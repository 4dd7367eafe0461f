/*
 * Drives the print preview window from opening to zooming, paging, exporting and printing, with
 * fakes at its edges. An input builder says what to print, a page renderer turns it into plain
 * coloured images and notes each call, and file dialogs and a launcher record what they are asked.
 * Rendering, export and print finish later, so the tests wait on a counter, the rendering flag or
 * a button that is enabled again. The language, dialogs, launcher and current chart are shared by
 * the process, and are set or cleared around each test.
 */
#include "FileSizeLimit.h"
#include "NvTest.h"
#include "RecordingFileDialogs.h"

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/Launcher.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Printing/PrintPreviewWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

#include <sys/stat.h>

using namespace nv;
using namespace nv::ui;

// Lets test data rows carry the enum, as they store values by metatype. The macro has to stand
// outside all namespaces.
Q_DECLARE_METATYPE(nv::PrintDocumentType)

namespace {

using Preview = PrintPreviewWindow;

// Input with the kind and, for a booklet, the sheets it was asked for; none when `empty`.
Preview::InputBuilder fakeInput(bool empty = false, int* builds = nullptr) {
    // The captures live in the closure, not in the coroutine's own frame. The body has no
    // co_await, so it cannot be suspended and come back to a closure that is gone; adding a wait
    // would change that. The counter behind `builds` must outlive the window.
    return [empty, builds](PrintDocumentType type, QObject*, QList<int> sheets,
                           DateTime) -> QCoro::Task<std::optional<PrintDocumentInput>> {
        // Counted before the empty check, so a build that yields nothing counts as well.
        if (builds)
            ++*builds;
        if (empty)
            co_return std::nullopt;
        PrintDocumentInput input;
        input.documentType = type;
        if (type == PrintDocumentType::Book) {
            BookPrintContent book;
            // The sheets come from the window and are passed on unchanged; the renderer makes one
            // image for each, so a fifth sheet here becomes a fifth page there.
            book.sheets = sheets;
            input.book = book;
        }
        co_return input;
    };
}

// `pages` plain pages (one per sheet for a booklet), each a colour of its own, at the asked scale. A
// booklet's sheets are drawn side by side, so the calls are noted under a lock.
struct FakeRenderer {
    // Ignored for a booklet, where the number of sheets asked for decides.
    int pages = 1;
    int calls = 0;
    // The number of the first call that throws, counted from 1; later calls throw too. With 0 none
    // does.
    int throwFromCall = 0;
    QList<double> scales;
    /// The booklet sheets drawn, in the order they were asked for.
    QList<int> sheets;
    // Guards the counters and lists when several sheets are drawn at once. It also makes the
    // struct impossible to copy, which suits fn(), whose result points back at this object.
    QMutex lock;

    // The function returned holds a pointer to this object, so the renderer has to live longer
    // than the window that calls it.
    Preview::PageRenderer fn() {
        return [this](const PrintDocumentInput& input, const RenderChartBitmapFunc&,
                      const RenderChartBitmapFunc&, double scale) {
            {
                const QMutexLocker locked(&lock);
                ++calls;
                scales << scale;
                if (input.book)
                    sheets << input.book->sheets;
            }
            // Thrown after the call is noted, so tests can wait for the failed call by its count.
            if (throwFromCall && calls >= throwFromCall)
                throw std::runtime_error("the raster broke");
            const bool book = input.documentType == PrintDocumentType::Book;
            const int count = book ? static_cast<int>(input.book->sheets.size()) : pages;
            // Booklet sheets lie on their side, other pages stand upright. At scale 1.5 an upright
            // page is 1860 by 2631 pixels; at 2.0 a sheet is 3508 by 2480.
            const QSize size = book ? QSize(qRound(1754 * scale), qRound(1240 * scale))
                                    : QSize(qRound(1240 * scale), qRound(1754 * scale));
            QList<QImage> images;
            for (int i = 0; i < count; ++i) {
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                // The hue goes by the place within this one call, 30 degrees apart, and starts
                // again after twelve images. A sheet drawn alone is therefore always at hue 0,
                // whatever its number.
                image.fill(QColor::fromHsv(i * 30 % 360, 80, 250));
                // Thin rules, so that a raster shown at another size shows how it was scaled.
                QPainter rules(&image);
                // The spacing is in raster pixels and does not grow with the scale: an image 1240
                // high gets 138 rules, one 2480 high gets 276. Two scales shown at the same size
                // thus look different.
                for (int y = 0; y < size.height(); y += 9)
                    rules.fillRect(0, y, size.width(), 2, Qt::black);
                rules.end();
                images << image;
            }
            return images;
        };
    }
};

class FakeLauncher : public Launcher {
public:
    explicit FakeLauncher(QList<QUrl>* opened)
        : m_opened(opened) {}
    // Notes the URL and reports success, so the window goes on as if a viewer had opened.
    bool openUrl(const QUrl& url) override {
        m_opened->append(url);
        return true;
    }

private:
    QList<QUrl>* m_opened;
};

// A preview window that is already on screen with its first render done. Tests that use it start
// at `renders` equal to 1, so the first redraw makes it 2.
struct Opened {
    // Declared before the window so that it is destroyed after it: the window holds a function
    // that points into the renderer.
    FakeRenderer renderer;
    Preview window;
    int renders = 0;
    explicit Opened(PrintDocumentType type, int pages = 1, bool empty = false) {
        // Connected before initialize, so the first render is counted too.
        QObject::connect(&window, &Preview::renderFinished, &window, [this] { ++renders; });
        renderer.pages = pages;
        window.setInputBuilder(fakeInput(empty));
        window.setPageRenderer(renderer.fn());
        // A fixed scaling here and a fixed clock below keep the raster scales and the time in file
        // names the same on every run.
        window.setRenderScaling(1.0);
        window.setClock([] { return QDateTime(QDate(2026, 1, 1), QTime(9, 30)); });
        window.initialize(nullptr, type, nullptr, nullptr, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Waits for the first render, so that a test does not mistake it for one it caused itself.
        QTRY_COMPARE(renders, 1);
    }
};

// Puts a chart with the given name, or with none, in the place from which the window takes the
// name for its files. The request and result are empty, as the file name tests need no more.
void setChartNamed(const std::optional<QString>& name) {
    CalculationBoundary::reset();
    auto metadata = std::make_shared<HoroscopeFileMetadata>();
    metadata->userName = name;
    CalculationBoundary::setCurrentChart(std::make_shared<TathKalaCalculationRequest>(), metadata,
                                         std::make_shared<TathKalaCalculationResult>());
}

mode_t modeOf(const QString& path) {
    // Zeroed first, so a path that cannot be read gives mode 0 and fails the comparison. lstat
    // looks at the path itself and does not follow a link; the mask keeps just the permission
    // bits.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

} // namespace

class PrintPreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    // Runs after a failed test as well, so no dialog, launcher or chart is carried into the next
    // one.
    void cleanup() {
        FileDialogs::setInstance(nullptr);
        Launcher::setInstance(nullptr);
        CalculationBoundary::reset();
    }

    void onePageHidesTheRailAndBothArrows() {
        Opened o(PrintDocumentType::GrahaDetail, 1);
        QCOMPARE(o.window.pageCount(), 1);
        QVERIFY(!o.window.isRailShown());
        QVERIFY(!o.window.findChild<QPushButton*>(QStringLiteral("PrevPageButton"))->isEnabled());
        QVERIFY(!o.window.findChild<QPushButton*>(QStringLiteral("NextPageButton"))->isEnabled());
        QCOMPARE(o.window.pageLabelText(), QStringLiteral("Page 1 of 1"));
        QCOMPARE(o.window.statusText(), QStringLiteral("1 page(s) ready."));
        QCOMPARE(o.window.zoomMode(), Preview::ZoomMode::FitWidth);
        QVERIFY(!o.window.findChild<QCheckBox*>(QStringLiteral("SripatiSheetCheck"))->isVisibleTo(&o.window));
    }

    void twoPagesShowTheRailAndFitTheWidth() {
        Opened o(PrintDocumentType::Horoscope, 2);
        QVERIFY(o.window.isRailShown());
        QCOMPARE(o.window.railCaptions(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        const int viewport = o.window.pageScroller()->viewport()->width();
        const double widest = o.window.pageSizes().at(0).width();
        // Fit width leaves 52 pixels of the viewport free and holds the result between 0.25 and
        // 4.0. For a page 1240 wide, a viewport of 672 gives 620 / 1240 = 0.5. The viewport is
        // read again on each try, as its width can still change while the layout settles.
        QTRY_COMPARE(o.window.zoom(),
                     std::clamp((o.window.pageScroller()->viewport()->width() - 52) / widest, 0.25, 4.0));
        QVERIFY(viewport > 0);
        QVERIFY(o.window.findChild<QPushButton*>(QStringLiteral("NextPageButton"))->isEnabled());
    }

    void aBookletOpensInFitPageAndTakesTheSripatiSheet() {
        Opened o(PrintDocumentType::Book);
        QCOMPARE(o.window.zoomMode(), Preview::ZoomMode::FitPage);
        auto* check = o.window.findChild<QCheckBox*>(QStringLiteral("SripatiSheetCheck"));
        QVERIFY(check->isVisible());
        QCOMPARE(o.window.railCaptions(), (QStringList{"Sheet 1", "Sheet 2", "Sheet 3", "Sheet 4"}));
        // The test asks for more calls than before, not for a fixed number, since the booklet may
        // be drawn in several calls.
        const int calls = o.renderer.calls;
        check->click();
        // Both conditions are needed: the flag alone could be false before the redraw has begun.
        QTRY_VERIFY(o.renderer.calls > calls && !o.window.isRendering());
        QCOMPARE(o.window.railCaptions(),
                 (QStringList{"Sheet 1", "Sheet 2", "Sheet 3", "Sheet 4", "Sheet 5"}));
        QCOMPARE(o.window.pageCount(), 5);
    }

    // A change of zoom draws the pages again at another scale but keeps the page widgets, the
    // scroll position and the input already built.
    void aZoomReRenderSwapsBitmapsInPlace() {
        int builds = 0;
        FakeRenderer renderer;
        renderer.pages = 3;
        Preview window;
        window.setInputBuilder(fakeInput(false, &builds));
        window.setPageRenderer(renderer.fn());
        window.setRenderScaling(1.0);
        window.initialize(nullptr, PrintDocumentType::VimsottariDasa, nullptr, nullptr, nullptr);
        window.show();
        QTRY_VERIFY(renderer.calls == 1 && !window.isRendering());
        QCOMPARE(renderer.scales.at(0), 1.0);
        window.setZoom(2.0);
        // Gives the larger pages time to be laid out. A scroll bar cuts a value to its range, so
        // 700 would not hold while the range is still short.
        QTest::qWait(50);
        const QList<QWidget*> views = window.pageViews();
        window.pageScroller()->verticalScrollBar()->setValue(700);
        QTRY_VERIFY(renderer.calls == 2 && !window.isRendering());
        // The raster scale is not the zoom itself: zoom 2.0 draws at 1.5 here, and zoom 3.0 draws
        // a booklet at 2.0 in the next test.
        QCOMPARE(renderer.scales.at(1), 1.5);
        QCOMPARE(window.renderScale(), 1.5);
        // The same pointers as before the redraw: the bitmaps changed inside the widgets, which
        // were not made anew.
        QCOMPARE(window.pageViews(), views);
        QCOMPARE(window.pageScroller()->verticalScrollBar()->value(), 700);
        QCOMPARE(builds, 1);
        // A change too small to alter the scale starts no timer.
        window.setZoom(2.05);
        QVERIFY(!window.isRerenderPending());
    }

    // Only the sheet in sight is drawn again at the new scale; the others keep their rasters, shown scaled,
    // until they are scrolled to.
    void aZoomRendersOnlyTheSheetsInSight() {
        Opened o(PrintDocumentType::Book);
        QCOMPARE(o.window.pageRenderScales(), QList<double>(4, 1.0));
        QCOMPARE(o.renderer.sheets.size(), 4);
        // Forgets the four sheets of the opening, so the list below holds just what the zoom and
        // the scrolling ask for.
        o.renderer.sheets.clear();
        o.window.setZoom(3.0);
        QTRY_VERIFY(o.renders == 2 && !o.window.isRendering());
        QCOMPARE(o.window.renderScale(), 2.0);
        QCOMPARE(o.window.pageRenderScales(), (QList<double>{2.0, 1.0, 1.0, 1.0}));
        // Pages count from 0 and sheets from 1: page 0 is sheet 1, and page 3 further down is
        // sheet 4.
        QCOMPARE(o.renderer.sheets, QList<int>{1});
        const QList<QWidget*> views = o.window.pageViews();

        o.window.scrollToPage(3);
        QTRY_VERIFY(o.renders == 3 && !o.window.isRendering());
        // The sheets passed over on the way to page 3 stay at 1.0; scrolling by them does not draw
        // them.
        QCOMPARE(o.window.pageRenderScales(), (QList<double>{2.0, 1.0, 1.0, 2.0}));
        QCOMPARE(o.renderer.sheets, (QList<int>{1, 4}));
        QCOMPARE(o.window.pageViews(), views);
        QCOMPARE(o.window.currentPage(), 3);
        // Back at a sheet already drawn at the scale, nothing is drawn again.
        o.window.scrollToPage(0);
        // Nothing signals that no render will come, so a fixed wait gives an unwanted one time to
        // show itself.
        QTest::qWait(400);
        QVERIFY(!o.window.isRerenderPending() && !o.window.isRendering());
        QCOMPARE(o.renderer.sheets, (QList<int>{1, 4}));
    }

    // Each page shows its raster smoothed to the page's size on screen: the sheet drawn again at the new scale
    // (smoothed on a worker) as well as one still at the old scale (smoothed when painted).
    void pagesShowTheirRastersSmoothedToTheirSize() {
        Opened o(PrintDocumentType::Book);
        o.window.setZoom(3.0);
        QTRY_VERIFY(o.renders == 2 && !o.window.isRendering());
        // Makes sure that both cases are present: page 0 drawn again at 2.0, page 1 still at 1.0.
        QCOMPARE(o.window.pageRenderScales().mid(0, 2), (QList<double>{2.0, 1.0}));
        for (int page : {0, 1}) {
            QWidget* image = o.window.pageViews().at(page)->findChild<QWidget*>();
            QVERIFY(image);
            PrintDocumentInput input;
            input.documentType = PrintDocumentType::Book;
            input.book = BookPrintContent{};
            input.book->sheets = {page + 1};
            // Draws the same sheet once more, alone and at the scale the window holds for it. The
            // colour depends on the place within a call, so this matches because the window also
            // asks for its booklet one sheet at a time.
            const QImage raster = o.renderer.fn()(input, {}, {}, o.window.pageRenderScales().at(page)).first();
            // Smoothed in one piece, as the toolkit does on a thread of the global pool: the window's
            // smoothing in row segments must give the same pixels.
            const QImage expected =
                QtConcurrent::run([&] {
                    // Reading the locals by reference is fine here, because result() blocks until
                    // the worker is done.
                    return raster.scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                })
                    .result()
                    .convertToFormat(QImage::Format_RGB32);
            // Both sides are turned into the same format first, as images in different formats do
            // not compare equal.
            QCOMPARE(image->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        }
    }

    void ctrlWheelZoomsWithinTheLimits() {
        Opened o(PrintDocumentType::GrahaDetail);
        QWidget* viewport = o.window.pageScroller()->viewport();
        // Sends the event straight to the viewport, where the wheel arrives in real use. A delta
        // of 120 is one notch, positive for zooming in.
        const auto wheel = [viewport](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        };
        o.window.setZoom(3.9);
        wheel(120, Qt::ControlModifier);
        // A full step from 3.9 would pass the upper limit, so the zoom stops at 4.0 exactly; in
        // the same way 0.26 goes down to 0.25 and no further.
        QCOMPARE(o.window.zoom(), 4.0);
        QCOMPARE(o.window.zoomMode(), Preview::ZoomMode::Custom);
        o.window.setZoom(0.26);
        wheel(-120, Qt::ControlModifier);
        QCOMPARE(o.window.zoom(), 0.25);
        wheel(-120, Qt::NoModifier);
        QCOMPARE(o.window.zoom(), 0.25);
    }

    // Page Up and Page Down work bare, Home and End need Ctrl. From page 0 the trace is: Page Down
    // to 1, Ctrl+Page Up and bare Home change nothing, Ctrl+End to 2, Ctrl+Home to 0.
    void keysMoveOnlyWithTheirModifiers() {
        Opened o(PrintDocumentType::Horoscope, 3);
        QTest::keyClick(&o.window, Qt::Key_PageDown);
        QCOMPARE(o.window.currentPage(), 1);
        QTest::keyClick(&o.window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(o.window.currentPage(), 1);
        QTest::keyClick(&o.window, Qt::Key_Home);
        QCOMPARE(o.window.currentPage(), 1);
        QTest::keyClick(&o.window, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(o.window.currentPage(), 2);
        QTest::keyClick(&o.window, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(o.window.currentPage(), 0);
        QTest::keyClick(&o.window, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(o.window.zoom(), 1.0);
        QTest::keyClick(&o.window, Qt::Key_Plus, Qt::ControlModifier);
        // One step up from the 1.0 that Ctrl+0 has just set.
        QCOMPARE(o.window.zoom(), 1.25);
        QTest::keyClick(&o.window, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(o.window.zoomMode(), Preview::ZoomMode::FitPage);
    }

    void noDataShowsNoPagesAndExportWritesNothing() {
        Opened o(PrintDocumentType::GrahaDetail, 1, true);
        QCOMPARE(o.window.pageCount(), 0);
        QCOMPARE(o.window.statusText(), QStringLiteral("No data to print."));
        QCOMPARE(o.window.pageLabelText(), QString());
        const QString path = test::scratchFolder() + QStringLiteral("/nothing.pdf");
        QList<test::SaveCall> calls;
        // The picker would answer with a real path, so a missing file below means the empty input
        // stopped the export, not a cancelled dialog.
        FileDialogs::setInstance(std::make_unique<test::RecordingFileDialogs>(&calls, path));
        o.window.exportPdfClick();
        QTRY_VERIFY(o.window.findChild<QPushButton*>(QStringLiteral("ExportPdfButton"))->isEnabled());
        QCOMPARE(o.window.statusText(), QStringLiteral("No data to print."));
        QVERIFY(!QFile::exists(path));
    }

    void aFailedReRenderSaysSo() {
        Opened o(PrintDocumentType::GrahaDetail);
        // The first render, done while opening, succeeds; the redraw after the zoom is the second
        // call and throws.
        o.renderer.throwFromCall = 2;
        o.window.setZoom(3.0);
        QTRY_VERIFY(o.renderer.calls == 2 && !o.window.isRendering());
        QCOMPARE(o.window.statusText(), QStringLiteral("Preview failed: the raster broke"));
        // The page from the first render stays on show after the failure.
        QCOMPARE(o.window.pageCount(), 1);
    }

    void suggestedNames_data() {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("suggested");
        // A missing name and one of blanks both fall back to "Horoscope"; the kind goes before it
        // and the time of the clock after it.
        QTest::newRow("no name") << std::optional<QString>() << "VimsottariDasa_Horoscope_20260101_0930.pdf";
        QTest::newRow("blank name") << std::optional(QStringLiteral("  "))
                                    << "VimsottariDasa_Horoscope_20260101_0930.pdf";
        QTest::newRow("a path separator cannot leave the folder")
            << std::optional(QStringLiteral("a/b")) << "VimsottariDasa_a_b_20260101_0930.pdf";
    }
    void suggestedNames() {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, suggested);
        setChartNamed(name);
        Preview window;
        window.setClock([] { return QDateTime(QDate(2026, 1, 1), QTime(9, 30)); });
        window.initialize(nullptr, PrintDocumentType::VimsottariDasa, nullptr, nullptr, nullptr);
        QCOMPARE(window.suggestedFileName(), suggested);
    }

    void printWritesIntoAPrivateFolderAndOpensItsUrl() {
        setChartNamed(QStringLiteral("Rama"));
        QTemporaryDir root;
        QList<QUrl> opened;
        Launcher::setInstance(std::make_unique<FakeLauncher>(&opened));
        Opened o(PrintDocumentType::VimsottariDasa);
        // Keeps the print files below a temporary folder that goes away with the test.
        o.window.setPrintRoot(root.path());
        o.window.setPageRenderer(FakeRenderer().fn());
        // The writer itself draws the real page set from the fake input.
        o.window.printClick();
        // The button is enabled again when the print run has ended, for better or worse; the
        // status text tells which.
        QTRY_VERIFY(o.window.findChild<QPushButton*>(QStringLiteral("PrintButton"))->isEnabled());
        QCOMPARE(o.window.statusText(), QStringLiteral("Opened in your PDF viewer — print from there."));
        const QString folder = root.path() + QStringLiteral("/Nerivale/print");
        // Read, write and search for the owner and nothing for others, since the printed chart is
        // personal.
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.at(0).isLocalFile());
        QCOMPARE(opened.at(0).toLocalFile(),
                 folder + QStringLiteral("/VimsottariDasa_Rama_20260101_0930.pdf"));
        QFile pdf(opened.at(0).toLocalFile());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Nothing of the scratch work is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
    }

    void printRefusesAFolderThatIsALink() {
        QTemporaryDir root;
        QTemporaryDir elsewhere;
        // The parent is a real folder and just the last step is a link, so it is the print folder
        // itself that gets refused.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Nerivale")));
        QVERIFY(QFile::link(elsewhere.path(), root.path() + QStringLiteral("/Nerivale/print")));
        QList<QUrl> opened;
        Launcher::setInstance(std::make_unique<FakeLauncher>(&opened));
        Opened o(PrintDocumentType::VimsottariDasa);
        o.window.setPrintRoot(root.path());
        o.window.printClick();
        QTRY_VERIFY(o.window.findChild<QPushButton*>(QStringLiteral("PrintButton"))->isEnabled());
        QVERIFY2(
            o.window.statusText().startsWith(QStringLiteral("Could not open the document for printing: ")),
            qPrintable(o.window.statusText()));
        QVERIFY(opened.isEmpty());
        // The folder behind the link is still empty: nothing was written through it before the
        // refusal.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // A write that stops short (a full disk, a size limit) leaves the earlier file whole, says the
    // export failed, and gives the PDF viewer nothing to open.
    void aWriteCutShortKeepsTheEarlierFile_data() {
        QTest::addColumn<PrintDocumentType>("kind");
        QTest::addColumn<bool>("print");
        QTest::newRow("Export PDF of the dasa pages") << PrintDocumentType::VimsottariDasa << false;
        QTest::newRow("Export PDF of the booklet") << PrintDocumentType::Book << false;
        QTest::newRow("Print") << PrintDocumentType::VimsottariDasa << true;
    }
    void aWriteCutShortKeepsTheEarlierFile() {
        QFETCH(PrintDocumentType, kind);
        QFETCH(bool, print);
        setChartNamed(QStringLiteral("Rama"));
        QTemporaryDir root;
        QList<QUrl> opened;
        Launcher::setInstance(std::make_unique<FakeLauncher>(&opened));
        const QString path = test::scratchFolder() + QStringLiteral("/Dasa.pdf");
        const QByteArray earlier("%PDF-1.4 the export of last week");
        QFile file(path);
        // Written before the size limit starts, so that the earlier file is complete.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        file.close();
        QList<test::SaveCall> calls;
        FileDialogs::setInstance(std::make_unique<test::RecordingFileDialogs>(&calls, path));
        Opened o(kind);
        o.window.setPrintRoot(root.path());
        const char* button = print ? "PrintButton" : "ExportPdfButton";
        {
            // Holds for this block alone. The wait belongs inside it, because the writing goes on
            // after the click returns and could otherwise finish with the limit lifted.
            const test::FileSizeLimit limit(1024);
            if (print)
                o.window.printClick();
            else
                o.window.exportPdfClick();
            QTRY_VERIFY(o.window.findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled());
        }
        // Print and export word the failure differently but share the "Cannot write" part; the
        // rest of the message is left open.
        const QString failed = print ? QStringLiteral("Could not open the document for printing: Cannot write ")
                                     : QStringLiteral("Export failed: Cannot write ");
        QVERIFY2(o.window.statusText().startsWith(failed), qPrintable(o.window.statusText()));
        QVERIFY(opened.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Byte for byte the old content, so the failed export neither emptied nor shortened the
        // file.
        QCOMPARE(file.readAll(), earlier);
        // The one name in the folder also rules out a half-written file left beside it.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QStringLiteral("Dasa.pdf")});
    }
};

NV_TEST_CLASS(PrintPreviewWindowTest)
#include "PrintPreviewWindowTest.moc"
