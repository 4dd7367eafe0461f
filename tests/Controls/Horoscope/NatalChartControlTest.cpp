#include "NvTest.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {
QList<NatalChartHouse> ariesHouses() {
    QList<NatalChartHouse> houses;
    for (int h = 1; h <= 12; ++h) {
        NatalChartHouse house;
        house.houseNumber = h;
        house.signNumber = h;
        houses.append(house);
    }
    houses[0].bodies = QStringList{"Ma"};
    houses[6].bodies = QStringList{"Ju"};
    return houses;
}

// Lays the control out and draws it once, so its regions exist.
void show(NatalChartControl& control, QSize size) {
    control.resize(size);
    control.grab();
}

QPointF unitPoint(const NatalChartControl& control, QPointF unit) {
    const QRectF square = RasiChartPainter::chartSquare(QRectF(control.rect()), control.drawing());
    return {square.left() + unit.x() * square.width(), square.top() + unit.y() * square.height()};
}
// The pointer moving over the control (the control tracks the pointer without a pressed button).
void moveTo(NatalChartControl& control, QPointF at) {
    QMouseEvent event(QEvent::MouseMove, at, control.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&control, &event);
}
} // namespace

class NatalChartControlTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void clickOnAHouseExecutesTheCommand() {
        NatalChartControl control;
        control.setHouses(ariesHouses());
        control.setFirstSignNumber(1);
        QList<int> clicked;
        Command command([&](const QVariant& p) { clicked.append(p.toInt()); });
        control.setHouseClickedCommand(&command);
        int events = 0;
        connect(&control, &NatalChartControl::houseClicked, this, [&](int sign, int house) {
            ++events;
            QCOMPARE(sign, house);
        });
        show(control, {500, 300});
        QCOMPARE(control.houseRegions().size(), 12);

        // Upper triangle of the top left cell: position 2, house 2.
        QTest::mouseClick(&control, Qt::LeftButton, {}, unitPoint(control, {0.2, 0.05}).toPoint());
        QCOMPARE(clicked, QList<int>{2});
        // The margin beside the square and the centre cell are no house.
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 150));
        QTest::mouseClick(&control, Qt::LeftButton, {}, unitPoint(control, {0.5, 0.5}).toPoint());
        QCOMPARE(clicked, QList<int>{2});
        QCOMPARE(events, 1);
    }

    void hoverReportsOncePerSign() {
        NatalChartControl control;
        control.setHouses(ariesHouses());
        QStringList reports;
        Command hover([&](const QVariant& p) { reports.append(p.toString()); });
        control.setHoverChangedCommand(&hover);
        show(control, {400, 400});

        moveTo(control, unitPoint(control, {0.45, 0.1}));
        moveTo(control, unitPoint(control, {0.55, 0.2})); // same house
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.first().startsWith(QStringLiteral("Sign: Aries (Lord: Mars) | House: 1 | ")));
        QCOMPARE(control.hoveredSignNumber(), 1);
        moveTo(control, unitPoint(control, {0.5, 0.5})); // centre cell
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.last(), QString());
        QCOMPARE(control.hoveredSignNumber(), std::nullopt);
    }

    void layout_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ascendant");
        QTest::addColumn<QRectF>("square");
        // 500 x 300: title size 13 takes 23 rows; the square is centred across.
        QTest::newRow("sun with a title") << 0 << "Rasi"
                                          << "" << QRectF(111.5, 23, 277, 277);
        QTest::newRow("sun without a title") << 0 << ""
                                             << "" << QRectF(100, 0, 300, 300);
        // Bringu shows the "Lagna" title and gives caption size + 10 to its caption.
        QTest::newRow("bringu with a caption") << 3 << ""
                                               << "Cancer" << QRectF(122.5, 23, 255, 255);
    }
    void layout() {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, ascendant);
        QFETCH(QRectF, square);
        NatalChartControl control;
        control.setChartStyle(static_cast<NatalChartStyle>(style));
        control.setTitle(title);
        control.setAscendantName(ascendant);
        QCOMPARE(RasiChartPainter::chartSquare(QRectF(0, 0, 500, 300), control.drawing()), square);
    }

    void everyHouseLabelStaysInItsBox_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("size");
        for (const auto& [style, name] : {std::pair{0, "sun irregular"}, std::pair{1, "sun regular"},
                                          std::pair{2, "guru"}, std::pair{3, "bringu"}}) {
            QTest::addRow("%s 500x500", name) << style << QSize(500, 500);
            QTest::addRow("%s 500x300", name) << style << QSize(500, 300);
        }
    }
    void everyHouseLabelStaysInItsBox() {
        // Only the number labels are red: any box without red ink lost its label to a neighbour.
        QFETCH(int, style);
        QFETCH(QSize, size);
        RasiChartDrawing d;
        d.style = static_cast<NatalChartStyle>(style);
        d.houses = ariesHouses();
        for (NatalChartHouse& house : d.houses)
            house.bodies.reset();
        d.dimInk = QColor(Qt::red);
        d.ink = d.line = QColor(Qt::blue);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QList<HouseRegion> regions;
        {
            QPainter painter(&image);
            regions = RasiChartPainter::paint(painter, QRectF(image.rect()), d);
        }
        QCOMPARE(regions.size(), 12);
        for (const HouseRegion& region : regions) {
            const QPolygonF inside = RasiChartGeometry::inset(region.polygon, 1.5);
            bool found = false;
            for (int y = 0; y < image.height() && !found; ++y)
                for (int x = 0; x < image.width() && !found; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    found = c.red() > 150 && c.green() < 120 && c.blue() < 120 &&
                            RasiChartGeometry::contains(inside, QPointF(x + 0.5, y + 0.5));
                }
            QVERIFY2(found,
                     qPrintable(QStringLiteral("no label in the box of sign %1").arg(region.signNumber)));
        }
    }

    void chartTypeNameFallbacks() {
        NatalChartControl control;
        control.setChartStyle(NatalChartStyle::Bringu);
        control.setTitle(QStringLiteral("Mine"));
        QCOMPARE(control.drawing().title, QStringLiteral("Lagna"));
        control.setChartTypeName(QString());
        QCOMPARE(control.drawing().title, QStringLiteral("Mine"));
        control.setChartTypeName(std::nullopt);
        QCOMPARE(control.drawing().chartType, QStringLiteral("Rashi"));
        control.clearChartTypeName();
        QCOMPARE(control.drawing().chartType, QStringLiteral("Lagna"));
    }
};

NV_TEST_CLASS(NatalChartControlTest)
#include "NatalChartControlTest.moc"
