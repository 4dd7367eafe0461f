/*
 * Checks the JSON form of the magic wheel and transit graph results, together with the fixed lists
 * of wheel bodies and step lengths. Both fixtures must survive a read and a write unchanged, and
 * single members are then read to pin how null and NaN are handled. The two results differ on a
 * null sample: the graph keeps it as a gap, the wheel refuses the whole text.
 */
#include "NvTest.h"

#include "Models/Transit/MagicWheelBodies.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/TransitGraphBody.h"
#include "Models/Transit/TransitGraphResult.h"
#include "ModuleWire.h"

#include <cmath>
#include <limits>

using namespace nv;
using namespace modtest;

class TransitRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void goldenFixturesRoundTrip() {
        const QByteArray wheel = fixture(QStringLiteral("magic-wheel-result.json"));
        QCOMPARE(roundTrip<MagicWheelResult>(wheel), wheel);
        const QByteArray graph = fixture(QStringLiteral("transit-graph-result.json"));
        QCOMPARE(roundTrip<TransitGraphResult>(graph), graph);

        const auto result = CalcWire::decode<MagicWheelResult>(wheel);
        QCOMPARE(result.tracks->size(), 3);
        QCOMPARE(result.tracks->at(0)->points->at(1), (MagicWheelSample{0.5, 359.875}));
        // A track may lack its point list altogether; this is allowed, unlike a null inside the
        // list.
        QVERIFY(!result.tracks->at(2)->points);
        QVERIFY(std::isnan(result.currentLongitudes->at(3)));
        QVERIFY2(!CalcWire::decode<TransitGraphResult>(graph).series->at(0)->points->at(2),
                 "a null transit sample reads as a missing sample");
    }

    void nullMagicWheelSampleFailsTheRead() {
        QVERIFY(readError<MagicWheelResult>(R"({"tracks":[{"bodyIndex":1,"points":[null]}]})"));
        // The null follows a valid sample, so the check has to cover the whole list and not just
        // its first element.
        QVERIFY(readError<MagicWheelTrack>(R"({"points":[{"progress":0,"longitude":1},null]})"));
    }

    void absentMembers() {
        const auto wheel = CalcWire::decode<MagicWheelResult>(R"({"tracks":[]})");
        // An absent list is unset and not empty, so callers have to test it before use. A missing
        // number, such as progress below, reads as zero.
        QVERIFY(!wheel.currentLongitudes);
        const auto sample = CalcWire::decode<MagicWheelSample>(R"({"longitude":5})");
        QCOMPARE(double(sample.progress), 0.0);
        const auto graph = CalcWire::decode<TransitGraphResult>(R"({"series":null})");
        QVERIFY(!graph.series && !graph.transitEvents);
    }

    void nanSamplesCompareEqual() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Two NaN longitudes count as equal, so results with gaps can be compared. The second
        // check shows that the progress values still decide when they differ.
        QCOMPARE((MagicWheelSample{0.25, nan}), (MagicWheelSample{0.25, nan}));
        QVERIFY((MagicWheelSample{0.25, nan}) != (MagicWheelSample{0.5, nan}));
    }

    void ketuIsWrittenWithMinusOne() {
        // A negative id is an ordinary value here and is written as it stands, not as null.
        QCOMPARE(wire(TransitGraphBody{QStringLiteral("Ke"), -1, QStringLiteral("Ketu")}),
                 QStringLiteral(R"({"code":"Ke","swissephId":-1,"displayName":"Ketu"})"));
    }

    void bodiesAndStepLengths() {
        QCOMPARE(MagicWheelBodies::codes().size(), 12);
        QCOMPARE(MagicWheelBodies::codes().first(), QStringLiteral("Su"));
        QCOMPARE(MagicWheelBodies::codes().last(), QStringLiteral("Pl"));
        QCOMPARE(MagicWheelBodies::stepLengths.size(), std::size_t(4));
        // The 1.0 matters: 1 / 1440 in integers would be zero.
        QCOMPARE(MagicWheelBodies::stepLengths[2], 1.0 / 1440);
    }
};

NV_TEST_CLASS(TransitRecordsTest)
#include "TransitRecordsTest.moc"
