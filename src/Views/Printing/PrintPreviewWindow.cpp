/*
 * Shows a document as page rasters that can be zoomed and paged through, and writes the same
 * document as a PDF. The first show posts a full render: the input builder yields m_input, a
 * worker draws the rasters, and the page views and rail entries are built from them. Zooming and
 * scrolling later replace just the rasters in sight, reusing m_input, once a short timer has run
 * out. Coroutines can outlive the window, so they test a guarded pointer after an await before
 * touching members again. m_rendering keeps a re-render from overlapping another render, and
 * m_pageSyncSuppressed stops the scroll bar and the rail from answering each other's programmatic
 * changes.
 */
#include "Views/Printing/PrintPreviewWindow.h"

#include "Core/Async/ApplicationThreadPool.h"
#include "Core/Async/WorkerTask.h"
#include "Core/Text/SafeFileName.h"
#include "Models/Printing/PrintDocumentTypeName.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"
#include "Services/Printing/PrintFolder.h"
#include "Services/Printing/PrintPreviewZoom.h"
#include "Services/Shell/AppBrand.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/Launcher.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Marriage/MarriagePrintDocument.h"
#include "Views/Printing/PrintChartImages.h"
#include "Views/Printing/PrintInputBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <qdrawutil.h>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <stdexcept>

