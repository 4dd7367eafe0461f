#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocationText.h"
#include "Services/Status/StatusBarSummaryBuilder.h"

#include <cmath>
#include <stdexcept>

using nv::AppModule;
using nv::AppTab;
using nv::StatusBarContext;
using nv::StatusBarSummaryBuilder;

Q_DECLARE_METATYPE(nv::StatusBarContext)

class StatusBarSummaryBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { nv::LocalizationService::apply(QStringLiteral("en")); }

    void tabLine_data() {
        QTest::addColumn<StatusBarContext>("context");
        QTest::addColumn<QString>("line");
        const auto chart = nv::DateTime::fromParts(1990, 3, 14, 6, 5);
        QVERIFY(chart);
        QTest::newRow("default context: main tab without a chart")
            << StatusBarContext{} << "Main: no birth chart open";
        StatusBarContext girlOnly;
        girlOnly.module = AppModule::Marriage;
        girlOnly.girlName = QStringLiteral("G");
        girlOnly.boyName = QStringLiteral("  ");
        QTest::newRow("marriage with only the girl's name") << girlOnly << "Marriage / Porondam: G & —";
        StatusBarContext noNames;
        noNames.module = AppModule::Marriage;
        QTest::newRow("marriage without names shows the subtitle")
            << noNames
            << "Marriage / Porondam: Dual birth data, 38-Kuta Porondam matching, Kuja Dosha, and "
               "compatibility reports";
        StatusBarContext litha;
        litha.module = AppModule::Litha;
        litha.lithaModeName = QStringLiteral("Nakath");
        QTest::newRow("litha mode name") << litha << "Litha / Muhurtha: Nakath";
        StatusBarContext horaryWithoutNumber;
        horaryWithoutNumber.tab = AppTab::Kp;
        horaryWithoutNumber.kpSection = 1;
        horaryWithoutNumber.sectionTime = chart;
        QTest::newRow("horary without a number falls through")
            << horaryWithoutNumber << "KP: no birth chart open";
        StatusBarContext wheel;
        wheel.tab = AppTab::Graphs;
        wheel.isMagicWheel = true;
        QTest::newRow("magic wheel") << wheel << "Graphs: Magic Wheel";
    }
    void tabLine() {
        QFETCH(StatusBarContext, context);
        QFETCH(QString, line);
        QCOMPARE(StatusBarSummaryBuilder::buildTabLine(context), line);
    }

    void chartLineHasNameAndTime() {
        StatusBarContext context;
        context.chartName = QStringLiteral("Nimal");
        context.chartTime = nv::DateTime::fromParts(1990, 3, 14, 6, 5);
        const QString line = StatusBarSummaryBuilder::buildTabLine(context);
        QVERIFY2(line.startsWith(QStringLiteral("Main: Nimal · ")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("1990")), qPrintable(line));
        context.chartName = QStringLiteral(" ");
        QVERIFY(!StatusBarSummaryBuilder::buildTabLine(context).contains(QStringLiteral("·")));
    }

    void horaryLine() {
        StatusBarContext context;
        context.tab = AppTab::Kp;
        context.kpSection = 1;
        context.horaryNumber = 108;
        context.sectionTime = nv::DateTime::fromParts(2024, 1, 2, 10, 30);
        QVERIFY(StatusBarSummaryBuilder::buildTabLine(context).startsWith(
            QStringLiteral("KP: Horary #108, asked ")));
    }

    void timeZone_data() {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("Sri Lanka") << 5.5 << "GMT+5:30";
        QTest::newRow("west of Greenwich takes a minus sign") << -3.75 << "GMT−3:45";
        QTest::newRow("zero is plus") << 0.0 << "GMT+0:00";
        QTest::newRow("Chatham") << 12.75 << "GMT+12:45";
        QTest::newRow("a fraction of a minute is cut off") << 5.5 + 0.9 / 60 << "GMT+5:30";
    }
    void timeZone() {
        QFETCH(double, hours);
        QFETCH(QString, text);
        QCOMPARE(StatusBarSummaryBuilder::timeZone(hours), text);
    }

    void timeZoneRefusesNaN() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, StatusBarSummaryBuilder::timeZone(std::nan("")));
    }

    void ayanamsa_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("text");
        QTest::newRow("custom, minus") << 7 << 1 << "Custom ayanamsa (Chitra Paksha / Lahiri −23°51′11″)";
        QTest::newRow("custom, plus") << 7 << 0 << "Custom ayanamsa (Chitra Paksha / Lahiri +23°51′11″)";
        QTest::newRow("Krishnamurti") << 2 << 0 << "Krishnamurti";
        QTest::newRow("outside the catalogue: Lahiri") << 42 << 0 << "Chitra Paksha / Lahiri";
    }
    void ayanamsa() {
        QFETCH(int, method);
        QFETCH(int, sign);
        QFETCH(QString, text);
        QCOMPARE(StatusBarSummaryBuilder::ayanamsaName(method, sign, 23, 51, 11), text);
    }

    void placeLine() {
        QCOMPARE(StatusBarSummaryBuilder::place(QString(), 6.9167, 79.85, 5.5),
                 QStringLiteral("Place 6°55′ N, 79°51′ E GMT+5:30"));
        QCOMPARE(StatusBarSummaryBuilder::place(QStringLiteral("Colombo"), 6.9167, 79.85, 5.5),
                 QStringLiteral("Place Colombo (6°55′ N, 79°51′ E) GMT+5:30"));
    }

    void location_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("text");
        QTest::newRow("south and west") << -33.8688 << -70.5 << "33°52′ S, 70°30′ W";
        QTest::newRow("59.6 minutes carry into the degree") << 10.9933 << 0.0 << "11°00′ N, 0°00′ E";
    }
    void location() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, text);
        QCOMPARE(nv::LocationText::formatLocation(latitude, longitude), text);
    }

    void sinhalaTabLine() {
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        StatusBarContext context;
        context.tab = AppTab::TathKala;
        const QString line = StatusBarSummaryBuilder::buildTabLine(context);
        nv::LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(line, nv::LocalizationService::getString(QStringLiteral("NvString.Tab.TathKala"),
                                                          QStringLiteral("si-LK")) +
                           QStringLiteral(": ") +
                           nv::LocalizationService::getString(QStringLiteral("NvString.Runtime.NoChart"),
                                                              QStringLiteral("si-LK")));
        QVERIFY(!line.startsWith(QStringLiteral("Tath Kala")));
    }
};

NV_TEST_CLASS(StatusBarSummaryBuilderTest)
#include "StatusBarSummaryBuilderTest.moc"
