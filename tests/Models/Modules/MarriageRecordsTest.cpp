/*
 * Checks the JSON form of the marriage matching records and the flags computed from them. Five
 * fixtures must survive a read and a write unchanged, and smaller texts cover defaults, key
 * handling and rejected values. The kuja dosha rows go further: they check the computed flags on a
 * record, then in its text, then on a record read back from text with those flags reversed.
 */
#include "NvTest.h"

#include "Models/Marriage/KujaDoshaComparisonResultDto.h"
#include "Models/Marriage/KutaPersonInputDto.h"
#include "Models/Marriage/MarriageAnalysisReportDto.h"
#include "Models/Marriage/MarriageKutaResultDto.h"
#include "Models/Marriage/VishaKanyaResultDto.h"
#include "ModuleWire.h"

#include <cmath>
#include <limits>

using namespace nv;
using namespace modtest;

class MarriageRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void goldenFixturesRoundTrip_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("kuta") << QStringLiteral("marriage-kuta.json");
        QTest::newRow("kuja dosha") << QStringLiteral("marriage-kuja-dosha.json");
        QTest::newRow("analysis") << QStringLiteral("marriage-analysis.json");
        QTest::newRow("visha kanya") << QStringLiteral("marriage-visha-kanya.json");
        QTest::newRow("person input") << QStringLiteral("marriage-person-input.json");
    }
    void goldenFixturesRoundTrip() {
        QFETCH(QString, file);
        const QByteArray text = fixture(file);
        QByteArray again;
        // Picks the record type from the file name, and whatever matches none of the four words is
        // read as a person input. A new fixture needs its own branch above the last one.
        if (file.contains(u"kuta"))
            again = roundTrip<MarriageKutaResultDto>(text);
        else if (file.contains(u"kuja"))
            again = roundTrip<KujaDoshaComparisonResultDto>(text);
        else if (file.contains(u"analysis"))
            again = roundTrip<MarriageAnalysisReportDto>(text);
        else if (file.contains(u"visha"))
            again = roundTrip<VishaKanyaResultDto>(text);
        else
            again = roundTrip<KutaPersonInputDto>(text);
        QCOMPARE(again, text);
    }

    void kutaFixtureKeepsKeysAndOrder() {
        const auto kuta =
            CalcWire::decode<MarriageKutaResultDto>(fixture(QStringLiteral("marriage-kuta.json")));
        // "Yoni" and "yoni" count as two of the three entries. Folding the case of these keys
        // would merge them and lose an item, although member names elsewhere do ignore case.
        QCOMPARE(kuta.itemsByKey->size(), 3);
        QVERIFY2(kuta.itemsByKey->contains(QStringLiteral("Yoni")) &&
                     kuta.itemsByKey->contains(QStringLiteral("yoni")),
                 "text keys are case-sensitive");
        const KutaMatchItemDto yoni = *kuta.itemsByKey->value(QStringLiteral("Yoni"));
        // The verdict is compared as a number, so the test checks that the value in the text is
        // kept whether or not an enumerator has that value.
        QCOMPARE(int(yoni.result), 7);
        // NaN is not equal to itself under ordinary floating-point comparison, so isnan is used
        // here.
        QVERIFY(std::isnan(yoni.factorGirl));
        QCOMPARE(kuta.summary->sl8->maxValue, 36);
        QVERIFY(!kuta.summary->in8);
    }

    // Missing enums and numbers start at zero and missing texts are unset, yet the whole set of
    // members is written out. The "SL8" member does not belong to a match item, so it is skipped
    // and does not return in the output.
    void matchItemWithOnlyKeyAndName() {
        const auto item =
            CalcWire::decode<KutaMatchItemDto>(R"({"key":"yoni_a","displayName":"Yoni","SL8":1})");
        QCOMPARE(item.tradition, KutaTradition::Both);
        QCOMPARE(item.reference, KutaReferenceKind::General);
        QCOMPARE(item.result, KutaResultLevel::VeryBad);
        QVERIFY(!item.isPrimaryRow && item.value == 0 && double(item.exactValue) == 0 && item.maxAshtakutaValue == 0);
        QVERIFY(!item.resultText && !item.reasonText);
        QCOMPARE(
            wire(item),
            QStringLiteral(
                R"({"key":"yoni_a","displayName":"Yoni","tradition":0,"reference":0,"isPrimaryRow":false,)"
                R"("result":0,"resultText":null,"factorGirl":0,"factorBoy":0,"girlDisplay":null,)"
                R"("boyDisplay":null,"value":0,"exactValue":0,"maxAshtakutaValue":0,"reasonCode":null,)"
                R"("reasonText":null})"));
    }

    void readFailures() {
        // The longitude map has integer keys. They are strings in JSON, so "0" is accepted but
        // "Sun" cannot be converted and fails the whole read.
        QVERIFY2(readError<KutaPersonInputDto>(R"({"d1Longitudes":{"Sun":1}})"),
                 "integer key given as a name");
        QVERIFY2(readError<MarriageKutaResultDto>(R"({"orderedItems":[{"result":"Good"}]})"),
                 "verdict by name");
    }

    void summaryNamesIgnoreCase() {
        // The three spellings must reach the same member. Unlike the map keys of the kuta result,
        // these are member names, which match regardless of case.
        for (const char* name : {"sl8", "SL8", "Sl8"}) {
            const QByteArray text = QByteArray("{\"") + name + "\":{\"value\":24}}";
            QCOMPARE(CalcWire::decode<KutaSummaryReportDto>(text).sl8->value, 24);
        }
    }

    void integerKeysRepeatKeepsLater() {
        // The key "0" occurs twice. The later value 3 replaces 1, and the map ends with two
        // entries, for 0 and 11.
        const auto input = CalcWire::decode<KutaPersonInputDto>(R"({"d1Longitudes":{"0":1,"11":2,"0":3}})");
        QCOMPARE(input.d1Longitudes->size(), 2);
        QCOMPARE(double(input.d1Longitudes->value(0)), 3.0);
    }

    void nanFactorsCompareEqual() {
        KutaMatchItemDto a;
        // Under plain double comparison a record holding NaN would differ from its own copy, so
        // equality of these records has to treat two NaN values as equal. NaN against 1 must still
        // differ.
        a.exactValue = std::numeric_limits<double>::quiet_NaN();
        KutaMatchItemDto b = a;
        QCOMPARE(a, b);
        b.exactValue = 1;
        QVERIFY(a != b);
    }

    void kujaDoshaFlags_data() {
        QTest::addColumn<QList<bool>>(
            "flags"); // lagna, lagna cancelled, moon, moon cancelled, venus, venus cancelled
        // The number of explanations to put in the list: 0 gives an empty list, and -1 leaves the
        // list unset.
        QTest::addColumn<int>("explanations");
        QTest::addColumn<bool>("hasAnyDosha");
        QTest::addColumn<bool>("hasCancellations");
        QTest::addColumn<bool>("isFullyCancelled");
        // The cancellation result follows the explanation list and not the flags: one explanation
        // is enough here with no flag set, while "moon cancelled, no explanation" expects false.
        QTest::newRow("no flags, an explanation")
            << QList<bool>{0, 0, 0, 0, 0, 0} << 1 << false << true << false;
        QTest::newRow("lagna dosha cancelled") << QList<bool>{1, 1, 0, 0, 0, 0} << 1 << true << true << true;
        QTest::newRow("lagna open, moon cancelled")
            << QList<bool>{1, 0, 1, 1, 0, 0} << 0 << true << false << false;
        // Lagna is present and cancelled, but the moon is marked cancelled without being present,
        // and the expected result is not fully cancelled. In these rows full cancellation needs at
        // least one dosha and, for each of the three pairs, both flags equal.
        QTest::newRow("cancelled flag without its dosha")
            << QList<bool>{1, 1, 0, 1, 0, 0} << 0 << true << false << false;
        QTest::newRow("moon cancelled, no explanation")
            << QList<bool>{0, 0, 1, 1, 0, 0} << 0 << true << false << true;
        QTest::newRow("explanation list missing")
            << QList<bool>{0, 0, 0, 0, 1, 1} << -1 << true << false << true;
    }
    void kujaDoshaFlags() {
        QFETCH(QList<bool>, flags);
        QFETCH(int, explanations);
        QFETCH(bool, hasAnyDosha);
        QFETCH(bool, hasCancellations);
        QFETCH(bool, isFullyCancelled);
        // The flags are positional and must follow the order given beside the "flags" column, each
        // dosha directly followed by its cancellation.
        KujaDoshaPersonResultDto dosha{flags[0], flags[1], flags[2],    flags[3],
                                       flags[4], flags[5], std::nullopt};
        if (explanations >= 0)
            dosha.cancellationExplanations =
                QList<std::optional<QString>>(explanations, QStringLiteral("reason"));
        QCOMPARE(dosha.hasAnyDosha(), hasAnyDosha);
        QCOMPARE(dosha.hasCancellations(), hasCancellations);
        QCOMPARE(dosha.isFullyCancelled(), isFullyCancelled);

        // The text's computed members are skipped: contrary values read back recomputed.
        QString text = wire(dosha);
        const QString written =
            QStringLiteral(R"("hasAnyDosha":%1,"hasCancellations":%2,"isFullyCancelled":%3})")
                .arg(hasAnyDosha ? "true" : "false", hasCancellations ? "true" : "false",
                     isFullyCancelled ? "true" : "false");
        // The computed members have to be the last ones in the text, in this order. This also
        // guarantees that the replacement below finds something to replace.
        QVERIFY2(text.endsWith(written), qPrintable(text));
        const QString contrary =
            QStringLiteral(R"("hasAnyDosha":%1,"hasCancellations":%2,"isFullyCancelled":%3})")
                .arg(hasAnyDosha ? "false" : "true", hasCancellations ? "false" : "true",
                     isFullyCancelled ? "false" : "true");
        // Turns all three computed values round while the stored flags and explanations stay the
        // same, so a reader that trusted the text would give the opposite answers.
        text.replace(written, contrary);
        const auto back = CalcWire::decode<KujaDoshaPersonResultDto>(text.toUtf8());
        QCOMPARE(back, dosha);
        QCOMPARE(back.hasAnyDosha(), hasAnyDosha);
        QCOMPARE(back.isFullyCancelled(), isFullyCancelled);
        QVERIFY(wire(back).endsWith(written));
    }

    void comparisonWithoutVerdict() {
        // With no verdict in the text the result is VeryBad, the zero value of the enum, so a
        // missing verdict cannot be told from a bad one after reading.
        QCOMPARE(CalcWire::decode<KujaDoshaComparisonResultDto>("{}").compatibilityResult,
                 KutaResultLevel::VeryBad);
    }

    void analysisEmptyListsStayEmpty() {
        const auto report = CalcWire::decode<MarriageAnalysisReportDto>(
            R"({"girlMarriageSections":[],"boyMarriageSections":[],"girlChildrenSections":[],"boyChildrenSections":[]})");
        // An empty array must give a list that is set and empty. The narrative is absent from the
        // text and stays unset, which keeps "nothing found" apart from "not given".
        QVERIFY(report.girlMarriageSections && report.girlMarriageSections->isEmpty());
        QVERIFY(report.boyChildrenSections && report.boyChildrenSections->isEmpty());
        QVERIFY(!report.fullMarriageNarrative);
    }
};

NV_TEST_CLASS(MarriageRecordsTest)
#include "MarriageRecordsTest.moc"
