/*
 * Checks the images made for printed charts: the model handed to the renderer, bitmap scaling,
 * image sizes, widget capture and independence from the theme. The table-driven tests take their
 * rows from the matching _data method. Small hand-made houses and one fixed chart serve as input,
 * and the KP chart comes from shared samples. Where finished art is compared, played() first turns
 * it into pixels, so art recorded as a picture and art kept as a bitmap go through the same check.
 */
#include "KpSamples.h"
#include "NvTest.h"

#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Printing/HoroscopePrintDocument.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "Views/Printing/PrintChartImages.h"

#include <QApplication>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {

NatalChartHouse box(int sign, std::optional<int> house) {
    NatalChartHouse h;
    h.signNumber = sign;
    h.houseNumber = house;
    return h;
}

// The ascendant of 130.5 degrees lies between 120 and 150, which is sign 5, so the two ascendant
// fields agree. Keep them in step when changing either.
ChartDto sampleChart() {
    ChartDto chart;
    chart.ascendantSign = 5;
    chart.ascendantLongitude = 130.5;
    QList<PlanetPositionDto> planets;
    const char* names[] = {"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke"};
    for (int i = 0; i < 9; ++i) {
        PlanetPositionDto p;
        p.name = QLatin1String(names[i]);
        // Runs from 20 to 320 degrees in steps of 37.5. All nine stay below 360, so the sign needs
        // no wrapping: the second planet is at 57.5, and 57.5 / 30 truncates to 1, giving sign 2.
        p.longitude = 20.0 + 37.5 * i;
        p.signNumber = static_cast<int>(p.longitude / 30.0) + 1;
        planets.append(p);
    }
    chart.planets = planets;
    return chart;
}