namespace nv::ui {

namespace {

// The margin on the four sides of the page column. applyZoom passes it doubled to the fit
// calculations, and scrollToPage counts with it, so the layout and the arithmetic must share this
// one value.
constexpr int panelMargin = 24;
constexpr int railThumbWidth = 128;

QString L(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// The message is read as UTF-8, which matches the exceptions thrown here: they are built with
// toStdString(), which encodes as UTF-8.
QString failureText(const char* key, const std::exception& error) {
    return L(key) + u' ' + QString::fromUtf8(error.what());
}

// Rounds by the current floating-point mode, which by default sends halves to the even neighbour:
// 992.5 gives 992 and 993.5 gives 994.
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// A page's rail thumbnail: a quick step down to twice its size, then a smooth one, so a large raster does
// not cost a smooth scaling of all its pixels.
QPixmap railPicture(const QPixmap& page, const QSizeF& size) {
    // The proportions come from the page's size at 100 %, not from the raster: a page of 794 x
    // 1123 gives 128 * 1123 / 794 = 181 pixels of height.
    const int height = roundHalfEven(railThumbWidth * size.height() / size.width());
    return page.scaled(railThumbWidth * 2, height * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .scaled(railThumbWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString zoomText(double zoom) {
    return QString::number(std::lround(zoom * 100)) + u'%';
}

QPushButton* toolButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // A push button inside a dialog is an auto-default button unless told otherwise, and Enter
    // could then press a toolbar button.
    button->setAutoDefault(false);
    StyleClasses::add(button, QStringLiteral("previewTool"));
    return button;
}

// The page's drop shadow (0 2 10 0 #59000000), made once by the toolkit's own drop-shadow filter around a
// small white square and drawn in nine slices around each page. An effect on the page itself would draw
// the whole page into a scratch picture and blur all of it at every paint: at 300 % several times the
// cost of the page's own paint.
constexpr int shadowReach = 12;  // the blur radius and the offset
// The tile is 64 + 2 * 12 = 88 pixels wide, so two corners of 28 leave a strip of 32 to be
// stretched along a page's edges. Corners that together reach 88 would leave nothing to stretch.
constexpr int shadowCorner = 28; // the slice that holds a corner's curve
constexpr int shadowSquare = 64;

// Built at the first call and kept for later ones. It makes a pixmap, so it belongs on the UI
// thread after the application object exists. The scene owns the square and the square owns the
// effect, so both go when the lambda returns.
const QPixmap& shadowTile() {
    static const QPixmap tile = [] {
        QGraphicsScene scene;
        QGraphicsRectItem* square = scene.addRect(0, 0, shadowSquare, shadowSquare, Qt::NoPen, Qt::white);
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setOffset(0, 2);
        shadow->setBlurRadius(10);
        shadow->setColor(QColor(0, 0, 0, 0x59));
        square->setGraphicsEffect(shadow);
        // The square sits at the origin, so the source starts at -12 and takes in the blur on
        // every side. Rendering from (0, 0) would cut the shadow off at the top and left.
        const QRectF source(-shadowReach, -shadowReach, shadowSquare + 2 * shadowReach,
                            shadowSquare + 2 * shadowReach);
        QImage image(source.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }();
    return tile;
}

// The column of pages: its background, then the shadows of the pages that the paint reaches.
class PagesPanel final : public QWidget {
public:
    // A QWidget subclass does not paint a style sheet's background by itself; this attribute makes
    // it do so.
    PagesPanel() { setAttribute(Qt::WA_StyledBackground); }

protected:
    // A parent paints before its children, so the shadows lie under the page frames, and the white
    // middle of the tile is covered by the page. The page frames have to stay direct children of
    // this panel for the loop to find them.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QMargins corners(shadowCorner, shadowCorner, shadowCorner, shadowCorner);
        for (QObject* child : children()) {
            // children() also returns the panel's layout, which is no widget; the cast gives null
            // for it and the loop moves on.
            auto* page = qobject_cast<QWidget*>(child);
            if (!page || page->isHidden())
                continue;
            // Grown by the same 12 pixels that surround the square in the tile, so the tile's
            // inner square falls on the page's own edges.
            const QRect around = page->geometry().marginsAdded(
                QMargins(shadowReach, shadowReach, shadowReach, shadowReach));
            if (around.intersects(event->rect()))
                qDrawBorderPixmap(&painter, around, corners, shadowTile());
        }
    }
};

} // namespace

// A page's raster, stretched over the page's frame. A raster already of the size shown (the re-rendered page,
// smoothed on a worker) is painted as it is; another is smoothed to the size shown once and kept, as a label
// with scaled contents does, but without the label's copy of a raster that needs no scaling.
class PreviewPageImage final : public QWidget {
public:
    explicit PreviewPageImage(QWidget* parent)
        : QWidget(parent) {}

    // The smoothed copy belongs to the former raster. Without dropping it here, a new raster shown
    // at an unchanged size would pass the size test in paintEvent and the old picture would stay.
    void setPixmap(QPixmap pixmap) {
        m_pixmap = std::move(pixmap);
        m_scaled = QPixmap();
        update();
    }

protected:
    // Uses the raster itself when its pixel count fits the widget, otherwise a smoothed copy that
    // is made once for each size shown. Without a raster nothing is painted and the frame's white
    // shows through.
    void paintEvent(QPaintEvent*) override {
        if (m_pixmap.isNull())
            return;
        const qreal ratio = devicePixelRatioF();
        // The size in device pixels: a widget of 400 x 600 on a screen with ratio 1.5 needs a
        // picture of 600 x 900.
        const QSize shown = size() * ratio;
        const QPixmap* picture = &m_pixmap;
        if (m_pixmap.size() != shown) {
            // An empty m_scaled has size 0 x 0, so this one test covers the first paint as well as
            // a changed widget size or screen ratio.
            if (m_scaled.size() != shown) {
                m_scaled = QPixmap::fromImage(
                    m_pixmap.toImage().scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                // With the screen's ratio set, drawing at the origin covers the widget exactly,
                // without another scaling by the painter.
                m_scaled.setDevicePixelRatio(ratio);
            }
            picture = &m_scaled;
        }
        QPainter painter(this);
        // A raster can have the right number of pixels yet still carry ratio 1 on a screen with
        // ratio 2. Drawn at the origin it would come out twice too large, so it is fitted into the
        // widget's rectangle instead.
        if (std::abs(picture->devicePixelRatio() - ratio) < 1e-9)
            painter.drawPixmap(QPoint(0, 0), *picture);
        else
            painter.drawPixmap(rect(), *picture);
    }

private:
    // The picture last handed over, at whatever size it came.
    QPixmap m_pixmap;
    // m_pixmap smoothed to the size last painted; empty as long as no scaling was needed.
    QPixmap m_scaled;
};

namespace {

// The toolkit smooths a large image in row segments on the global pool's threads, each row as it would
// be in one piece, but only when asked from outside that pool; asked from a pool thread, a sheet at 300 %
// took one thread several times as long as its drawing.
QThreadPool* smoothingPool() {
    static QThreadPool* const pool = newApplicationThreadPool(2, 30'000);
    return pool;
}

// Each raster smoothed down to the size its page shows it at, as the page would do on the UI thread
// at its first paint. Not a coroutine: g++ 12 mis-handles lambdas that capture inside one.
QCoro::Task<QList<QImage>> shownOnWorker(QList<QImage> rasters, QList<QSize> sizes) {
    // The lambda is mutable because it empties its own list at the end. Both lists are moved in,
    // so the worker reads nothing that belongs to the window.
    return runOnWorker(smoothingPool(), [rasters = std::move(rasters), sizes = std::move(sizes)]() mutable {
        QList<QImage> shown;
        for (qsizetype i = 0; i < rasters.size(); ++i) {
            const QImage raster = rasters.at(i).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // A missing or empty size leaves the raster unscaled instead of dropping it, so the
            // result keeps one picture for each raster, in the same order.
            const QSize size = i < sizes.size() ? sizes.at(i) : QSize();
            shown << (size.isEmpty() ? raster
                                     : raster.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // Let go here, so that the window is the rasters' only holder and takes them over without a copy.
        rasters.clear();
        return shown;
    });
}

// The returned function holds the picture itself, so it can run on a worker after the caller's
// variables have gone. An absent picture is handed on as absent.
RenderChartBitmapFunc scaledChart(std::optional<QImage> picture) {
    return [picture = std::move(picture)](int w, int h) {
        return PrintChartImages::scaleBitmapStatic(picture, w, h);
    };
}

} // namespace

// Not a coroutine: g++ 12 mis-handles lambdas that capture inside one.
QCoro::Task<QList<QImage>> PrintPreviewWindow::renderOnWorker(PageRenderer renderer, PrintDocumentInput input,
                                                              std::optional<QImage> firstChart,
                                                              std::optional<QImage> secondChart, double scale,
                                                              QList<int> pages) {
    // The lambda takes everything it needs by value, so the window may change or disappear while
    // the pages are drawn. pages holds zero-based indexes, and an empty list asks for the whole
    // document.
    return runOnWorker([renderer = std::move(renderer), input = std::move(input),
                        first = scaledChart(std::move(firstChart)),
                        second = scaledChart(std::move(secondChart)), scale, pages = std::move(pages)] {
        // Documents other than a booklet are drawn whole and the wanted pages picked afterwards:
        // asking for page 2 of 3 still draws three. The result follows the order of pages, and an
        // index out of range adds nothing.
        if (input.documentType != PrintDocumentType::Book || !input.book) {
            QList<QImage> all = renderer(input, first, second, scale);
            if (pages.isEmpty())
                return all;
            QList<QImage> picked;
            // The image is moved out of the list, so an index must not occur twice: the second
            // time it would find an emptied image.
            for (int page : pages)
                if (page >= 0 && page < all.size())
                    picked << std::move(all[page]);
            return picked;
        }
        // A booklet's sheet draws alone: only the sheets asked for, side by side, one input of one sheet
        // each.
        QList<int> sheets;
        // An index is a position in the booklet, not a sheet's number: with the sheets 1, 2, 3, 4,
        // 5, page index 4 selects sheet 5.
        if (pages.isEmpty())
            sheets = input.book->sheets;
        else
            for (int page : pages)
                if (page >= 0 && page < input.book->sheets.size())
                    sheets << input.book->sheets.at(page);
        // A single sheet is drawn right here, since there is nothing to run beside it. An empty
        // selection also comes this way and reaches the renderer as an empty sheet list.
        if (sheets.size() < 2) {
            PrintDocumentInput one = input;
            one.book->sheets = sheets;
            return renderer(one, first, second, scale);
        }
        // The sheets run on the global pool, but their results are collected in the order they
        // were started, so the rasters follow the sheet order whichever drawing ends first.
        // result() waits for its sheet and passes on an exception thrown in it.
        QList<QFuture<QList<QImage>>> parts;
        for (int sheet : sheets) {
            // Every sheet gets its own copy of the input, because the sheet list inside is
            // replaced while the other drawings run.
            PrintDocumentInput one = input;
            one.book->sheets = {sheet};
            parts << QtConcurrent::run(
                [renderer, one, first, second, scale] { return renderer(one, first, second, scale); });
        }
        QList<QImage> rasters;
        for (QFuture<QList<QImage>>& part : parts)
            rasters << part.result();
        return rasters;
    });
}

// The result is true whenever exportToPdf returns at all; a failure travels as an exception
// through the awaited task. The lambda owns the path, the input and both pictures.
QCoro::Task<bool> PrintPreviewWindow::exportOnWorker(QString path, PrintDocumentInput input,
                                                     std::optional<QImage> firstChart,
                                                     std::optional<QImage> secondChart) {
    return runOnWorker([path = std::move(path), input = std::move(input),
                        first = scaledChart(std::move(firstChart)),
                        second = scaledChart(std::move(secondChart))] {
        HoroscopePrintDocument::exportToPdf(path, input, first, second);
        return true;
    });
}

// The builder, the page renderer and the clock are called through members, which start out with
// the normal implementations. buildLayout has to run before the rest of the body, because the
// lines below use the combo box, the scroll area and the buttons it creates.
PrintPreviewWindow::PrintPreviewWindow(QWidget* parent)
    : QDialog(parent)
    , m_inputBuilder(&PrintInputBuilder::buildInputFor)
    , m_pageRenderer(&HoroscopePrintDocument::renderPreviewPages)
    , m_clock([] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("PrintPreviewWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Print.PreviewTitle"));
    setWindowIcon(AppBrand::logo());
    resize(1080, 860);
    setMinimumSize(640, 480);
    buildLayout();

    // While this flag is set the combo box's handler returns at once, so filling the list cannot
    // count as a choice of zoom. Each entry shows a percentage and carries the factor as its data:
    // a level of 1.25 reads 125%.
    m_zoomBoxSuppressed = true;
    for (double level : PrintPreviewZoom::levels())
        m_zoomCombo->addItem(zoomText(level), level);
    m_zoomBoxSuppressed = false;

    // The filter is needed on both objects: wheel and resize events are watched on the viewport,
    // key presses on the scroll area, before it uses them to scroll.
    m_scroller->viewport()->installEventFilter(this);
    m_scroller->installEventFilter(this);
    updateZoomControls();
    updatePageControls();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

// Creates the widgets and their connections, and is meant to run once, from the constructor.
// Controls that change later are kept in members; the others are locals owned by their parents.
void PrintPreviewWindow::buildLayout() {
    m_toolbar = new QFrame(this);
    m_toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    // The toolbar wraps onto a second line in a narrow window rather than cutting its last buttons.
    auto* bar = new FlowLayout(6, 6, m_toolbar);
    bar->setContentsMargins(10, 8, 10, 8);
    // The policy must announce that the height depends on the width. Otherwise the surrounding
    // layout would not ask for the taller toolbar when its buttons wrap.
    QSizePolicy wrap(QSizePolicy::Preferred, QSizePolicy::Preferred);
    wrap.setHeightForWidth(true);
    m_toolbar->setSizePolicy(wrap);

    m_printButton = toolButton(QStringLiteral("PrintButton"), m_toolbar);
    StyleClasses::add(m_printButton, QStringLiteral("accent"));
    m_printButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Bind::text(m_printButton, QStringLiteral("NvString.Print.Preview.Print"));
    Bind::toolTip(m_printButton, QStringLiteral("NvString.Print.Preview.PrintTip"));
    m_printButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    m_exportButton = toolButton(QStringLiteral("ExportPdfButton"), m_toolbar);
    Bind::text(m_exportButton, QStringLiteral("NvString.Menu.ExportPdf"));

    m_prevButton = toolButton(QStringLiteral("PrevPageButton"), m_toolbar);
    m_prevButton->setText(QStringLiteral("‹"));
    Bind::toolTip(m_prevButton, QStringLiteral("NvString.Print.Preview.PrevPage"));
    m_pageLabel = new QLabel(m_toolbar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_pageLabel->setMinimumWidth(92);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_nextButton = toolButton(QStringLiteral("NextPageButton"), m_toolbar);
    m_nextButton->setText(QStringLiteral("›"));
    Bind::toolTip(m_nextButton, QStringLiteral("NvString.Print.Preview.NextPage"));

    auto* zoomOut = toolButton(QStringLiteral("ZoomOutButton"), m_toolbar);
    zoomOut->setText(QStringLiteral("−"));
    Bind::toolTip(zoomOut, QStringLiteral("NvString.Print.Preview.ZoomOut"));
    m_zoomCombo = new QComboBox(m_toolbar);
    m_zoomCombo->setObjectName(QStringLiteral("ZoomCombo"));
    // Editable so that it can show a value outside its list, such as a fitted 87%, and read-only
    // so that nothing can be typed into it.
    m_zoomCombo->setEditable(true);
    m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
    m_zoomCombo->lineEdit()->setReadOnly(true);
    m_zoomCombo->setMinimumWidth(92);
    Bind::toolTip(m_zoomCombo, QStringLiteral("NvString.Print.Preview.Zoom"));
    auto* zoomIn = toolButton(QStringLiteral("ZoomInButton"), m_toolbar);
    zoomIn->setText(QStringLiteral("+"));
    Bind::toolTip(zoomIn, QStringLiteral("NvString.Print.Preview.ZoomIn"));

    m_fitWidthButton = toolButton(QStringLiteral("FitWidthButton"), m_toolbar);
    // A click toggles a checkable button by itself. updateZoomControls then sets the state from
    // m_zoomMode, so clicking the mode already in force leaves its button checked.
    m_fitWidthButton->setCheckable(true);
    Bind::text(m_fitWidthButton, QStringLiteral("NvString.Print.Preview.FitWidth"));
    Bind::toolTip(m_fitWidthButton, QStringLiteral("NvString.Print.Preview.FitWidthTip"));
    m_fitPageButton = toolButton(QStringLiteral("FitPageButton"), m_toolbar);
    m_fitPageButton->setCheckable(true);
    Bind::text(m_fitPageButton, QStringLiteral("NvString.Print.Preview.FitPage"));
    Bind::toolTip(m_fitPageButton, QStringLiteral("NvString.Print.Preview.FitPageTip"));
    auto* actual = toolButton(QStringLiteral("ActualSizeButton"), m_toolbar);
    actual->setText(QStringLiteral("100%"));
    Bind::toolTip(actual, QStringLiteral("NvString.Print.Preview.ActualSizeTip"));

    m_sripatiCheck = new QCheckBox(m_toolbar);
    m_sripatiCheck->setObjectName(QStringLiteral("SripatiSheetCheck"));
    Bind::text(m_sripatiCheck, QStringLiteral("NvString.Print.Preview.SripatiSheet"));
    Bind::toolTip(m_sripatiCheck, QStringLiteral("NvString.Print.Preview.SripatiSheetTip"));
    // Stays hidden until initialize() is told that the document is a booklet.
    m_sripatiCheck->hide();
    auto* close = toolButton(QStringLiteral("CloseButton"), m_toolbar);
    Bind::text(close, QStringLiteral("NvString.Action.Close"));

    // This order is the order on the toolbar. The casts give the list's entries one common type.
    for (QWidget* w :
         {static_cast<QWidget*>(m_printButton), static_cast<QWidget*>(m_exportButton),
          static_cast<QWidget*>(m_prevButton), static_cast<QWidget*>(m_pageLabel),
          static_cast<QWidget*>(m_nextButton), static_cast<QWidget*>(zoomOut),
          static_cast<QWidget*>(m_zoomCombo), static_cast<QWidget*>(zoomIn),
          static_cast<QWidget*>(m_fitWidthButton), static_cast<QWidget*>(m_fitPageButton),
          static_cast<QWidget*>(actual), static_cast<QWidget*>(m_sripatiCheck), static_cast<QWidget*>(close)})
        bar->addWidget(w);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("BodyGrid"));
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    m_railHost = new QFrame(body);
    m_railHost->setObjectName(QStringLiteral("PageRailHost"));
    // Room for a thumbnail of 128 pixels, the entry's side margins of 4 each and 32 more, for a
    // scroll bar among other things.
    m_railHost->setFixedWidth(168);
    auto* railLayout = new QVBoxLayout(m_railHost);
    railLayout->setContentsMargins(0, 0, 0, 0);
    m_rail = new QListWidget(m_railHost);
    m_rail->setObjectName(QStringLiteral("PageRail"));
    m_rail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rail->setFrameShape(QFrame::NoFrame);
    railLayout->addWidget(m_rail);
    // buildPageViews shows the rail once there are two pages or more.
    m_railHost->hide();

    m_scroller = new QScrollArea(body);
    m_scroller->setObjectName(QStringLiteral("PageScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The panel follows the viewport's width, which keeps narrow pages centred. Pages larger than
    // the viewport still enlarge the panel through their fixed sizes and bring up the scroll bars.
    m_scroller->setWidgetResizable(true);
    m_pagesPanel = new PagesPanel;
    m_pagesPanel->setObjectName(QStringLiteral("PagesPanel"));
    m_pagesLayout = new QVBoxLayout(m_pagesPanel);
    m_pagesLayout->setContentsMargins(panelMargin, panelMargin, panelMargin, panelMargin);
    m_pagesLayout->setSpacing(20);
    m_pagesLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The scroll area takes ownership of the panel here, which is why the panel was made without a
    // parent.
    m_scroller->setWidget(m_pagesPanel);
    bodyRow->addWidget(m_railHost);
    bodyRow->addWidget(m_scroller, 1);

    auto* statusBar = new QFrame(this);
    statusBar->setObjectName(QStringLiteral("PreviewStatusBar"));
    auto* statusRow = new QHBoxLayout(statusBar);
    statusRow->setContentsMargins(12, 4, 12, 4);
    m_statusLabel = new QLabel(statusBar);
    m_statusLabel->setObjectName(QStringLiteral("StatusLabel"));
    // The status can contain exception texts and file names; as plain text, characters such as <
    // in them are shown and not read as markup.
    m_statusLabel->setTextFormat(Qt::PlainText);
    auto* statusOpacity = new QGraphicsOpacityEffect(m_statusLabel);
    statusOpacity->setOpacity(0.75);
    m_statusLabel->setGraphicsEffect(statusOpacity);
    auto* hint = new QLabel(statusBar);
    hint->setObjectName(QStringLiteral("ShortcutHint"));
    Bind::text(hint, QStringLiteral("NvString.Print.Preview.Shortcuts"));
    auto* hintOpacity = new QGraphicsOpacityEffect(hint);
    hintOpacity->setOpacity(0.55);
    hint->setGraphicsEffect(hintOpacity);
    statusRow->addWidget(m_statusLabel, 1);
    statusRow->addWidget(hint);

    // The window's own sheet is the theme's; this one's sheet sits on a frame inside it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("PreviewRoot"));
    root->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(root);
    auto* dock = new QVBoxLayout(root);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);
    dock->addWidget(m_toolbar);
    dock->addWidget(body, 1);
    dock->addWidget(statusBar);

    connect(m_printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportPdfClick(); });
    // No range test is needed here: scrollToPage ignores an index before the first or past the
    // last page.
    connect(m_prevButton, &QPushButton::clicked, this, [this] { scrollToPage(m_currentPage - 1); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { scrollToPage(m_currentPage + 1); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { stepZoom(false); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { stepZoom(true); });
    connect(m_fitWidthButton, &QPushButton::clicked, this, &PrintPreviewWindow::fitWidth);
    connect(m_fitPageButton, &QPushButton::clicked, this, &PrintPreviewWindow::fitPage);
    connect(actual, &QPushButton::clicked, this, &PrintPreviewWindow::actualSize);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes from a user's choice, not from setCurrentIndex, so showing the current zoom
    // in updateZoomControls does not come back as a new one.
    connect(m_zoomCombo, &QComboBox::activated, this, [this](int index) {
        if (m_zoomBoxSuppressed || index < 0)
            return;
        setZoom(m_zoomCombo->itemData(index).toDouble());
    });
    connect(m_sripatiCheck, &QCheckBox::toggled, this, &PrintPreviewWindow::setIncludeSripatiSheet);
    connect(m_scroller->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PrintPreviewWindow::onScrolled);
    connect(m_rail, &QListWidget::currentRowChanged, this, &PrintPreviewWindow::onRailSelection);

    ThemeBind::onEveryTheme(this, [root] {
        const auto c = [](const char* key) { return ThemeBind::colorText(QString::fromLatin1(key)); };
        // The colours are written into the sheet as text, so it has to be made again for each
        // theme. The page frames keep a fixed white in all of them, and are matched by a property
        // word because each frame has an object name of its own.
        root->setStyleSheet(
            QStringLiteral(
                "QWidget#PreviewRoot, QWidget#PagesPanel { background: %1; }"
                "QFrame#PreviewToolbar { background: %2; border: none; border-bottom: 1px solid %3; }"
                "QFrame#PageRailHost, QListWidget#PageRail { background: %2; }"
                "QFrame#PreviewStatusBar { background: %2; border-top: 1px solid %3; }"
                "QFrame[nvClass~=\"previewPage\"] { background: #FFFFFF; border: none; }"
                "QListWidget#PageRail::item:selected { background: %4; border-radius: 6px; }")
                .arg(c("NvMainBackgroundBrush"), c("NvChromeBackgroundBrush"), c("NvSubtleBorderBrush"),
                     c("NvControlHoverBrush")));
    });
}

// To be called before the first show, since the render posted there reads the type, the view model
// and the charts stored here. A booklet opens with a whole page in view, other documents at the
// window's width.
void PrintPreviewWindow::initialize(QObject* viewModel, PrintDocumentType type, QWidget* natalChart,
                                    QWidget* navamsaChart, QWidget* thirdChart) {
    m_viewModel = viewModel;
    m_type = type;
    m_chart1 = natalChart;
    m_chart2 = navamsaChart;
    m_chart3 = thirdChart;
    m_sripatiCheck->setVisible(type == PrintDocumentType::Book);
    m_zoomMode = type == PrintDocumentType::Book ? ZoomMode::FitPage : ZoomMode::FitWidth;
    updateZoomControls();
}

// Starts the first render once, whatever number of shows follow. The call is queued so that it
// runs after the show event has been dealt with.
void PrintPreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    QMetaObject::invokeMethod(
        this, [this] { renderPagesAsync(); }, Qt::QueuedConnection);
}

// Drops the large rasters as soon as the dialog ends, since the window object may live on. The
// page views stay, so from here on m_pageBitmaps and m_pageScales can be shorter than m_pageViews,
// and code that indexes them has to check.
void PrintPreviewWindow::done(int result) {
    if (m_rerenderTimer)
        m_rerenderTimer->stop();
    m_pageBitmaps.clear();
    m_pageScales.clear();
    QDialog::done(result);
}

QString PrintPreviewWindow::statusText() const {
    return m_statusLabel->text();
}

QString PrintPreviewWindow::pageLabelText() const {
    return m_pageLabel->text();
}

// Asks whether the rail itself was hidden, so the answer is also right while the window is not on
// screen; isVisible() would then be false in either case.
bool PrintPreviewWindow::isRailShown() const {
    return !m_railHost->isHidden();
}

// The timer is made at the first re-render request, so until then there is none to ask.
bool PrintPreviewWindow::isRerenderPending() const {
    return m_rerenderTimer && m_rerenderTimer->isActive();
}

// Reads the texts back from the labels in the rail, finding them by the object name that
// buildPageViews gives them.
QStringList PrintPreviewWindow::railCaptions() const {
    QStringList captions;
    for (int i = 0; i < m_rail->count(); ++i)
        if (QWidget* entry = m_rail->itemWidget(m_rail->item(i)))
            if (auto* caption = entry->findChild<QLabel*>(QStringLiteral("RailCaption")))
                captions << caption->text();
    return captions;
}

// Works on a copy, so the shared default list stays at 1, 2, 3, 4; with the extra sheet the result
// is 1, 2, 3, 4, 5. buildInput and pageCaption both use this list, which keeps the captions in
// step with the sheets asked for.
QList<int> PrintPreviewWindow::bookSheetList() const {
    QList<int> sheets = PrintInputBuilder::defaultBookSheets();
    if (m_includeSripatiSheet && !sheets.contains(5))
        sheets << 5;
    return sheets;
}

QDateTime PrintPreviewWindow::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// A marriage report is named after the two people and carries no time. Other documents get type,
// name and minute, so one made at 14:05 ends in _1405.pdf. A chart name that is missing or all
// blanks becomes "Horoscope".
QString PrintPreviewWindow::suggestedFileName() const {
    if (m_type == PrintDocumentType::Marriage)
        if (auto* marriage = qobject_cast<MarriageWorkspaceViewModel*>(m_viewModel.data()))
            return QStringLiteral("Porondam_") + SafeFileName::clean(marriage->girlName()) + u'_' +
                   SafeFileName::clean(marriage->boyName()) + QStringLiteral(".pdf");
    const CalculationBoundary::Metadata metadata = CalculationBoundary::currentChart().metadata;
    QString name = metadata && metadata->userName ? metadata->userName->trimmed() : QString();
    if (name.isEmpty())
        name = QStringLiteral("Horoscope");
    return printDocumentTypeName(m_type) + u'_' + SafeFileName::clean(name) + u'_' +
           now().toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
}

// A positive m_renderScaling takes the place of the screen's pixel ratio. The page count goes in
// because the scale chosen may depend on how many pages there are.
double PrintPreviewWindow::desiredRenderScale(int pages) const {
    const double scaling = m_renderScaling > 0 ? m_renderScaling : devicePixelRatioF();
    return PrintPreviewZoom::desiredRenderScale(m_zoom, scaling, pages);
}

void PrintPreviewWindow::setStatus(const QString& text) {
    m_statusLabel->setText(text);
}

// Covers printing, export and the extra sheet, which would start work of their own. Zooming and
// paging stay usable; rerenderTick waits by m_rendering instead.
void PrintPreviewWindow::setBusy(bool busy) {
    m_printButton->setEnabled(!busy);
    m_exportButton->setEnabled(!busy);
    m_sripatiCheck->setEnabled(!busy);
}

// ---- rendering ----

QCoro::Task<std::optional<PrintDocumentInput>> PrintPreviewWindow::buildInput() {
    // A marriage report does not come through here: both callers branch off before, because it is
    // drawn straight from its view model.
    const QDateTime moment = now();
    return m_inputBuilder(m_type, m_viewModel.data(), bookSheetList(), DateTime::fromQDateTime(moment));
}

// The full render: builds a new input, draws the pages and replaces the views. Failures end in the
// status line, so callers need not await the task. renderFinished follows success and failure
// alike, but not the destruction of the window.
QCoro::Task<void> PrintPreviewWindow::renderPagesAsync() {
    // The window can be destroyed while this coroutine is suspended. After each co_await the
    // pointer is tested before a member is used.
    QPointer<PrintPreviewWindow> self(this);
    setStatus(L("NvString.Print.Preview.Rendering"));
    m_pageLabel->clear();
    setBusy(true);
    // A re-render timer that fires meanwhile sees this flag and starts over, so two renders do not
    // write the page lists at once.
    m_rendering = true;
    try {
        if (m_type != PrintDocumentType::Marriage) {
            std::optional<PrintDocumentInput> input = co_await buildInput();
            if (!self)
                co_return;
            m_input = std::move(input);
        } else {
            m_input.reset();
        }
        // Before the first render there are no pages to count, so the scale is then asked for one
        // page.
        const double scale = desiredRenderScale(std::max(pageCount(), 1));
        QList<QImage> pages = co_await renderDocumentPagesAsync(scale);
        if (!self)
            co_return;
        showPages(std::move(pages), scale);
        setStatus(pageCount() > 0 ? LocalizationService::format(
                                        QStringLiteral("NvString.Print.Preview.Ready"), pageCount())
                                  : L("NvString.Print.Preview.NoData"));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setStatus(failureText("NvString.Print.Preview.RenderFailed", error));
    }
    setBusy(false);
    m_rendering = false;
    emit renderFinished();
}

// The renderer takes two pictures. For these two document types the third chart goes in as the
// first one, and the natal chart is left out.
std::optional<QImage> PrintPreviewWindow::firstChartPicture(const std::optional<QImage>& natal,
                                                            const std::optional<QImage>& third) const {
    const bool usesThird = m_type == PrintDocumentType::Sripati || m_type == PrintDocumentType::Sudarshana;
    return usesThird ? third : natal;
}

// Draws the stored document at the given scale; an empty pages list means the whole document, and
// missing data give an empty result, not an error. A marriage report is one page drawn here on the
// calling thread, so its branch does not look at pages.
QCoro::Task<QList<QImage>> PrintPreviewWindow::renderDocumentPagesAsync(double scale, QList<int> pages) {
    if (m_type == PrintDocumentType::Marriage) {
        auto* marriage = qobject_cast<MarriageWorkspaceViewModel*>(m_viewModel.data());
        if (!marriage || !marriage->kutaResult())
            co_return QList<QImage>{};
        QImage page(roundHalfEven(scale * PrintPreviewZoom::rasterWidth),
                    roundHalfEven(scale * PrintPreviewZoom::rasterHeight),
                    QImage::Format_ARGB32_Premultiplied);
        // An image whose memory cannot be had comes back null, and painting on it would do
        // nothing. The exception turns that into a message in the status line.
        if (page.isNull())
            throw std::runtime_error("Cannot make the page raster.");
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The report is drawn in points on an A4 page of 595 x 842, and the painter stretches that
        // onto the raster: one of 1190 x 1684 gives a factor of 2 both ways. The axes are scaled
        // separately because the raster's sides were rounded separately.
        const double sx = page.width() / 595.0;
        const double sy = page.height() / 842.0;
        if (sx != 1 || sy != 1)
            painter.scale(sx, sy);
        MarriagePrintDocument::drawMarriageReport(painter, *marriage, 595, 842);
        painter.end();
        co_return QList<QImage>{page};
    }
    if (!m_input)
        co_return QList<QImage>{};
    // Captured here, on the UI thread; the worker only scales the pictures.
    const std::optional<QImage> natal = PrintChartImages::captureControl(m_chart1.data());
    const std::optional<QImage> navamsa = PrintChartImages::captureControl(m_chart2.data());
    const std::optional<QImage> third = PrintChartImages::captureControl(m_chart3.data());
    // The renderer and m_input are passed as copies, so replacing m_input during the drawing does
    // not disturb the worker.
    co_return co_await renderOnWorker(m_pageRenderer, *m_input, firstChartPicture(natal, third), navamsa,
                                      scale, std::move(pages));
}

// Takes over a complete set of pages. The size at 100 % is worked out from the raster and its
// scale once, here; later rasters at another scale leave m_pageSizes as it is.
void PrintPreviewWindow::showPages(QList<QImage> pages, double scale) {
    QList<QPixmap> bitmaps;
    QList<QSizeF> sizes;
    for (QImage& page : pages) {
        QImage raster = page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        sizes << PrintPreviewZoom::pageSizeAt100(QSizeF(raster.size()), scale);
        bitmaps << QPixmap::fromImage(std::move(raster));
        // Releases the source as soon as its pixmap exists, so a long document is not held twice
        // over.
        page = QImage();
    }
    m_pageBitmaps = bitmaps;
    // The scale is kept for each page, because swapPages later renews single pages while the
    // others stay at their old scale.
    m_pageScales = QList<double>(bitmaps.size(), scale);
    m_renderScale = scale;
    m_pageSizes = sizes;
    // Comes last, since it reads the bitmaps and sizes stored above.
    buildPageViews();
}

// The re-rendered pages take their new rasters in place: the views, the scroll position and the
// selection stay.
void PrintPreviewWindow::swapPages(QList<QImage> pages, QList<QImage> shown, const QList<int>& indexes,
                                   double scale) {
    // The three lists belong together by position: pages[i] and shown[i] are the raster and its
    // fitted copy for the page indexes[i]. The loop stops at the shorter of pages and indexes.
    for (qsizetype i = 0; i < pages.size() && i < indexes.size(); ++i) {
        const int index = indexes.at(i);
        // A window closed meanwhile has let its rasters go.
        if (index < 0 || index >= m_pageBitmaps.size() || index >= m_pageImages.size())
            continue;
        // Taken over, not copied: a raster is tens of megabytes, and a fresh copy's pages cost more than
        // the drawing on a loaded machine.
        QImage raster = std::move(pages[i]);
        if (raster.format() != QImage::Format_ARGB32_Premultiplied)
            raster = std::move(raster).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_pageBitmaps[index] = QPixmap::fromImage(std::move(raster));
        m_pageScales[index] = scale;
        // The page shows the raster already smoothed to its size, so its paint only copies it.
        QPixmap fitted;
        if (i < shown.size()) {
            fitted = QPixmap::fromImage(std::move(shown[i]));
            // With the screen's ratio set, PreviewPageImage can draw the picture at its origin
            // without fitting it.
            fitted.setDevicePixelRatio(m_pageImages.at(index)->devicePixelRatioF());
        }
        // Without a fitted copy the full raster goes in, and the widget smooths it at its first
        // paint.
        m_pageImages.at(index)->setPixmap(fitted.isNull() ? m_pageBitmaps.at(index) : fitted);
        m_thumbnails.at(index)->setPixmap(railPicture(m_pageBitmaps.at(index), pageSize(index)));
    }
}

// The zero-based indexes of the pages that touch the viewport. The viewport's corner is mapped
// into the panel, because the page frames' geometry is given in the panel's coordinates.
QList<int> PrintPreviewWindow::pagesInSight() const {
    QList<int> pages;
    const QRect sight(m_pagesPanel->mapFrom(m_scroller->viewport(), QPoint(0, 0)),
                      m_scroller->viewport()->size());
    for (int i = 0; i < m_pageViews.size(); ++i)
        if (m_pageViews.at(i)->geometry().intersects(sight))
            pages << i;
    // Nothing touches the viewport when it lies wholly in a gap, for instance; the current page
    // then stands in, so that a re-render still has a target.
    if (pages.isEmpty() && m_currentPage >= 0 && m_currentPage < m_pageViews.size())
        pages << m_currentPage;
    return pages;
}

// A difference below 0.01 is not worth a drawing: with 1.50 wanted, a raster at 1.505 stays and
// one at 1.52 is stale. The size test matters after done(), which empties the scales but not the
// views.
QList<int> PrintPreviewWindow::stalePagesInSight(double scale) const {
    QList<int> stale;
    for (int page : pagesInSight())
        if (page < m_pageScales.size() && std::abs(m_pageScales.at(page) - scale) >= 0.01)
            stale << page;
    return stale;
}

// A booklet's page is captioned with its sheet number, found by position in bookSheetList; past
// the end of that list the position counted from 1 serves. Other documents are just counted from
// 1.
QString PrintPreviewWindow::pageCaption(int index) const {
    if (m_type == PrintDocumentType::Book) {
        const QList<int> sheets = bookSheetList();
        const int kind = index < sheets.size() ? sheets.at(index) : index + 1;
        return LocalizationService::format(QStringLiteral("NvString.Print.Preview.Sheet"), kind);
    }
    return QString::number(index + 1);
}

// An unknown page counts as A4 at 96 dpi, 794 x 1123 pixels, so callers have a usable size before
// any page exists.
QSizeF PrintPreviewWindow::pageSize(int index) const {
    if (index < 0 || index >= m_pageSizes.size())
        return {794, 1123};
    return m_pageSizes.at(index);
}

// Rebuilds the column and the rail from m_pageBitmaps. m_pageViews, m_pageImages and m_thumbnails
// get one entry for each page in the same order; other methods use one index for all three.
void PrintPreviewWindow::buildPageViews() {
    qDeleteAll(m_pageViews);
    m_pageViews.clear();
    m_pageImages.clear();
    m_thumbnails.clear();
    // Clearing and filling the rail can change its current row, and onRailSelection would then
    // scroll while the lists are half built.
    m_pageSyncSuppressed = true;
    m_rail->clear();
    for (int i = 0; i < m_pageBitmaps.size(); ++i) {
        auto* frame = new QFrame(m_pagesPanel);
        frame->setObjectName(QStringLiteral("PreviewPage%1").arg(i + 1));
        StyleClasses::add(frame, QStringLiteral("previewPage"));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        auto* image = new PreviewPageImage(frame);
        // The frame's size is the zoom's; the raster's own size must not widen the panel.
        image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        image->setPixmap(m_pageBitmaps.at(i));
        frameLayout->addWidget(image);
        m_pagesLayout->addWidget(frame, 0, Qt::AlignHCenter);
        m_pageViews << frame;
        m_pageImages << image;

        const QSizeF size = pageSize(i);
        auto* entry = new QWidget;
        auto* entryLayout = new QVBoxLayout(entry);
        entryLayout->setContentsMargins(4, 6, 4, 6);
        entryLayout->setSpacing(4);
        auto* thumb = new QLabel(entry);
        thumb->setObjectName(QStringLiteral("RailThumbnail"));
        thumb->setPixmap(railPicture(m_pageBitmaps.at(i), size));
        thumb->setAlignment(Qt::AlignCenter);
        thumb->setStyleSheet(QStringLiteral("border: 1px solid #33000000; background: #FFFFFF;"));
        auto* caption = new QLabel(pageCaption(i), entry);
        caption->setObjectName(QStringLiteral("RailCaption"));
        caption->setAlignment(Qt::AlignCenter);
        QFont font = caption->font();
        font.setPixelSize(11);
        caption->setFont(font);
        entryLayout->addWidget(thumb, 0, Qt::AlignHCenter);
        entryLayout->addWidget(caption, 0, Qt::AlignHCenter);
        auto* item = new QListWidgetItem(m_rail);
        // A list row does not take its height from the widget set on it; without this hint the
        // entry would be squeezed into the height of a text line.
        item->setSizeHint(entry->sizeHint());
        m_rail->setItemWidget(item, entry);
        m_thumbnails << thumb;
    }
    m_pageSyncSuppressed = false;
    m_railHost->setVisible(m_pageBitmaps.size() >= 2);
    // Must be set before applyZoom, which measures the current page when fitting a whole page and
    // also posts a scroll to it.
    m_currentPage = 0;
    applyZoom();
    updatePageControls();
    m_scroller->verticalScrollBar()->setValue(0);
}

// ---- zoom ----

int PrintPreviewWindow::viewportWidth() const {
    // Falls back to the scroll area's own width when the viewport has none, so the fit is not
    // calculated with zero.
    const int width = m_scroller->viewport()->width();
    return width > 0 ? width : m_scroller->width();
}

int PrintPreviewWindow::viewportHeight() const {
    const int height = m_scroller->viewport()->height();
    return height > 0 ? height : m_scroller->height();
}

// Every zoom change ends here: a fit mode works out m_zoom anew, Custom keeps it, and then the
// frames are resized, the controls updated, and a scroll and a re-render arranged. The old rasters
// are shown stretched until the new ones arrive.
void PrintPreviewWindow::applyZoom() {
    if (m_zoomMode == ZoomMode::FitWidth) {
        double widest = 0;
        // The widest page decides, so that the narrower ones fit as well and the zoom does not
        // change from page to page.
        for (const QSizeF& size : std::as_const(m_pageSizes))
            widest = std::max(widest, size.width());
        m_zoom = m_pageSizes.isEmpty()
                     ? 1.0
                     : PrintPreviewZoom::fitWidth(viewportWidth(), widest, 2.0 * panelMargin);
    } else if (m_zoomMode == ZoomMode::FitPage) {
        // Fits the current page alone. In a document with pages of different sizes the zoom
        // therefore depends on the page chosen, which is why onRailSelection comes back here.
        m_zoom = m_pageSizes.isEmpty()
                     ? 1.0
                     : PrintPreviewZoom::fitPage(viewportWidth(), viewportHeight(), pageSize(m_currentPage),
                                                 2.0 * panelMargin, 2.0 * panelMargin);
    }
    // A factor of zero, below zero or not finite would make useless frame sizes, and stepping on
    // from it would not recover.
    if (!std::isfinite(m_zoom) || m_zoom <= 0)
        m_zoom = 1.0;
    for (int i = 0; i < m_pageViews.size(); ++i) {
        const QSizeF size = pageSize(i);
        // At a zoom of 1.25 a page of 794 x 1123 gives 992.5 x 1403.75, and so a frame of 992 x
        // 1404.
        m_pageViews.at(i)->setFixedSize(roundHalfEven(size.width() * m_zoom),
                                        roundHalfEven(size.height() * m_zoom));
    }
    updateZoomControls();
    // One scroll after layout, however many zoom changes came before it.
    if (!m_pageViews.isEmpty() && !m_scrollPosted) {
        // The frames' new positions are known only after the layout has run, so the scroll waits
        // for the event loop. It reads m_currentPage when it runs, so a page chosen in the
        // meantime is the one scrolled to.
        m_scrollPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_scrollPosted = false;
            scrollToPage(m_currentPage);
        });
    }
    scheduleRerender();
}

// The mode has to change first: in a fit mode applyZoom would overwrite the value set here.
void PrintPreviewWindow::setZoom(double zoom) {
    m_zoomMode = ZoomMode::Custom;
    m_zoom = PrintPreviewZoom::clamp(zoom);
    applyZoom();
}

// Starts from the zoom in force, also when a fit mode produced it; setZoom then leaves that mode.
void PrintPreviewWindow::stepZoom(bool in) {
    setZoom(PrintPreviewZoom::step(m_zoom, in));
}

void PrintPreviewWindow::fitWidth() {
    m_zoomMode = ZoomMode::FitWidth;
    applyZoom();
}

void PrintPreviewWindow::fitPage() {
    m_zoomMode = ZoomMode::FitPage;
    applyZoom();
}

void PrintPreviewWindow::actualSize() {
    setZoom(1.0);
}

void PrintPreviewWindow::updateZoomControls() {
    m_zoomBoxSuppressed = true;
    m_fitWidthButton->setChecked(m_zoomMode == ZoomMode::FitWidth);
    m_fitPageButton->setChecked(m_zoomMode == ZoomMode::FitPage);
    // In a fit mode no entry is selected, even if the value happens to equal a level; the box then
    // just shows the percentage.
    int match = -1;
    if (m_zoomMode == ZoomMode::Custom)
        for (int i = 0; i < m_zoomCombo->count(); ++i)
            if (std::abs(m_zoomCombo->itemData(i).toDouble() - m_zoom) < 0.001)
                match = i;
    m_zoomCombo->setCurrentIndex(match);
    // Has to follow setCurrentIndex, which writes the edit text itself and clears it for -1.
    m_zoomCombo->setEditText(zoomText(m_zoom));
    m_zoomBoxSuppressed = false;
}

// Waits for a pause of 250 ms: a new call starts the wait over, so a run of zoom steps ends in one
// drawing.
void PrintPreviewWindow::scheduleRerender() {
    if (m_pageBitmaps.isEmpty())
        return;
    // There are two reasons to draw: the scale wanted has moved away from the last one, or a page
    // scrolled into sight still has a raster of an older scale.
    if (std::abs(desiredRenderScale(pageCount()) - m_renderScale) < 0.01 &&
        stalePagesInSight(m_renderScale).isEmpty())
        return;
    if (!m_rerenderTimer) {
        m_rerenderTimer = new QTimer(this);
        m_rerenderTimer->setSingleShot(true);
        m_rerenderTimer->setInterval(250);
        connect(m_rerenderTimer, &QTimer::timeout, this, [this] { rerenderTick(); });
    }
    m_rerenderTimer->stop();
    m_rerenderTimer->start();
}

// Only the pages in sight are drawn at the new scale; the others keep their rasters, shown scaled, until
// they are scrolled to. Each one drawn costs a whole raster at the scale, several times the others' share.
QCoro::Task<void> PrintPreviewWindow::rerenderTick() {
    m_rerenderTimer->stop();
    // A render is still running, so the tick is put off by another interval and not lost.
    if (m_rendering) {
        m_rerenderTimer->start();
        co_return;
    }
    // Worked out now and not when the timer was started, since zoom and scroll position may have
    // changed since.
    const double desired = desiredRenderScale(pageCount());
    const QList<int> stale = stalePagesInSight(desired);
    if (stale.isEmpty()) {
        // The pages in sight are sharp enough already. Recording the scale keeps scheduleRerender
        // quiet until a page with an older raster comes into sight.
        m_renderScale = desired;
        co_return;
    }
    QPointer<PrintPreviewWindow> self(this);
    m_rendering = true;
    try {
        // The input of the last full render: no new input, no server call.
        QList<QImage> pages = co_await renderDocumentPagesAsync(desired, stale);
        if (!self)
            co_return;
        QList<QSize> sizes;
        // Read after the drawing, so the sizes are those of the frames as they are now, in device
        // pixels. If the zoom changes again during the smoothing, PreviewPageImage sees the
        // difference and scales by itself.
        for (int page : stale)
            sizes << (page < m_pageImages.size() ? m_pageImages.at(page)->size() * devicePixelRatioF()
                                                 : QSize());
        QList<QImage> shown = co_await shownOnWorker(pages, sizes);
        if (!self)
            co_return;
        swapPages(std::move(pages), std::move(shown), stale, desired);
        m_renderScale = desired;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The former rasters and m_renderScale are left as they were, so the pages stay readable,
        // if less sharp, and a later zoom or scroll can try again.
        setStatus(failureText("NvString.Print.Preview.RenderFailed", error));
    }
    m_rendering = false;
    emit renderFinished();
}

// ---- pages ----

void PrintPreviewWindow::scrollToPage(int index) {
    // Callers rely on this test: they pass the current page plus or minus one, or pageCount() - 1,
    // which is -1 without pages.
    if (index < 0 || index >= m_pageViews.size())
        return;
    m_currentPage = index;
    const int top = m_pageViews.at(index)->y();
    // Setting the scroll bar calls onScrolled at once, which might pick another page, for example
    // when the last page is too short to reach the top. The flag is taken back in the next turn of
    // the event loop.
    m_pageSyncSuppressed = true;
    // The sum comes to top - 12, which leaves 12 pixels of background above the page. At 100 % the
    // second page starts at 24 + 1123 + 20 = 1167, and the bar goes to 1155.
    m_scroller->verticalScrollBar()->setValue(std::max(0, top + panelMargin - 12 - panelMargin));
    QPointer<PrintPreviewWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_pageSyncSuppressed = false;
    });
    updatePageControls();
}

void PrintPreviewWindow::onScrolled() {
    // Done before the suppression test, because a scroll made by scrollToPage can also bring pages
    // with old rasters into sight.
    scheduleRerender();
    if (m_pageSyncSuppressed || m_pageViews.isEmpty())
        return;
    const int offset = m_scroller->verticalScrollBar()->value();
    // The current page is the last one whose top lies in the upper third of the viewport or above
    // it. With a viewport 600 high, a page starting at 1167 becomes current once the offset
    // reaches 967.
    const int limit = offset + viewportHeight() / 3;
    int page = 0;
    for (int i = 0; i < m_pageViews.size(); ++i)
        if (m_pageViews.at(i)->y() <= limit)
            page = i;
    if (page != m_currentPage) {
        // Set directly and not through scrollToPage, which would pull the view to the page's top
        // while the user is scrolling.
        m_currentPage = page;
        updatePageControls();
    }
}

// Brings the label, the arrows and the rail into line with m_currentPage. Without pages the label
// is empty and both arrows are off.
void PrintPreviewWindow::updatePageControls() {
    const int count = static_cast<int>(m_pageViews.size());
    m_pageLabel->setText(count > 0
                             ? LocalizationService::format(QStringLiteral("NvString.Print.Preview.PageOf"),
                                                           m_currentPage + 1, count)
                             : QString());
    m_prevButton->setEnabled(m_currentPage > 0 && count > 0);
    m_nextButton->setEnabled(m_currentPage < count - 1);
    if (count > 0 && m_rail->currentRow() != m_currentPage) {
        // setCurrentRow reports the change to onRailSelection, which would scroll to the page's
        // top; the flag keeps the rail following without steering.
        m_pageSyncSuppressed = true;
        m_rail->setCurrentRow(m_currentPage);
        if (QListWidgetItem* item = m_rail->item(m_currentPage))
            m_rail->scrollToItem(item);
        QPointer<PrintPreviewWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->m_pageSyncSuppressed = false;
        });
    }
}

void PrintPreviewWindow::onRailSelection(int row) {
    if (m_pageSyncSuppressed || row < 0 || row >= m_pageViews.size())
        return;
    // When fitting a whole page, going from 794 x 1123 to 1123 x 794 needs another zoom. applyZoom
    // posts the scroll to the new page itself, hence the return.
    if (m_zoomMode == ZoomMode::FitPage && pageSize(row) != pageSize(m_currentPage)) {
        m_currentPage = row;
        applyZoom();
        return;
    }
    scrollToPage(row);
}

// Has no effect before the first show. Afterwards it renders in full, because the sheet list is
// part of the input and cannot be changed by a re-render.
void PrintPreviewWindow::setIncludeSripatiSheet(bool include) {
    if (!m_loaded)
        return;
    m_includeSripatiSheet = include;
    // toggled is connected to this method, so changing the box from here with signals on would
    // start a second render.
    m_sripatiCheck->blockSignals(true);
    m_sripatiCheck->setChecked(include);
    m_sripatiCheck->blockSignals(false);
    renderPagesAsync();
}

// ---- input ----

bool PrintPreviewWindow::handleKey(QKeyEvent* event) {
    // Returns true when the key was used; keyPressEvent and eventFilter both depend on that
    // answer. On macOS Qt reports Command as Control and the Control key as Meta, so either one
    // counts here.
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (ctrl)
            return false;
        scrollToPage(m_currentPage - 1);
        return true;
    case Qt::Key_PageDown:
        if (ctrl)
            return false;
        scrollToPage(m_currentPage + 1);
        return true;
    case Qt::Key_Home:
        if (!ctrl)
            return false;
        scrollToPage(0);
        return true;
    case Qt::Key_End:
        if (!ctrl)
            return false;
        scrollToPage(pageCount() - 1);
        return true;
    case Qt::Key_0:
        if (!ctrl)
            return false;
        actualSize();
        return true;
    case Qt::Key_1:
        if (!ctrl)
            return false;
        fitWidth();
        return true;
    case Qt::Key_2:
        if (!ctrl)
            return false;
        fitPage();
        return true;
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so Ctrl and that key zoom in without
    // Shift.
    case Qt::Key_Equal:
        if (!ctrl)
            return false;
        stepZoom(true);
        return true;
    case Qt::Key_Minus:
        if (!ctrl)
            return false;
        stepZoom(false);
        return true;
    default:
        return false;
    }
}

void PrintPreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) {
        event->accept();
        return;
    }
    // Keys this window does not use are not passed on to scroll the pages.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home ||
        event->key() == Qt::Key_End) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true keeps an event from the watched object. What is not used here goes on to the base
// class, so a plain wheel still scrolls the pages.
bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched == m_scroller->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
            // A purely sideways wheel has a vertical delta of 0: it changes no zoom, but with the
            // modifier held it is swallowed all the same.
            const int delta = wheel->angleDelta().y();
            if (delta != 0)
                setZoom(PrintPreviewZoom::wheel(m_zoom, delta > 0));
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && watched == m_scroller) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key))
            return true;
        // Home without Ctrl, for example, is not a command here, yet the scroll area would act on
        // it, so it ends at this point as it does in keyPressEvent.
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Home ||
            key->key() == Qt::Key_End)
            return true;
    } else if (event->type() == QEvent::Resize && watched == m_scroller->viewport()) {
        // Refitting changes the frame sizes and perhaps the scroll bars, so it waits until the
        // resize has been dealt with. The mode is tested again because a zoom may have been chosen
        // by then.
        if (!m_pageViews.isEmpty() && m_zoomMode != ZoomMode::Custom)
            QTimer::singleShot(0, this, [this] {
                if (m_zoomMode != ZoomMode::Custom)
                    applyZoom();
            });
    }
    return QDialog::eventFilter(watched, event);
}

