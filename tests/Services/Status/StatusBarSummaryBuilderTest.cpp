/*
 * Checks the texts of the status bar: the line that names the open module or tab, and the summary
 * of the calculation settings behind it. Each row starts from a default context or default
 * settings and changes just the fields it is about, so the expected text also pins the defaults.
 * The expected texts are mostly English, so the language is set once before the first test, and
 * the one test that switches it must switch it back. Smaller tests cover the time zone, ayanamsa
 * and place texts that the summary is put together from.
 */
#include "NvTest.h"

#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocationText.h"
#include "Services/Status/StatusBarSummaryBuilder.h"

#include <cmath>
#include <stdexcept>

using nv::AppModule;
using nv::AppTab;
using nv::StatusBarContext;
using nv::StatusBarSummaryBuilder;

// Lets the two types be used as columns of test data. The macro has to stand at global scope,
// ahead of the functions that add or fetch such columns.
Q_DECLARE_METATYPE(nv::StatusBarContext)
Q_DECLARE_METATYPE(nv::HoroscopeSettings)

namespace {

// A kpSection of 0 leaves the context as on a tab without sections; the KP rows pass 1 or 3.
StatusBarContext tab(AppTab tab, int kpSection = 0) {
    StatusBarContext context;
    context.tab = tab;
    context.kpSection = kpSection;
    return context;
}

// 6.9167 N, 79.85 E at +5:30, without a place name.
nv::LocationTimeSettings unnamedPlace() {
    // Just the name and the coordinates are changed. The +5:30 in the expected texts is the
    // default zone of these settings.
    nv::LocationTimeSettings place;
    place.placeName.reset();
    place.setTathKalaLatitude(6.9167);
    place.setTathKalaLongitude(79.85);
    return place;
}

} // namespace

class StatusBarSummaryBuilderTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests and their data functions, so texts looked up
    // while rows are built are English too.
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
        // A name made of spaces counts as missing and is shown as a dash. With both names missing,
        // as in the next row, the subtitle takes their place.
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
        // Their summary line is the subtitle: the tab line names the module alone, never the subtitle twice.
        StatusBarContext vastu;
        vastu.module = AppModule::Vastu;
        QTest::newRow("vastu without a summary: its title") << vastu << "Vastu";
        // The row above already holds its own copy, so changing the variable here affects only the
        // rows that follow.
        vastu.vastuSummary = QStringLiteral("6 / 11");
        QTest::newRow("vastu with a summary") << vastu << "Vastu: 6 / 11";
        StatusBarContext sound;
        sound.module = AppModule::SoundYoni;
        // A summary of spaces is treated like none, so no colon with nothing after it appears.
        sound.soundYoniSummary = QStringLiteral(" ");
        QTest::newRow("sound yoni with a blank summary: its title") << sound << "Sound Yoni";
        StatusBarContext horaryWithoutNumber;
        horaryWithoutNumber.tab = AppTab::Kp;
        horaryWithoutNumber.kpSection = 1;
        // The time alone is not enough: without a number the line falls back to the birth chart,
        // and none is open here.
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

    // Checks only the start and the year, which leaves the exact date format free. With a blank
    // name the separator dot must go as well.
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

    // Only the start is compared, because the date text follows "asked ".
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
        // The sign is taken off before the split, so -3.75 gives 3 hours and 45 minutes, not -4
        // and 15. The expected sign is the typographic minus, not a hyphen.
        QTest::newRow("west of Greenwich takes a minus sign") << -3.75 << "GMT−3:45";
        QTest::newRow("zero is plus") << 0.0 << "GMT+0:00";
        QTest::newRow("Chatham") << 12.75 << "GMT+12:45";
        // 5.5 hours plus 0.9 of a minute is 5:30.9. Minutes are cut here, while LocationText
        // rounds them.
        QTest::newRow("a fraction of a minute is cut off") << 5.5 + 0.9 / 60 << "GMT+5:30";
    }
    void timeZone() {
        QFETCH(double, hours);
        QFETCH(QString, text);
        QCOMPARE(StatusBarSummaryBuilder::timeZone(hours), text);
    }

    // NaN has no hours or minutes to show, so the call must throw and not return a text.
    void timeZoneRefusesNaN() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)StatusBarSummaryBuilder::timeZone(std::nan("")));
    }

    void ayanamsa_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("text");
        // Sign 1 gives minus and 0 gives plus. The angle of 23, 51 and 11 appears only for method
        // 7; the other rows pass it too, and it must not show.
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

    // 0.9167 of a degree is 55.002 minutes, shown as 55′, and 0.85 is 51′. With a name the
    // coordinates move into brackets behind it.
    void placeLine() {
        QCOMPARE(StatusBarSummaryBuilder::place(QString(), 6.9167, 79.85, 5.5),
                 QStringLiteral("Place 6°55′ N, 79°51′ E GMT+5:30"));
        QCOMPARE(StatusBarSummaryBuilder::place(QStringLiteral("Colombo"), 6.9167, 79.85, 5.5),
                 QStringLiteral("Place Colombo (6°55′ N, 79°51′ E) GMT+5:30"));
    }

    // The rows pin which parts each tab shows and in what order, as well as what happens to
    // setting values outside their range.
    void summary_data() {
        QTest::addColumn<StatusBarContext>("context");
        QTest::addColumn<nv::HoroscopeSettings>("settings");
        QTest::addColumn<QString>("text");
        const nv::HoroscopeSettings defaults;
        const QString lahiri = QStringLiteral("Chitra Paksha / Lahiri");
        const QString kp = QStringLiteral("KP ayanamsa: Krishnamurti | Placidus | Mean nodes | ");

        QTest::newRow("default context: the full runtime summary")
            << StatusBarContext{} << defaults
            << lahiri + " | Porphyrius (Sripathi) | Mean nodes | Nutation on | Apparent position";
        QTest::newRow("aspects tab: the full runtime summary")
            << tab(AppTab::Aspects) << defaults
            << lahiri + " | Porphyrius (Sripathi) | Mean nodes | Nutation on | Apparent position";
        QTest::newRow("house chart, cusp at the middle")
            << tab(AppTab::HouseChart) << defaults
            << lahiri + " | Porphyrius (Sripathi) | Cusp at bhava middle | Mean nodes";
        nv::HoroscopeSettings koch = defaults;
        // These settings are reused below: by the Sripati row, which must ignore Koch, and by the
        // marriage row, which must show it.
        koch.calculation.bhavaSystemId = 1;
        koch.calculation.startHousesFromMidpoint = false;
        QTest::newRow("house chart, Koch from the start")
            << tab(AppTab::HouseChart) << koch << lahiri + " | Koch | Cusp at bhava start | Mean nodes";
        nv::HoroscopeSettings outside = defaults;
        // An unknown id falls to Placidus, not to the default system, which is Porphyrius.
        outside.calculation.bhavaSystemId = 99;
        QTest::newRow("a house system outside the list shows Placidus")
            << tab(AppTab::HouseChart) << outside
            << lahiri + " | Placidus | Cusp at bhava middle | Mean nodes";
        QTest::newRow("sripati always Porphyrius")
            << tab(AppTab::Sripati) << koch << lahiri + " | Porphyrius (Sripathi) | Mean nodes";
        QTest::newRow("tath kala with the settings' place")
            << tab(AppTab::TathKala) << defaults
            << lahiri + " | Porphyrius (Sripathi) | Mean nodes | Place Colombo (6°54′ N, 79°52′ E) GMT+5:30";

        StatusBarContext horary = tab(AppTab::Kp, 1);
        // The question's place differs from the place in the settings, 6°55′ against 6°54′ N, so
        // the text shows which of the two was used.
        horary.horaryLocation = unnamedPlace();
        QTest::newRow("kp horary at the question's place")
            << horary << defaults << kp + "Aspects: VB6 rule | Place 6°55′ N, 79°51′ E GMT+5:30";
        nv::HoroscopeSettings rule = defaults;
        // 7 is above the range and is limited to the last rule, house to house. The -1 further
        // down is limited to the first, which is also the default.
        rule.calculation.kpSignificatorAspectRule = 7;
        QTest::newRow("kp horary without a place: the settings' place; rule 7 clamped")
            << tab(AppTab::Kp, 1) << rule
            << kp + "Aspects: house to house | Place Colombo (6°54′ N, 79°52′ E) GMT+5:30";
        rule.calculation.kpSignificatorAspectRule = -1;
        // The lambda copies the horary context, place included, and changes only the section to 2.
        // The expected text still names the settings' place, so the section decides and not the
        // presence of a horary place.
        QTest::newRow("kp gochara ignores the horary place; rule -1 clamped") << [&] {
            StatusBarContext gochara = horary;
            gochara.kpSection = 2;
            return gochara;
        }() << rule << kp + "Aspects: VB6 rule | Place Colombo (6°54′ N, 79°52′ E) GMT+5:30";
        nv::HoroscopeSettings custom = defaults;
        // The KP tab reads its own set of ayanamsa fields. Section 3 shows no place at the end of
        // the line.
        custom.ayanamsa.kpMethod = 7;
        custom.ayanamsa.kpSign = 1;
        custom.ayanamsa.kpDegrees = 23;
        custom.ayanamsa.kpMinutes = 51;
        custom.ayanamsa.kpSeconds = 11;
        QTest::newRow("kp without a section, custom kp ayanamsa")
            << tab(AppTab::Kp, 3) << custom
            << "KP ayanamsa: Custom ayanamsa (Chitra Paksha / Lahiri −23°51′11″) | Placidus | Mean nodes | "
               "Aspects: VB6 rule";

        StatusBarContext wheel = tab(AppTab::Graphs);
        wheel.isMagicWheel = true;
        QTest::newRow("magic wheel in the settings' zone")
            << wheel << defaults << lahiri + " | Mean nodes | GMT+5:30";
        // A zone set on the wheel wins over the +5:30 from the settings.
        wheel.magicWheelTimeZone = -3.75;
        QTest::newRow("magic wheel in its own zone")
            << wheel << defaults << lahiri + " | Mean nodes | GMT−3:45";
        QTest::newRow("graphs") << tab(AppTab::Graphs) << defaults
                                << lahiri + " | Mean nodes | Apparent position";

        StatusBarContext marriage;
        marriage.module = AppModule::Marriage;
        QTest::newRow("marriage") << marriage << koch << lahiri + " | Koch | Mean nodes";
        StatusBarContext litha;
        litha.module = AppModule::Litha;
        // The tab is set to KP on purpose: outside the main module it must not influence the text.
        litha.tab = AppTab::Kp;
        QTest::newRow("litha, whatever the tab")
            << litha << defaults << lahiri + " | Mean nodes | Place Colombo (6°54′ N, 79°52′ E) GMT+5:30";
        StatusBarContext vastu;
        vastu.module = AppModule::Vastu;
        QTest::newRow("vastu: its subtitle")
            << vastu << defaults
            << nv::LocalizationService::getString(QStringLiteral("NvString.Module.Vastu.Subtitle"));
        StatusBarContext unknown;
        // A value that matches no named module has to give an empty text and not fail.
        unknown.module = static_cast<AppModule>(42);
        QTest::newRow("unknown module: nothing") << unknown << defaults << QString();
    }
    void summary() {
        QFETCH(StatusBarContext, context);
        QFETCH(nv::HoroscopeSettings, settings);
        QFETCH(QString, text);
        QCOMPARE(StatusBarSummaryBuilder::buildSummary(settings, context), text);
    }

    void location_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("text");
        QTest::newRow("south and west") << -33.8688 << -70.5 << "33°52′ S, 70°30′ W";
        // 0.9933 of a degree is 59.598 minutes, which rounds to 60. That must become 11°00′ and
        // not 10°60′. Zero longitude counts as east.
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
        // The language goes back before the comparison, because a failed QCOMPARE returns at once
        // and would leave Sinhala on for the tests after it.
        nv::LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(line, nv::LocalizationService::getString(QStringLiteral("NvString.Tab.TathKala"),
                                                          QStringLiteral("si-LK")) +
                           QStringLiteral(": ") +
                           nv::LocalizationService::getString(QStringLiteral("NvString.Runtime.NoChart"),
                                                              QStringLiteral("si-LK")));
        // If both lookups above fell back to English, the comparison would still hold. This check
        // catches that case.
        QVERIFY(!line.startsWith(QStringLiteral("Tath Kala")));
    }
};

NV_TEST_CLASS(StatusBarSummaryBuilderTest)
#include "StatusBarSummaryBuilderTest.moc"
