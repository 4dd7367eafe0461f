/*
 * Checks how the Vastu and sound records are read from JSON and written back. Saved fixtures must
 * survive decoding and encoding byte for byte, while short inline texts pin down the request
 * layout, missing members, defaults and escapes.
 */
#include "NvTest.h"

#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Models/Sound/SoundYoniItemDto.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "ModuleWire.h"

using namespace nv;
using namespace modtest;

class VastuSoundRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void goldenFixturesRoundTrip() {
        const QByteArray vastu = fixture(QStringLiteral("vastu-result.json"));
        QCOMPARE(roundTrip<EkadasaVargaResult>(vastu), vastu);
        const QByteArray sound = fixture(QStringLiteral("sound-yoni-items.json"));
        QCOMPARE(roundTrip<QList<SoundYoniItemDto>>(sound), sound);

        // Equal bytes alone would not show which field a value landed in, so a few decoded values
        // are checked as well.
        const auto result = CalcWire::decode<EkadasaVargaResult>(vastu);
        QCOMPARE(result.auspiciousCount, 7);
        QCOMPARE(result.items->size(), 2);
        QCOMPARE(double(result.areaInSquareVaduRiyan), 12.3456);
    }

    void vastuRequestText_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("square feet, first nakshatra")
            << 0 << QStringLiteral(R"({"floorArea":1200,"unit":0,"vaduRiyanaInches":33,"ownerNakshatra":1})");
        QTest::newRow("square vadu riyan")
            << 2 << QStringLiteral(R"({"floorArea":1200,"unit":2,"vaduRiyanaInches":33,"ownerNakshatra":1})");
    }
    void vastuRequestText() {
        QFETCH(int, unit);
        QFETCH(QString, expected);
        // The zero-based index 0 is sent as 0 + 1 = 1, which is why both rows expect
        // ownerNakshatra to be 1.
        const int nakshatraIndex = 0;
        const VastuRequest request{1200, FloorAreaUnitType(unit), 33, nakshatraIndex + 1};
        QCOMPARE(wire(request), expected);
        QCOMPARE(CalcWire::decode<VastuRequest>(expected.toUtf8()), request);
    }

    void vastuItemsNullOrEmpty() {
        // A list that is left out decodes to no list and is written as null, whereas an empty
        // array decodes to a list that is present but has no entries.
        const auto missing = CalcWire::decode<EkadasaVargaResult>(R"({"auspiciousCount":3})");
        QVERIFY(!missing.items);
        QVERIFY(wire(missing).contains(QStringLiteral(R"("items":null,"auspiciousCount":3})")));
        const auto empty = CalcWire::decode<EkadasaVargaResult>(R"({"items":[]})");
        QVERIFY(empty.items && empty.items->isEmpty());
    }

    void soundItemDefaultsAndEscapes() {
        const auto item = CalcWire::decode<SoundYoniItemDto>(R"({"word":"x"})");
        QVERIFY(!item.isBracketedPhrase && item.totalWeight == 0 && !item.yoniName);

        // The raw string keeps the backslashes, so the JSON reader has to resolve the escapes; the
        // second text holds the letters themselves as UTF-8. Both must give equal items.
        const QByteArray escaped = R"({"word":"\u0D9A\u0DB8"})";
        const QByteArray plain =
            QStringLiteral(R"({"word":"%1"})").arg(QString::fromUtf16(u"\u0D9A\u0DB8")).toUtf8();
        QCOMPARE(CalcWire::decode<SoundYoniItemDto>(plain), CalcWire::decode<SoundYoniItemDto>(escaped));

        // Writing turns the Sinhala letter into an ASCII escape, while the blank and the brackets
        // pass unchanged.
        QCOMPARE(wire(SoundYoniWireRequest{QString::fromUtf16(u"\u0D9A [a]")}),
                 QStringLiteral(R"({"text":"\u0D9A [a]"})"));
        QVERIFY(CalcWire::decode<QList<SoundYoniItemDto>>("[]").isEmpty());
    }
};

NV_TEST_CLASS(VastuSoundRecordsTest)
#include "VastuSoundRecordsTest.moc"
