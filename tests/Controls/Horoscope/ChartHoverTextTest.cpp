/*
 * Checks the hover line of a chart: sign, lord and house, followed by the bodies that aspect the
 * place by graha and by rashi drushti. Small charts are built in which house and sign numbers
 * agree, and the expected texts follow from counting houses. The language is shared by the whole
 * process, so it is set to English before each test and again at the end.
 */
#include "NvTest.h"

#include "Controls/Horoscope/ChartHoverText.h"
#include "Services/Localization/LocalizationService.h"

using namespace nv;
using namespace nv::ui;

namespace {
// With house equal to sign, one number serves both the graha count and the sign rule.
NatalChartHouse hoverHouse(int number, QStringList bodies) {
    NatalChartHouse h;
    h.houseNumber = number;
    h.signNumber = number; // ascendant Aries: house and sign agree
    h.bodies = bodies;
    return h;
}

// Houses 6, 10 and 12 are left out, so the list also shows that missing houses are accepted.
QList<NatalChartHouse> ariesChart() {
    return {hoverHouse(1, {"Ma"}),   hoverHouse(2, {"Ve"}), hoverHouse(3, {"Ke"}),
            hoverHouse(4, {"(Sa)"}), hoverHouse(5, {"Su"}), hoverHouse(7, {"Ju"}),
            hoverHouse(8, {"Mo"}),   hoverHouse(9, {"Ra"}), hoverHouse(11, {"Me"})};
}
} // namespace

class ChartHoverTextTest : public QObject {
    Q_OBJECT
private slots:
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    void cleanupTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void grahaDrushti_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("targets");
        // Places are counted with the starting house as 1: from 5 the fourth is 8, the seventh 11
        // and the eighth 12.
        QTest::newRow("Mars from 5") << "Ma" << 5 << QList<int>{8, 11, 12};
        QTest::newRow("Saturn from 1") << "Sa" << 1 << QList<int>{3, 7, 10};
        QTest::newRow("Jupiter from 12") << "Ju" << 12 << QList<int>{4, 6, 8};
        QTest::newRow("Rahu like Jupiter") << "Ra" << 1 << QList<int>{5, 7, 9};
        QTest::newRow("the Sun only the 7th") << "Su" << 3 << QList<int>{9};
        // An unknown code keeps the seventh place alone: from 5 that is 11.
        QTest::newRow("codes are case-sensitive") << "ma" << 5 << QList<int>{11};
    }
    void grahaDrushti() {
        QFETCH(QString, body);
        QFETCH(int, from);
        QFETCH(QList<int>, targets);
        QList<int> aspected;
        for (int to = 1; to <= 12; ++to)
            if (ChartHoverText::isAspecting(body, from, to))
                aspected.append(to);
        QCOMPARE(aspected, targets);
    }

    void hoverLineForAries() {
        // Saturn in 4 reaches house 1 by its tenth place, Jupiter in 7 by the seventh and Rahu in
        // 9 by the fifth. "(Sa)" must count as Saturn despite its parentheses. By sign, 5, 8 and
        // 11 aspect Aries, while the neighbour 2 does not.
        QCOMPARE(ChartHoverText::text(ariesChart(), 1, 1),
                 QStringLiteral("Sign: Aries (Lord: Mars) | House: 1 | Graha Drushti (Aspect): (Sa) Ju Ra | "
                                "Rashi Drushti (Aspect): Su Mo Me"));
        QCOMPARE(ChartHoverText::text(ariesChart(), std::nullopt, std::nullopt), QString());
        QCOMPARE(ChartHoverText::text({}, 2, std::nullopt),
                 QStringLiteral("Sign: Taurus (Lord: Venus) | House: ? | Graha Drushti (Aspect): None | "
                                "Rashi Drushti (Aspect): None"));
    }

    void aspectsListEachLabelOnce() {
        // Two houses with "Su" both seven houses from a target: listed once.
        QList<NatalChartHouse> houses = {hoverHouse(1, {"Su"}), hoverHouse(7, {"Su", "Ju"})};
        QCOMPARE(ChartHoverText::grahaDrushti(houses, 7), QStringLiteral("Su"));
        QCOMPARE(ChartHoverText::grahaDrushti(houses, 1), QStringLiteral("Su Ju"));
    }

    void rashiDrushtiOfDualSigns() {
        QList<NatalChartHouse> houses = {hoverHouse(6, {"Ve"}), hoverHouse(9, {"Ju"}), hoverHouse(12, {"Mo"}),
                                         hoverHouse(3, {"Me"}), hoverHouse(4, {"Su"})};
        // Signs 6, 9 and 12 aspect sign 3; the body in 3 itself and the one in 4 stay out.
        QCOMPARE(ChartHoverText::rashiDrushti(houses, 3), QStringLiteral("Ve Ju Mo"));
    }

    void sinhalaKeepsRetrogradeParentheses() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QString sa = LocalizationService::getBodyAbbreviation(QStringLiteral("Sa"));
        // Without a differing Sinhala form, the checks below would pass with no translation done.
        QVERIFY(sa != QLatin1String("Sa"));
        QCOMPARE(ChartHoverText::localizeBody(QStringLiteral("(Sa)")),
                 QLatin1Char('(') + sa + QLatin1Char(')'));
        // Blank text comes back unchanged, not trimmed.
        QCOMPARE(ChartHoverText::localizeBody(QStringLiteral("  ")), QStringLiteral("  "));
        QVERIFY(ChartHoverText::text(ariesChart(), 1, 1).contains(QLatin1Char('(') + sa + QLatin1Char(')')));
    }
};

NV_TEST_CLASS(ChartHoverTextTest)
#include "ChartHoverTextTest.moc"
