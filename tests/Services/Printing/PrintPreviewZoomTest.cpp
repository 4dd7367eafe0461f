/*
 * Checks pure arithmetic, mostly as tables of input and expected value, with no window or page
 * drawn. The render scale follows zoom, screen scaling and page count, while steps, wheel and fits
 * yield a zoom. The expected numbers share one relation: a raster at scale 1 has 150 pixels to the
 * inch and zoom 1 shows 96.
 */
#include "NvTest.h"

#include "Services/Printing/PrintPreviewZoom.h"

// The preview's zoom arithmetic: the render scale of its rasters, the zoom steps and fits.

using namespace nv;

namespace {

class PrintPreviewZoomTest : public QObject {
    Q_OBJECT

private slots:
    void renderScale_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("scaling");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("scale");
        // A single page at this zoom gets 3.0, so here the page count is what brings the scale
        // down.
        QTest::newRow("ten pages at zoom 4 stay within the raster budget") << 4.0 << 1.0 << 10 << 1.5;
        QTest::newRow("one page at zoom 4 is capped at 3") << 4.0 << 1.0 << 1 << 3.0;
        QTest::newRow("zoom 1 is never below 1") << 1.0 << 1.0 << 2 << 1.0;
        // Zoom 1.6 needs 1.6 × 96 / 150 = 1.024, just over 1, so the next half step is taken.
        QTest::newRow("zoom 1.6 rounds up to the next half") << 1.6 << 1.0 << 2 << 1.5;
        QTest::newRow("a screen scaling of 2 doubles what is wanted") << 1.0 << 2.0 << 2 << 1.5;
        QTest::newRow("no scaling counts as 1") << 1.6 << 0.0 << 2 << 1.5;
        QTest::newRow("no pages counts as one") << 4.0 << 1.0 << 0 << 3.0;
    }
    void renderScale() {
        QFETCH(double, zoom);
        QFETCH(double, scaling);
        QFETCH(int, pages);
        QFETCH(double, scale);
        QCOMPARE(PrintPreviewZoom::desiredRenderScale(zoom, scaling, pages), scale);
    }

    void steps_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("in");
        QTest::addColumn<double>("next");
        // A zoom between levels moves to the neighbouring level, not by a fixed amount.
        QTest::newRow("in from 1.1") << 1.1 << true << 1.25;
        QTest::newRow("out from 1.1") << 1.1 << false << 1.0;
        QTest::newRow("in from a level takes the next") << 1.0 << true << 1.25;
        QTest::newRow("in from 4 stays 4") << 4.0 << true << 4.0;
        QTest::newRow("out from 0.25 stays 0.25") << 0.25 << false << 0.25;
    }
    void steps() {
        QFETCH(double, zoom);
        QFETCH(bool, in);
        QFETCH(double, next);
        QCOMPARE(PrintPreviewZoom::step(zoom, in), next);
    }

    void wheelStaysWithinTheLimits() {
        QCOMPARE(PrintPreviewZoom::wheel(4.0, true), 4.0);
        QCOMPARE(PrintPreviewZoom::wheel(0.25, false), 0.25);
        // Compared with tolerance, as 1.1 has no exact binary form.
        QVERIFY(qFuzzyCompare(PrintPreviewZoom::wheel(1.0, true), 1.1));
        QVERIFY(qFuzzyCompare(PrintPreviewZoom::wheel(1.1, false), 1.0));
    }

    void fitsAndPageSizes() {
        // The panel's margins of 24 on both sides and 4 more: (viewport − 52) / widest page.
        QCOMPARE(PrintPreviewZoom::fitWidth(846, 794, 48), 1.0);
        // (449 − 52) / 794 = 397 / 794 = 0.5. The next two calls cover the upper limit of 4 and a
        // page width of zero, which gives 1 instead of a division by zero.
        QCOMPARE(PrintPreviewZoom::fitWidth(449, 794, 48), 0.5);
        QCOMPARE(PrintPreviewZoom::fitWidth(100000, 794, 48), 4.0);
        QCOMPARE(PrintPreviewZoom::fitWidth(800, 0, 48), 1.0);
        // The height decides: (1175 − 52) / 1123 = 1, while the width alone would allow about
        // 12.5.
        QCOMPARE(PrintPreviewZoom::fitPage(10000, 1175, QSizeF(794, 1123), 48, 48), 1.0);
        // A raster of w pixels at scale s is w × 96 / (s × 150) wide.
        QCOMPARE(PrintPreviewZoom::pageSizeAt100(QSizeF(1240, 1754), 1), QSizeF(793.6, 1122.56));
        // 2631 × 96 / 225 = 1122.56, so a landscape sheet at scale 1.5 has the portrait page's
        // sides exchanged.
        QCOMPARE(PrintPreviewZoom::pageSizeAt100(QSizeF(2631, 1860), 1.5), QSizeF(1122.56, 793.6));
    }
};

} // namespace

NV_TEST_CLASS(PrintPreviewZoomTest)
#include "PrintPreviewZoomTest.moc"
