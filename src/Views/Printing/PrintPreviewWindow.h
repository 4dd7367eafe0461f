#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Printing/PrintDocumentInput.h"
#include "Models/Printing/PrintDocumentType.h"
#include "Models/Printing/RenderChartBitmapFunc.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace nv::ui {

class PreviewPageImage;

/// Shows the pages of one drawn print document before it is exported or printed: the pages in a
/// scrolling column with a rail of thumbnails, zoom and page navigation. Export PDF writes where the user
/// chooses; Print writes the same PDF into the user's private print folder and opens it in the desktop's
/// viewer. Rasters and the PDF are made on workers from chart pictures captured on the UI thread.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { FitWidth = 0, FitPage = 1, Custom = 2 };

    using InputBuilder = std::function<QCoro::Task<std::optional<PrintDocumentInput>>(
        PrintDocumentType, QObject*, QList<int>, DateTime)>;
    using PageRenderer = std::function<QList<QImage>(const PrintDocumentInput&, const RenderChartBitmapFunc&,
                                                     const RenderChartBitmapFunc&, double)>;

    explicit PrintPreviewWindow(QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    /// The printed tab's view model, the kind, and the window's rasi, navamsa and third chart controls
    /// (each may be null).
    void initialize(QObject* viewModel, PrintDocumentType type, QWidget* natalChart, QWidget* navamsaChart,
                    QWidget* thirdChart);

    /// Seams: what builds the input (the print input builders by default), what draws the pages (the
    /// page drawer), the clock of suggested names, the folder Print writes below (the user's runtime or
    /// cache folder by default), and the screen scaling (the window's).
    void setInputBuilder(InputBuilder builder) { m_inputBuilder = std::move(builder); }
    void setPageRenderer(PageRenderer renderer) { m_pageRenderer = std::move(renderer); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setPrintRoot(QString root) { m_printRoot = std::move(root); }
    void setRenderScaling(double scaling) { m_renderScaling = scaling; }

    [[nodiscard]] PrintDocumentType documentType() const { return m_type; }
    [[nodiscard]] QObject* printViewModel() const { return m_viewModel; }
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] ZoomMode zoomMode() const { return m_zoomMode; }
    [[nodiscard]] double renderScale() const { return m_renderScale; }
    /// The scale each page's raster was drawn at: a re-render draws only the pages in sight, the others
    /// when they are scrolled to.
    [[nodiscard]] const QList<double>& pageRenderScales() const { return m_pageScales; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pageBitmaps.size()); }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] bool isRendering() const { return m_rendering; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString pageLabelText() const;
    [[nodiscard]] QList<QWidget*> pageViews() const { return m_pageViews; }
    [[nodiscard]] QStringList railCaptions() const;
    [[nodiscard]] bool isRailShown() const;
    [[nodiscard]] const QList<QSizeF>& pageSizes() const { return m_pageSizes; }
    [[nodiscard]] bool isRerenderPending() const;
    [[nodiscard]] QScrollArea* pageScroller() const { return m_scroller; }
    /// The booklet's sheets: 1 to 4, and 5 when the Sripati sheet is included.
    [[nodiscard]] QList<int> bookSheetList() const;

    [[nodiscard]] QString suggestedFileName() const;
    [[nodiscard]] double desiredRenderScale(int pages) const;

    /// The full render: a new input, new rasters, new views.
    QCoro::Task<void> renderPagesAsync();
    /// True when a file was written.
    QCoro::Task<bool> writePdfAsync(QString path);
    QCoro::Task<void> exportPdfClick();
    QCoro::Task<void> printClick();

    /// A zoom of the user's own (custom mode), within 0.25 … 4.
    void setZoom(double zoom);
    void stepZoom(bool in);
    void fitWidth();
    void fitPage();
    void actualSize();
    void scrollToPage(int index);
    void setIncludeSripatiSheet(bool include);

    /// The rasters of `pages` (every page when empty), in page order, drawn on a worker with the two chart
    /// pictures stretched to what each page asks. A booklet draws only the sheets asked for.
    static QCoro::Task<QList<QImage>> renderOnWorker(PageRenderer renderer, PrintDocumentInput input,
                                                     std::optional<QImage> firstChart,
                                                     std::optional<QImage> secondChart, double scale,
                                                     QList<int> pages = {});
    /// The document's PDF written at `path` on a worker, with the chart pictures as above.
    static QCoro::Task<bool> exportOnWorker(QString path, PrintDocumentInput input,
                                            std::optional<QImage> firstChart,
                                            std::optional<QImage> secondChart);

signals:
    /// A full render or a re-render finished, well or not.
    void renderFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QCoro::Task<QList<QImage>> renderDocumentPagesAsync(double scale, QList<int> pages = {});
    QCoro::Task<std::optional<PrintDocumentInput>> buildInput();
    void showPages(QList<QImage> pages, double scale);
    void swapPages(QList<QImage> pages, QList<QImage> shown, const QList<int>& indexes, double scale);
    /// The pages whose frames the scroller's viewport shows, at least the current one.
    [[nodiscard]] QList<int> pagesInSight() const;
    /// The pages in sight whose rasters are not drawn at `scale`.
    [[nodiscard]] QList<int> stalePagesInSight(double scale) const;
    void buildPageViews();
    void applyZoom();
    void updateZoomControls();
    void updatePageControls();
    void scheduleRerender();
    QCoro::Task<void> rerenderTick();
    void onScrolled();
    void onRailSelection(int row);
    bool handleKey(QKeyEvent* event);
    void setBusy(bool busy);
    void setStatus(const QString& text);
    [[nodiscard]] QString pageCaption(int index) const;
    [[nodiscard]] QSizeF pageSize(int index) const;
    [[nodiscard]] int viewportWidth() const;
    [[nodiscard]] int viewportHeight() const;
    [[nodiscard]] QDateTime now() const;
    /// The third chart for the Sripati and Sudarshana pages, the natal chart for the others.
    [[nodiscard]] std::optional<QImage> firstChartPicture(const std::optional<QImage>& natal,
                                                          const std::optional<QImage>& third) const;

    PrintDocumentType m_type = PrintDocumentType::Horoscope;
    QPointer<QObject> m_viewModel;
    QPointer<QWidget> m_chart1;
    QPointer<QWidget> m_chart2;
    QPointer<QWidget> m_chart3;
    bool m_includeSripatiSheet = false;
    std::optional<PrintDocumentInput> m_input;
    QList<QSizeF> m_pageSizes;
    QList<QPixmap> m_pageBitmaps;
    QList<double> m_pageScales;
    QList<QWidget*> m_pageViews;
    QList<PreviewPageImage*> m_pageImages;
    QList<QLabel*> m_thumbnails;
    double m_zoom = 1.0;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    double m_renderScale = 1.0;
    double m_renderScaling = 0;
    int m_currentPage = 0;
    bool m_rendering = false;
    bool m_loaded = false;
    bool m_pageSyncSuppressed = false;
    bool m_zoomBoxSuppressed = false;
    bool m_scrollPosted = false;
    QTimer* m_rerenderTimer = nullptr;

    InputBuilder m_inputBuilder;
    PageRenderer m_pageRenderer;
    std::function<QDateTime()> m_clock;
    QString m_printRoot;

    QPushButton* m_printButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomCombo = nullptr;
    QPushButton* m_fitWidthButton = nullptr;
    QPushButton* m_fitPageButton = nullptr;
    QCheckBox* m_sripatiCheck = nullptr;
    QWidget* m_railHost = nullptr;
    QListWidget* m_rail = nullptr;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_pagesPanel = nullptr;
    QVBoxLayout* m_pagesLayout = nullptr;
    QLabel* m_statusLabel = nullptr;
    QWidget* m_toolbar = nullptr;
};

} // namespace nv::ui