// ---- output ----

QCoro::Task<bool> PrintPreviewWindow::writePdfAsync(QString path) {
    // Callers tell three outcomes apart: true for a written file, false when there is nothing to
    // write, and an exception when the writing failed.
    if (m_type == PrintDocumentType::Marriage) {
        auto* marriage = qobject_cast<MarriageWorkspaceViewModel*>(m_viewModel.data());
        if (!marriage)
            co_return false;
        // A workspace without a kuta result makes no page: nothing is written, and nothing is said saved.
        const QByteArray pdf = MarriagePrintDocument::renderPdf(*marriage);
        if (pdf.isEmpty())
            co_return false;
        if (const std::optional<QString> error = AtomicFile::writeBytes(path, pdf, AtomicFile::Options{}))
            throw std::runtime_error(error->toStdString());
        co_return true;
    }
    QPointer<PrintPreviewWindow> self(this);
    // The preview's input is used again, so the file holds the data that were shown. It is built
    // here only when the preview has none.
    if (!m_input) {
        std::optional<PrintDocumentInput> input = co_await buildInput();
        if (!self)
            co_return false;
        m_input = std::move(input);
    }
    if (!m_input)
        co_return false;
    // The controls are captured on the UI thread before the worker starts, as they look at this
    // moment, which may differ from the preview.
    const std::optional<QImage> natal = PrintChartImages::captureControl(m_chart1.data());
    const std::optional<QImage> navamsa = PrintChartImages::captureControl(m_chart2.data());
    const std::optional<QImage> third = PrintChartImages::captureControl(m_chart3.data());
    co_return co_await exportOnWorker(path, *m_input, firstChartPicture(natal, third), navamsa);
}