// Draws the art at twice its logical size through the same drawArt call for each kind of art,
// which makes two results comparable pixel by pixel.
QImage played(const PrintArt& art) {
    const QRectF bounds = art.bounds();
    QImage image((bounds.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, areas the art leaves open could
    // differ between two runs.
    image.fill(Qt::white);
    QPainter painter(&image);
    HoroscopePrintDocument::drawArt(painter, art, 0, 0, image.width(), image.height());
    return image;
}

using Maker = std::function<PrintArt()>;

} // namespace

// Lets a test data column carry a function. The macro specialises a Qt template and so has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Maker)

/// The print chart images: renderer parameters, the sizes of the control images, the preview's bitmap
/// helpers, and colours that never follow the theme.
class PrintChartImagesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark")); }

    // The start sign is the sign of the box holding house 1. When no box has that number,
    // including boxes with no number at all, it falls back to 1.
    void firstHouseSign_data() {
        QTest::addColumn<QList<NatalChartHouse>>("houses");
        QTest::addColumn<int>("expected");
        QTest::newRow("house 1 in Leo") << QList<NatalChartHouse>{box(4, 12), box(5, 1), box(6, 2)} << 5;
        QTest::newRow("no house 1 draws Aries first") << QList<NatalChartHouse>{box(4, 12), box(6, 2)} << 1;
        QTest::newRow("houses without numbers") << QList<NatalChartHouse>{box(7, std::nullopt)} << 1;
    }

    void firstHouseSign() {
        QFETCH(QList<NatalChartHouse>, houses);
        QFETCH(int, expected);
        QCOMPARE(PrintChartImages::chartModel(houses, NatalChartStyle::Guru, std::nullopt, 10, std::nullopt)
                     .firstSignNumber,
                 expected);
        // An explicit start sign, the last argument, wins over the houses: 9 comes back even for
        // the row whose house 1 is in sign 5.
        QCOMPARE(
            PrintChartImages::chartModel(houses, NatalChartStyle::Guru, std::nullopt, 10, 9).firstSignNumber,
            9);
    }

    // The sign name wraps at a full circle: 365 becomes 5 degrees and so sign 1, while 359.99 / 30
    // is just under 12 and stays in sign 12. 130.5 / 30 is 4.35, giving sign 5.
    void ascendantTexts_data() {
        QTest::addColumn<double>("ascendant");
        QTest::addColumn<int>("sign");
        QTest::newRow("365 names Aries") << 365.0 << 1;
        QTest::newRow("360 names Aries") << 360.0 << 1;
        QTest::newRow("359.99 names Pisces") << 359.99 << 12;
        QTest::newRow("130.5 names Leo") << 130.5 << 5;
    }

    void ascendantTexts() {
        QFETCH(double, ascendant);
        QFETCH(int, sign);
        const ChartRenderingModel model = PrintChartImages::chartModel(
            {box(1, 1)}, NatalChartStyle::SunIrregular, QStringLiteral("D-9"), ascendant, std::nullopt);
        QCOMPARE(model.ascendantName, ChartMapper::getDefaultSignName(sign));
        // The degree text is expected from the same unwrapped value, so 365 is passed on as 365.
        QCOMPARE(model.ascendantSputa, CalculationBoundary::formatDegree(ascendant));
        QCOMPARE(model.chartTypeName, QStringLiteral("D-9"));
        QCOMPARE(model.backgroundColor, QStringLiteral("#FFFFFF"));
        QCOMPARE(model.foregroundColor, QStringLiteral("#000000"));
        QVERIFY(model.showHouseNumbers);
    }

    // Each quarter of the source has its own colour. Going from 300 x 200 to 600 x 600 doubles the
    // width and triples the height, so a scaler that kept the proportions would leave bars where
    // the corner colours are expected.
    void scaleBitmapStretchesWithoutBars() {
        QImage source(300, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&source);
        painter.fillRect(0, 0, 150, 100, Qt::red);
        painter.fillRect(150, 0, 150, 100, Qt::green);
        painter.fillRect(0, 100, 150, 100, Qt::blue);
        painter.fillRect(150, 100, 150, 100, Qt::yellow);
        // The painter has to let go of the image before it is read or scaled.
        painter.end();

        const std::optional<QImage> scaled = PrintChartImages::scaleBitmapStatic(source, 600, 600);
        QVERIFY(scaled);
        QCOMPARE(scaled->size(), QSize(600, 600));
        QCOMPARE(scaled->pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(scaled->pixelColor(599, 0), QColor(Qt::green));
        QCOMPARE(scaled->pixelColor(0, 599), QColor(Qt::blue));
        QCOMPARE(scaled->pixelColor(599, 599), QColor(Qt::yellow));
        QCOMPARE(source.size(), QSize(300, 200));

        // A zero or negative target size, or no source at all, gives an empty result and no image.
        QVERIFY(!PrintChartImages::scaleBitmapStatic(source, 0, 600));
        QVERIFY(!PrintChartImages::scaleBitmapStatic(source, 600, -1));
        QVERIFY(!PrintChartImages::scaleBitmapStatic(std::nullopt, 600, 600));
    }

    void controlImageSizes() {
        // The height is four fifths of the width in whole units: 999 x 0.8 is 799.2 and comes out
        // as 799.
        const KpChartDto kp = *test::kpResult(KpChartKind::Natal).chart;
        QCOMPARE(PrintChartImages::renderKpChartForPrint(kp, QStringLiteral("Taurus"), 999).bounds().size(),
                 QSizeF(999, 799));
        const PrintArt kpArt = PrintChartImages::renderKpChartForPrint(kp, QStringLiteral("Taurus"), 1000);
        QCOMPARE(kpArt.bounds().size(), QSizeF(1000, 800));
        QVERIFY(kpArt.bitmap()); // kept as the raster, never recorded into a picture
        // The raster holds two pixels per logical unit in each direction, while bounds() keeps the
        // logical size.
        QCOMPARE(kpArt.bitmap()->size(), QSize(2000, 1600));
        const PrintArt sudarshana = PrintChartImages::renderSudarshanaForPrint(sampleChart());
        QCOMPARE(sudarshana.bounds().size(), QSizeF(900, 900));
        QVERIFY(sudarshana.bitmap());
        QCOMPARE(sudarshana.bitmap()->size(), QSize(1800, 1800));
        auto* chakra = new SudarshanaChakraControl;
        chakra->setChartData(sampleChart());
        const QImage raster = PrintChartImages::rasterControl(chakra, 900, 900);
        QCOMPARE(raster.size(), QSize(1800, 1800));
        QCOMPARE(raster.pixelColor(2, 2), QColor(Qt::white)); // the frame, not the theme's window colour
    }

    void captureControlNeedsALaidOutControl() {
        QVERIFY(!PrintChartImages::captureControl(nullptr));
        // Constructed but not shown, so it has had no layout pass and gives no image.
        QWidget never;
        QVERIFY(!PrintChartImages::captureControl(&never));
        QWidget shown;
        // Lets show() lay the widget out without a window appearing on the screen.
        shown.setAttribute(Qt::WA_DontShowOnScreen);
        shown.resize(120, 80);
        shown.show();
        const std::optional<QImage> image = PrintChartImages::captureControl(&shown);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(120, 80));
    }

    // The rows hold functions and not finished art, because each image has to be made anew after
    // the theme has changed.
    void imagesIgnoreTheTheme_data() {
        QTest::addColumn<Maker>("make");
        QTest::newRow("chart picture") << Maker([] {
            return PrintChartImages::chartPicture({box(5, 1), box(6, 2)}, NatalChartStyle::SunIrregular,
                                                  QStringLiteral("D-9"), 130.5, std::nullopt, 300);
        });
        QTest::newRow("KP chart") << Maker([] {
            return PrintChartImages::renderKpChartForPrint(*test::kpResult(KpChartKind::Natal).chart,
                                                           QStringLiteral("Taurus"), 500);
        });
        QTest::newRow("Sudarshana chakra")
            << Maker([] { return PrintChartImages::renderSudarshanaForPrint(sampleChart()); });
        QTest::newRow("Sripati chart") << Maker([] {
            const SripatiViewModel vm;
            return PrintChartImages::renderSripatiChartForPrint(vm);
        });
    }

    // Makes and plays the same art under the dark and then the light theme; a single pixel that
    // took its colour from the theme would make the two differ. The light theme stays on
    // afterwards, and cleanupTestCase puts the dark one back.
    void imagesIgnoreTheTheme() {
        QFETCH(Maker, make);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"));
        const QImage night = played(make());
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        const QImage day = played(make());
        QVERIFY(!night.isNull());
        QVERIFY(night == day);
    }
};

NV_TEST_CLASS(PrintChartImagesTest)
#include "PrintChartImagesTest.moc"
