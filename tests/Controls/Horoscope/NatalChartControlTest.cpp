#include "NvTest.h"

#include <QSignalSpy>

#include "Controls/Horoscope/ChartHoverText.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QVBoxLayout>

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

// Nine bodies over three houses, the fullest with six and two retrograde, and an exchange between them.
QList<NatalChartHouse> crowdedHouses() {
    QList<NatalChartHouse> houses = ariesHouses();
    houses[0].bodies = QStringList{"Su", "Mo", "(Ju)", "Ve", "(Sa)", "Ke"};
    houses[3].bodies = QStringList{"Ma", "Me"};
    houses[6].bodies = QStringList{"Ra"};
    return houses;
}

// Two corner houses crowded with the long names of retrograde bodies and special lagnas, which the
// gallery drew over the houses' lines, and a fuller house beside the middle.
QList<NatalChartHouse> cornerHouses() {
    QList<NatalChartHouse> houses = ariesHouses();
    houses[0].bodies = QStringList{"(Ra)", "A3", "A9", "(Ve)", "Sa"};
    houses[1].bodies = QStringList{"(Ke)", "(Ju)", "A11", "A10"};
    houses[4].bodies = QStringList{"UL", "HR", "BV", "Pl"};
    houses[6].bodies = QStringList{"Mo"};
    return houses;
}

bool overlap(const QRectF& a, const QRectF& b) {
    const QRectF both = a.adjusted(1, 1, -1, -1).intersected(b.adjusted(1, 1, -1, -1));
    return both.width() > 0.5 && both.height() > 0.5;
}

