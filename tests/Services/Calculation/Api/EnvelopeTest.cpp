/*
 * Pins the JSON text that calculation requests and results take on the wire: member order, date
 * forms, null against empty lists, and number digits. Most tests encode a value through the wire
 * helper and search the text; the marriage tests also decode. The process's time zone is set once,
 * before the tests run, because the default almanac range prints a local offset.
 */
#include "NvTest.h"

#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/Api/KpGocharaWireRequest.h"
#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Models/Transit/MagicWheelRequest.h"

#include <QFile>

#include <ctime>

using namespace nv;

namespace {

template <class T> QString wire(const T& value) {
    return QString::fromUtf8(CalcWire::encode(value));
}

} // namespace

class EnvelopeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The first almanac row expects +05:30, which a machine in another zone would not print.
        // tzset makes the C library take up the changed TZ.
        qputenv("TZ", "Asia/Colombo");
        tzset();
    }

    void gocharaWritesTransitNatalSettings() {
        const QString text =
            wire(KpGocharaWireRequest{TathKalaCalculationRequest{}, TathKalaCalculationRequest{},
                                      std::make_shared<const HoroscopeSettings>()});
        // A missing natal or settings gives index -1, which breaks the ordering check below, so
        // presence and order are tested together.
        const auto transit = text.indexOf(u"\"transit\":{"), natal = text.indexOf(u"\"natal\":{"),
                   settings = text.indexOf(u"\"settings\":{");
        QVERIFY(text.startsWith(u"{\"transit\":{"));
        QVERIFY(transit < natal && natal < settings);
    }

    void almanacRange_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        // With the clock at 15:42 on 5 March the range starts at that day's midnight and ends
        // seven days later, and both ends keep the local offset.
        QTest::newRow("default range from the clock") << QDate() << QDate() << "2024-03-05T00:00:00+05:30"
                                                      << "2024-03-12T00:00:00+05:30";
        QTest::newRow("picked dates carry no zone")
            << QDate(2024, 3, 5) << QDate(2024, 3, 12) << "2024-03-05T00:00:00"
            << "2024-03-12T00:00:00";
        QTest::newRow("end not after start becomes start plus a day")
            << QDate(2024, 3, 5) << QDate(2024, 3, 5) << "2024-03-05T00:00:00"
            << "2024-03-06T00:00:00";
        // The default end would be 12 March, which is before 1 April, so the end becomes the start
        // plus one day, 2 April.
        QTest::newRow("picked start after the default end")
            << QDate(2024, 4, 1) << QDate() << "2024-04-01T00:00:00"
            << "2024-04-02T00:00:00";
    }
    void almanacRange() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        const DateTime now = *DateTime::fromParts(2024, 3, 5, 15, 42, 10, 0, DateTime::Kind::Local);
        // The table marks a date that was not picked as an invalid QDate; the range takes it as
        // nullopt.
        const auto [from, to] =
            LithaAlmanacRequest::range(start.isValid() ? std::optional(start) : std::nullopt,
                                       end.isValid() ? std::optional(end) : std::nullopt, now);
        LithaAlmanacRequest request{
            LithaAlmanacMode::DailyPanchanga, from, to, 6.9, 79.85, 5.5, false, nullptr};
        const QString text = wire(request);
        QVERIFY2(
            text.contains(QStringLiteral(R"("startLocal":"%1","endLocal":"%2",)").arg(startText, endText)),
            qPrintable(text));
        QVERIFY(text.endsWith(u"\"showGatiFormat\":false,\"settings\":null}"));
    }

    void marriageDasaListsStayAbsent() {
        // The text names boyDasa alone, as an empty list. The two states must stay apart both
        // ways: absent is written back as null, empty as [].
        const auto missing = CalcWire::decode<MarriageCalculationResult>(R"({"boyDasa":[]})");
        QVERIFY2(!missing.girlDasa, "an absent dasa list reads as no list");
        QVERIFY(missing.boyDasa && missing.boyDasa->isEmpty());
        QVERIFY(!missing.girl && !missing.kuta);
        QVERIFY(wire(missing).contains(u"\"girlDasa\":null,\"boyDasa\":[]}"));
    }

    void marriageResultGoldenFixture() {
        QFile file(nv::test::dataPath(QStringLiteral("modules/marriage-result.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll().trimmed();
        const auto result = CalcWire::decode<MarriageCalculationResult>(text);
        // The round trip must give back the file byte for byte, which covers member order, nulls
        // and number digits at once. Trimming drops outer whitespace, such as a last newline, that
        // the encoder does not write.
        QCOMPARE(CalcWire::encode(result), text);
        QCOMPARE(result.girlDasa->first().name, QStringLiteral("Moon"));
        QVERIFY(result.kujaDosha->boy->hasAnyDosha());
    }

    void settingsCompareByIdentity() {
        const auto settings = std::make_shared<const HoroscopeSettings>();
        const ChartWireRequest a{TathKalaCalculationRequest{}, settings};
        QCOMPARE(a, (ChartWireRequest{TathKalaCalculationRequest{}, settings}));
        // Settings with the same content in another object make the requests unequal, although the
        // next check shows that both encode to the same text.
        QVERIFY(a != (ChartWireRequest{TathKalaCalculationRequest{},
                                       std::make_shared<const HoroscopeSettings>()}));
        QCOMPARE(wire(a), wire(ChartWireRequest{TathKalaCalculationRequest{},
                                                std::make_shared<const HoroscopeSettings>()}));
    }

    void magicWheelWithoutBodies() {
        const MagicWheelRequest request{2460374.5, 2460375.5, 1.0 / 24, QList<int>{}, 2460375, nullptr};
        // 1/24 is written with enough digits to read back as the same double, and an empty list is
        // [] and not null.
        QVERIFY(wire(request).contains(u"\"stepDays\":0.041666666666666664,\"bodyIndexes\":[],"));
    }
};

NV_TEST_CLASS(EnvelopeTest)
#include "EnvelopeTest.moc"