QCoro::Task<void> PrintPreviewWindow::exportPdfClick() {
    if (!window())
        co_return;
    const std::optional<QString> path =
        FileDialogs::instance().saveFile(this, L("NvString.Menu.ExportPdf"), suggestedFileName(),
                                         {L("NvString.Dialog.Filter.Pdf")}, QStringLiteral("pdf"));
    // A cancelled dialog leaves the status and the buttons untouched, since neither has been
    // changed yet.
    if (!path || path->isEmpty())
        co_return;
    QPointer<PrintPreviewWindow> self(this);
    setStatus(L("NvString.Print.Preview.Exporting"));
    setBusy(true);
    try {
        const bool written = co_await writePdfAsync(QFileInfo(*path).absoluteFilePath());
        if (!self)
            co_return;
        // A false result is no failure: it means the document had no data, and the status says so
        // instead of naming a file.
        setStatus(written ? LocalizationService::format(QStringLiteral("NvString.Print.Preview.Exported"),
                                                        QFileInfo(*path).fileName())
                          : L("NvString.Print.Preview.NoData"));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setStatus(failureText("NvString.Print.Preview.ExportFailed", error));
    }
    setBusy(false);
}

// Sends nothing to a printer itself: it writes the PDF into the print folder and opens it in the
// desktop's application, where the printing is done.
QCoro::Task<void> PrintPreviewWindow::printClick() {
    QPointer<PrintPreviewWindow> self(this);
    setStatus(L("NvString.Print.Preview.PreparingPrint"));
    setBusy(true);
    try {
        const QString folder =
            m_printRoot.isEmpty() ? PrintFolder::ensure() : PrintFolder::ensure(m_printRoot);
        // The document is made in a private scratch folder, then placed whole under its name.
        QTemporaryDir scratch(folder + QStringLiteral("/.partial-XXXXXX"));
        // The scratch folder is a local of the coroutine, so it is deleted with its contents on
        // each way out, also when the window has gone.
        if (!scratch.isValid())
            throw std::runtime_error(QStringLiteral("Cannot write into %1").arg(folder).toStdString());
        const QString scratchPath = scratch.filePath(QStringLiteral("document.pdf"));
        const bool written = co_await writePdfAsync(scratchPath);
        if (!self)
            co_return;
        if (written) {
            QFile file(scratchPath);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(file.errorString().toStdString());
            // The path returned by writeFile is the one opened and named in messages, not one put
            // together again from the folder and the suggested name.
            const QString path = PrintFolder::writeFile(folder, suggestedFileName(), file.readAll());
            // If no application takes the file, it still lies in the print folder, and the message
            // names its path.
            if (!Launcher::instance().openUrl(QUrl::fromLocalFile(path)))
                throw std::runtime_error(QStringLiteral("No application opened %1").arg(path).toStdString());
            setStatus(L("NvString.Print.Preview.OpenedForPrint"));
        } else {
            setStatus(L("NvString.Print.Preview.NoData"));
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setStatus(failureText("NvString.Print.Preview.PrintFailed", error));
    }
    setBusy(false);
}

} // namespace nv::ui