bool lineCrossesBox(const QLineF& line, const QRectF& box) {
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QPolygonF corners(box);
    for (int k = 0; k < 4; ++k)
        if (line.intersects(QLineF(corners[k], corners[k + 1]), nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// What a reader could not read whole in one draw of the control: texts below the smallest size, over
// each other, under a line or under an exchange dot.
QStringList unreadable(NatalChartControl& control, QList<PlacedTextLog::Text>* drawn = nullptr) {
    PlacedTextLog log;
    control.grab();
    const QList<PlacedTextLog::Text> texts = log.texts();
    QStringList faults;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const PlacedTextLog::Text& a = texts[i];
        const QRectF inner = a.box().adjusted(1, 1, -1, -1);
        if (a.pixelSize < control.drawing().minTextSize - 0.01)
            faults << QStringLiteral("%1 at %2 px").arg(a.text).arg(a.pixelSize);
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (overlap(a.box(), texts[j].box()))
                faults << a.text + QStringLiteral(" over ") + texts[j].text;
        for (const QLineF& line : log.lines())
            if (lineCrossesBox(line, inner)) {
                faults << a.text + QStringLiteral(" under a line");
                break;
            }
        for (const QRectF& dot : log.markers())
            if (inner.intersects(dot))
                faults << a.text + QStringLiteral(" under a dot");
    }
    if (drawn)
        *drawn = texts;
    return faults;
}

// The four chart styles, each in English and Sinhala.
void everyStyleInBothLanguages() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("language");
    for (const auto& [style, name] : {std::pair{0, "sun irregular"}, std::pair{1, "sun regular"},
                                      std::pair{2, "guru"}, std::pair{3, "bringu"}})
        for (const char* language : {"en", "si-LK"})
            QTest::addRow("%s %s", name, language) << style << QString::fromLatin1(language);
}

// Speaks `language` until the returned guard goes, then English again.
auto speaking(const QString& language) {
    LocalizationService::apply(language);
    return qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
}

// The control shows `houses` from Aries in `style`, with an ascendant, its degree and the exchanges.
void showChart(NatalChartControl& control, int style, const QList<NatalChartHouse>& houses,
               const QString& ascendant, const QString& sputa, const QList<ParivartanaPair>& exchanges) {
    control.setChartStyle(static_cast<NatalChartStyle>(style));
    control.setHouses(houses);
    control.setFirstSignNumber(1);
    control.setAscendantName(ascendant);
    control.setAscendantSputa(sputa);
    control.setExchanges(exchanges);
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
        // 500 x 300: the title at the smallest text size, 16, takes 26 rows; the square is centred across.
        QTest::newRow("sun with a title") << 0 << "Rasi"
                                          << "" << QRectF(113, 26, 274, 274);
        QTest::newRow("sun without a title") << 0 << ""
                                             << "" << QRectF(100, 0, 300, 300);
        // Bringu shows the "Lagna" title and gives caption size + 10 to its caption.
        QTest::newRow("bringu with a caption") << 3 << ""
                                               << "Cancer" << QRectF(126, 26, 248, 248);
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

    void bodiesReadWholeAtTheReadableSide_data() { everyStyleInBothLanguages(); }
    void bodiesReadWholeAtTheReadableSide() {
        // Drawn no smaller than it asks to be, a crowded chart keeps every text at the smallest size or
        // above, each body in its own house and clear of the others, and the exchange dots off them.
        QFETCH(int, style);
        QFETCH(QString, language);
        const auto english = speaking(language);
        NatalChartControl control;
        showChart(control, style, crowdedHouses(), QStringLiteral("Sagittarius"),
                  QStringLiteral("27°54'03\""), {{1, 4}});
        const RasiChartDrawing d = control.drawing();
        QVERIFY(d.minTextSize >= 16);
        const int side = control.readableSide();
        QVERIFY2(side < 700, qPrintable(QString::number(side)));
        control.resize(side, side + 60);
        PlacedTextLog log;
        control.grab();
        const QList<PlacedTextLog::Text> texts = log.texts();
        const QStringList bodies = {"Su", "Mo", "Ju", "Ve", "Sa", "Ke", "Ma", "Me", "Ra"};
        QStringList names;
        for (const QString& body : bodies)
            names << LocalizationService::getBodyAbbreviation(body);
        int drawnBodies = 0;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const PlacedTextLog::Text& a = texts[i];
            QVERIFY2(a.pixelSize >= d.minTextSize - 0.01,
                     qPrintable(QStringLiteral("%1 at %2 px").arg(a.text).arg(a.pixelSize)));
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!overlap(a.box(), texts[j].box()),
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(a.text, texts[j].text)));
            for (const QRectF& dot : log.markers())
                QVERIFY2(!overlap(a.box(), dot), qPrintable(a.text + QStringLiteral(" under a dot")));
            QString bare = a.text;
            bare.remove(u'(').remove(u')');
            if (!names.contains(bare))
                continue;
            ++drawnBodies;
            bool inItsHouse = false;
            for (const HouseRegion& region : control.houseRegions())
                inItsHouse = inItsHouse || (region.polygon.containsPoint(a.box().topLeft(), Qt::OddEvenFill) &&
                                            region.polygon.containsPoint(a.box().bottomRight(), Qt::OddEvenFill));
            QVERIFY2(inItsHouse, qPrintable(a.text + QStringLiteral(" leaves its house")));
        }
        QCOMPARE(drawnBodies, bodies.size());
        QCOMPARE(log.markers().size(), 2);
    }

    void namesKeepOffTheLinesAtTheReadableSide_data() { everyStyleInBothLanguages(); }
    void namesKeepOffTheLinesAtTheReadableSide() {
        // Long names in the corner triangles do not fit their slots there: they move to rows inside the
        // house, clear of its lines, its number, the exchange dots and each other; the exchange across
        // the middle leaves a gap around the centre texts.
        QFETCH(int, style);
        QFETCH(QString, language);
        const auto english = speaking(language);
        NatalChartControl control;
        showChart(control, style, cornerHouses(), LocalizationService::getSignName(9),
                  QStringLiteral("10° 14′ 32.57″"), {{1, 7}, {2, 5}});
        control.setFirstRashiLabel(
            LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi")));
        control.resize(control.readableSize());
        QList<PlacedTextLog::Text> drawn;
        const QStringList faults = unreadable(control, &drawn);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        int bodies = 0;
        for (const NatalChartHouse& house : cornerHouses())
            for (const QString& body : house.bodies.value_or(QStringList()))
                bodies += static_cast<int>(std::count_if(drawn.cbegin(), drawn.cend(), [&](const auto& t) {
                    return t.text == ChartHoverText::localizeBody(body);
                }));
        QCOMPARE(bodies, 14);
    }

    void exchangeAcrossTheMiddleGoesUnderTheCentreTexts() {
        NatalChartControl control;
        control.setHouses(ariesHouses());
        control.setAscendantName(QStringLiteral("Sagittarius"));
        control.setAscendantSputa(QStringLiteral("10° 14′ 32.57″"));
        control.setExchanges(QList<ParivartanaPair>{{1, 7}});
        control.resize(400, 400);
        QVERIFY(unreadable(control).isEmpty());
        // The line from house 1's lower edge to house 7's upper edge, in parts between the texts, which
        // still show most of its length.
        PlacedTextLog log;
        control.grab();
        const QRectF square = RasiChartPainter::chartSquare(QRectF(control.rect()), control.drawing());
        double shown = 0;
        int parts = 0;
        for (const QLineF& line : log.lines())
            if (line.dx() == 0 && std::abs(line.x1() - square.center().x()) < 0.5 &&
                line.length() < square.height() / 3 + 1) {
                ++parts;
                shown += line.length();
            }
        QVERIFY2(parts >= 2, qPrintable(QString::number(parts)));
        QVERIFY2(shown > square.height() / 3 * 0.25 && shown < square.height() / 3,
                 qPrintable(QString::number(shown)));
    }

    void readableSideGrowsWithACrowdedCorner() {
        // A corner triangle has no room for eight long names at the side one name needs: the chart
        // asks for more, and drawn there reads whole.
        NatalChartControl control;
        QList<NatalChartHouse> houses = ariesHouses();
        houses[1].bodies = QStringList{"Su"};
        control.setHouses(houses);
        const int light = control.readableSide();
        houses[1].bodies = QStringList{"(Ke)", "(Ju)", "A11", "A10", "UL", "HR", "BV", "(Sa)"};
        control.setHouses(houses);
        const int crowded = control.readableSide();
        QVERIFY2(crowded > light, qPrintable(QStringLiteral("%1 against %2").arg(crowded).arg(light)));
        control.resize(control.readableSize());
        const QStringList faults = unreadable(control);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void aHeldSizeFollowsTheTextsAroundTheBodies() {
        // A host that holds the chart at its readable side is told again when a title, centre texts or
        // an exchange change that side, not only when the bodies do.
        NatalChartControl control;
        control.setHoldsReadableSize(true);
        control.setHouses(cornerHouses());
        QCOMPARE(control.minimumSize(), control.readableSize());
        QSignalSpy told(&control, &NatalChartControl::readableSizeChanged);
        control.setTitle(QStringLiteral("Rasi"));
        control.setAscendantName(QStringLiteral("Sagittarius"));
        control.setAscendantSputa(QStringLiteral("10° 14′ 32.57″"));
        control.setExchanges(QList<ParivartanaPair>{{1, 7}, {2, 5}});
        QTRY_COMPARE(control.minimumSize(), control.readableSize());
        QVERIFY(told.count() <= 1);
    }

    // The readable side is kept until what it is measured from changes: a chart measured before a change
    // reads, after it, at the side of a chart never measured before.
    void aReusedChartMeasuresAsANewOne_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("moves");
        QTest::newRow("bodies move out of the corners") << 0 << true;
        QTest::newRow("a Bringu caption takes a row") << 1 << true;
        QTest::newRow("a wider face") << 2 << true;
        QTest::newRow("new colours and highlights keep the side") << 3 << false;
    }
    void aReusedChartMeasuresAsANewOne() {
        QFETCH(int, change);
        QFETCH(bool, moves);
        const auto base = [](NatalChartControl& c) {
            showChart(c, int(NatalChartStyle::SunRegular), cornerHouses(), QStringLiteral("Aries"),
                      QStringLiteral("1° 02′ 03.00″"), {});
        };
        const auto apply = [change](NatalChartControl& c) {
            switch (change) {
            case 0:
                c.setHouses(crowdedHouses());
                break;
            case 1:
                c.setChartStyle(NatalChartStyle::Bringu);
                c.setAscendantSputa(QStringLiteral("29° 59′ 59.99″ and a long caption"));
                break;
            case 2: {
                QFont font = c.font();
                font.setFamily(QStringLiteral("DejaVu Sans Mono"));
                c.setFont(font);
                break;
            }
            default:
                c.setForeground(QBrush(Qt::darkBlue));
                c.setLineBrush(QBrush(Qt::red));
                c.setHighlightBrush(QBrush(Qt::green));
                c.setHighlightedHouseNumbers(QList<int>{1, 4});
                break;
            }
        };
        NatalChartControl reused;
        base(reused);
        const QSize before = reused.readableSize();
        apply(reused);
        NatalChartControl fresh;
        base(fresh);
        apply(fresh);
        QCOMPARE(reused.readableSize(), fresh.readableSize());
        QCOMPARE(reused.readableSize() != before, moves);
    }

    // A repaint reuses where a chart's names go; another language, other bodies or another size sets
    // them out again, where a chart drawn afresh in that state puts them.
    void aRepaintDrawsAsAFreshChart_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("the same chart again") << 0;
        QTest::newRow("another language") << 1;
        QTest::newRow("other bodies") << 2;
        QTest::newRow("another size") << 3;
    }
    void aRepaintDrawsAsAFreshChart() {
        QFETCH(int, change);
        const auto english = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        const auto base = [](NatalChartControl& c) {
            showChart(c, int(NatalChartStyle::SunRegular), cornerHouses(), QStringLiteral("Aries"),
                      QStringLiteral("1° 02′ 03.00″"), {});
            c.resize(420, 420);
        };
        const auto apply = [change](NatalChartControl& c) {
            if (change == 2)
                c.setHouses(crowdedHouses());
            else if (change == 3)
                c.resize(460, 460);
        };
        NatalChartControl reused;
        base(reused);
        const QImage first = reused.grab().toImage();
        if (change == 1)
            LocalizationService::apply(QStringLiteral("si-LK"));
        apply(reused);
        const QImage repaint = reused.grab().toImage();
        NatalChartControl fresh;
        base(fresh);
        apply(fresh);
        QCOMPARE(repaint, fresh.grab().toImage());
        QCOMPARE(repaint != first, change != 0);
    }

    // The same drawing painted again after a switch of language names its bodies in that language.
    void aRepaintAfterALanguageSwitchNamesTheBodiesAnew() {
        const auto english = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        RasiChartDrawing d;
        d.houses = cornerHouses();
        QImage image(420, 420, QImage::Format_ARGB32_Premultiplied);
        for (const char* language : {"en", "si-LK", "en"}) {
            LocalizationService::apply(QString::fromLatin1(language));
            PlacedTextLog log;
            image.fill(Qt::white);
            QPainter painter(&image);
            RasiChartPainter::paint(painter, QRectF(image.rect()), d);
            painter.end();
            QStringList drawn;
            for (const PlacedTextLog::Text& text : log.texts())
                drawn << text.text;
            for (const NatalChartHouse& house : d.houses)
                for (const QString& body : house.bodies.value_or(QStringList()))
                    QVERIFY2(drawn.contains(ChartHoverText::localizeBody(body)),
                             qPrintable(QString::fromLatin1(language) + QLatin1Char(' ') + body));
        }
    }

    // After a language switch, once its layouts are settled, a held chart reads at the side a chart drawn
    // afresh in that language reads at, its title (the Bringu chart's) being the new language's, whether
    // or not it was measured before.
    void aLanguageSwitchHoldsTheSideOfAFreshChart() {
        const QList<NatalChartHouse> houses = cornerHouses();
        NatalChartControl control;
        control.setHoldsReadableSize(true);
        control.setChartStyle(NatalChartStyle::Bringu);
        control.setHouses(houses);
        for (const char* language : {"si-LK", "en", "si-LK"}) {
            const auto speaks = speaking(QString::fromLatin1(language));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            NatalChartControl fresh;
            fresh.setChartStyle(NatalChartStyle::Bringu);
            fresh.setHouses(houses);
            QCOMPARE(control.drawing().chartType, fresh.drawing().chartType);
            QCOMPARE(control.minimumSize(), fresh.readableSize());
        }
    }

    // A switch brings the chart of the new language with it: the chart is measured once, for the new
    // bodies in the new language, not first for the bodies it showed (each of the three reads at another
    // side here).
    void aLanguageSwitchWithItsChartMeasuresOnce() {
        NatalChartControl control;
        control.setHoldsReadableSize(true);
        control.setChartStyle(NatalChartStyle::Bringu);
        control.setHouses(ariesHouses());
        QSignalSpy told(&control, &NatalChartControl::readableSizeChanged);
        const auto speaks = speaking(QStringLiteral("si-LK"));
        control.setHouses(cornerHouses());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        NatalChartControl fresh;
        fresh.setChartStyle(NatalChartStyle::Bringu);
        fresh.setHouses(cornerHouses());
        QCOMPARE(control.minimumSize(), fresh.readableSize());
        QCOMPARE(told.count(), 1);
    }

    // Inside a window being built the chart is measured once, in the font its style gives it, before
    // the window's first layout, not at each update and again once styled.
    void aHeldChartInAWindowBeingBuiltIsMeasuredOnceStyled() {
        QWidget window;
        window.setStyleSheet(QStringLiteral("nv--ui--NatalChartControl { font-size: 22px; }"));
        auto* column = new QVBoxLayout(&window);
        auto* control = new NatalChartControl;
        column->addWidget(control);
        QSignalSpy told(control, &NatalChartControl::readableSizeChanged);
        control->setHoldsReadableSize(true);
        control->setHouses(cornerHouses());
        control->setTitle(QStringLiteral("Rasi"));
        window.show();
        QCOMPARE(QFontInfo(control->font()).pixelSize(), 22);
        QCOMPARE(told.count(), 1);
        QCOMPARE(control->minimumSize(), control->readableSize());
        QVERIFY(control->width() >= control->readableSize().width());
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 1);

        NatalChartControl alone;
        alone.setFont(control->font());
        alone.setHouses(cornerHouses());
        alone.setTitle(QStringLiteral("Rasi"));
        QCOMPARE(control->readableSize(), alone.readableSize());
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
