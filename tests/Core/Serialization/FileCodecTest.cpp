/*
 * Checks the two file codecs, CoreJsonContext and NvJsonContext, which write indented JSON with
 * the declared member names. One sample record is compared byte for byte with a golden file and
 * read back from it; the other tests feed short texts or changed copies of the sample to pin down
 * what is refused, what falls back to a default and what is left out. Static assertions settle at
 * compile time which types a context accepts.
 */
#include "NvTest.h"

#include "TestRecords.h"

#include <QFile>

using nv::CoreJsonContext;
using nv::JsonError;
using nv::NvJsonContext;
using namespace nvtest;

namespace {

// The golden file holds the text of exactly this record, so a change here needs the same change
// there. Both x and y must be set, because they start as NaN, which the file codecs refuse to
// write.
FileRecord sampleRecord() {
    FileRecord r;
    r.x = 100;
    r.y = 50;
    r.theme = QStringLiteral("nv&") + QChar(0x0D9A);
    // An empty list that is present, as opposed to none; it also differs from the default of two
    // sections.
    r.printSlots = QList<FileSection>{};
    r.widths.insertOrAssign(QStringLiteral("Main"), {QStringLiteral("Auto"), QStringLiteral("1.5*")});
    // Stored as direction 1 and 6.5 degrees, so the sample covers the negative branch of
    // latitude().
    r.setLatitude(-6.5);
    return r;
}

// Gives empty bytes when the file cannot be opened. The golden test checks for that first, so that
// a missing file is not reported as a difference in text.
QByteArray golden(const QString& name) {
    QFile file(nv::test::dataPath(QStringLiteral("Serialization/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A context holds only the types declared for it: anything else does not compile.
static_assert(nv::json::InContext<FileRecord, NvJsonContext>);
// A list is accepted when its element type is declared for the context; the list of Point below is
// refused for the same reason.
static_assert(nv::json::InContext<QList<FileSection>, CoreJsonContext>);
// Point and GridMode are described for CalcWireJsonContext alone, so a file context must turn them
// down.
static_assert(!nv::json::InContext<Point, NvJsonContext>);
static_assert(!nv::json::InContext<QList<Point>, CoreJsonContext>);
static_assert(!nv::json::InContext<GridMode, NvJsonContext>);
static_assert(!nv::json::InContext<QObject, nv::CalcWireJsonContext>);

} // namespace

class FileCodecTest : public QObject {
    Q_OBJECT
private slots:
    void indentedTextMatchesGolden() {
        const QByteArray expected = golden(QStringLiteral("file-record.json"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(CoreJsonContext::encode(sampleRecord()), expected);
        // Both contexts have to produce the same bytes, so one golden file serves the two.
        QCOMPARE(NvJsonContext::encode(sampleRecord()), expected);
    }

    void readsBackWhatItWrote() {
        const FileRecord r = CoreJsonContext::decode<FileRecord>(golden(QStringLiteral("file-record.json")));
        QCOMPARE(r.x, 100.0);
        QCOMPARE(r.theme, sampleRecord().theme);
        QCOMPARE(r.latitude(), -6.5);
        QCOMPARE(r.widths, sampleRecord().widths);
        // Were the empty list taken for a missing one, the default of two sections would appear
        // here.
        QVERIFY(r.printSlots && r.printSlots->isEmpty());
        QVERIFY(!r.fontScale);
    }

    void nonFiniteDoubleFailsToWrite_data() {
        QTest::addColumn<double>("x");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("Infinity") << std::numeric_limits<double>::infinity();
    }
    void nonFiniteDoubleFailsToWrite() {
        FileRecord r = sampleRecord();
        // A finite x keeps the failure away from the first member. Height is declared before
        // Stars, so the error must name $.Height although the list holds a NaN too.
        r.x = 1;
        r.stars = {1, std::numeric_limits<double>::quiet_NaN()};
        QFETCH(double, x);
        r.height = x;
        try {
            const QByteArray text = CoreJsonContext::encode(r);
            // Reached when the encoder does not throw; QFAIL ends the test here and shows the text
            // that was written.
            QFAIL(text.constData());
        } catch (const JsonError& e) {
            QCOMPARE(e.path(), QStringLiteral("$.Height"));
        }
        // The wire writes the same record, with the named literal.
        QVERIFY(wire(r).contains(QStringLiteral(R"("height":)")));
    }

    void readRules_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("empty object keeps every default") << QByteArray("{}") << true << 1180.0 << 12;
        QTest::newRow("exact names") << QByteArray(R"({"Width":1180.5,"Section":{"Size":9}})") << true
                                     << 1180.5 << 9;
        // The member starts from a fresh section, so an empty object brings size 12 from the
        // defaults of FileSection.
        QTest::newRow("a section present replaces the default whole")
            << QByteArray(R"({"Section":{}})") << true << 1180.0 << 12;
        // File names are matched with their case. Here width and section count as unknown members
        // and are skipped, which leaves 1180 and 12 rather than 5 and 9.
        QTest::newRow("wire names are not file names")
            << QByteArray(R"({"width":5,"section":{"size":9}})") << true << 1180.0 << 12;
        QTest::newRow("quoted number") << QByteArray(R"({"Width":"5"})") << false << 0.0 << 0;
        QTest::newRow("NaN string") << QByteArray(R"({"X":"NaN"})") << false << 0.0 << 0;
        QTest::newRow("number for a boolean") << QByteArray(R"({"IsMaximized":1})") << false << 0.0 << 0;
        // An integer member takes integer text alone: 2.0 fails although its value is whole.
        QTest::newRow("fraction for an integer")
            << QByteArray(R"({"Section":{"Size":2.0}})") << false << 0.0 << 0;
        QTest::newRow("empty text") << QByteArray("") << false << 0.0 << 0;
        // The file codec steps over the three bytes of the mark, while the wire codec refuses the
        // same text.
        QTest::newRow("byte-order mark passed over") << QByteArray("\xEF\xBB\xBF{}") << true << 1180.0 << 12;
    }
    void readRules() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(JsonError, NvJsonContext::decode<FileRecord>(text));
            return;
        }
        QFETCH(double, width);
        QFETCH(int, size);
        const FileRecord r = NvJsonContext::decode<FileRecord>(text);
        QCOMPARE(r.width, width);
        QCOMPARE(r.section->size, size);
        // X is missing from the rows that succeed, so it keeps its NaN default. NaN is not equal
        // to itself, hence isnan.
        QVERIFY(std::isnan(r.x));
        QCOMPARE(r.stars, QList<double>({0.78, 1.4}));
    }

    void listsReplaceDefaultsWhole() {
        QCOMPARE(NvJsonContext::decode<FileRecord>(R"({"Stars":[]})").stars, QList<double>());
        // The three elements take the place of the two default slots instead of following them.
        // The empty object in the middle becomes a section with its own defaults.
        const auto r =
            NvJsonContext::decode<FileRecord>(R"({"PrintSlots":[{"Size":1},{},{"FontName":"x"}]})");
        QCOMPARE(r.printSlots->size(), 3);
        QCOMPARE(r.printSlots->at(0).size, 1);
        QCOMPARE(r.printSlots->at(1), FileSection{});
    }

    void nullLeavesOutAndReadsAsNone() {
        FileRecord r = sampleRecord();
        r.theme.reset();
        r.section.reset();
        const QByteArray text = CoreJsonContext::encode(r);
        QVERIFY(!text.contains("Theme"));
        QVERIFY(!text.contains("Section"));
        // A cleared theme is left out of the text, and a missing member takes its default, so the
        // theme comes back as nv-dark. Reading none takes an explicit null, as the next line
        // shows.
        QCOMPARE(CoreJsonContext::decode<FileRecord>(text).theme, FileRecord{}.theme);
        QVERIFY(!NvJsonContext::decode<FileRecord>(R"({"Theme":null})").theme);
        QVERIFY(!NvJsonContext::decode<std::optional<FileRecord>>("null").has_value());
        QVERIFY(NvJsonContext::decode<std::optional<FileRecord>>(" {} ").has_value());
    }

    // The codec takes one form, hyphenated and without braces, in either case, and writes it in
    // lower case. It is stricter than QUuid's own parser, which accepts braces.
    void identifiers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written"); // empty: the read fails
        QTest::newRow("lower case") << QByteArray(R"("0f8fad5b-d9cb-469f-a165-70867728950e")")
                                    << QByteArray(R"("0f8fad5b-d9cb-469f-a165-70867728950e")");
        QTest::newRow("upper case is written back lower")
            << QByteArray(R"("0F8FAD5B-D9CB-469F-A165-70867728950E")")
            << QByteArray(R"("0f8fad5b-d9cb-469f-a165-70867728950e")");
        QTest::newRow("braces") << QByteArray(R"("{0f8fad5b-d9cb-469f-a165-70867728950e}")") << QByteArray();
        QTest::newRow("no hyphens") << QByteArray(R"("0f8fad5bd9cb469fa16570867728950e")") << QByteArray();
        QTest::newRow("not hexadecimal")
            << QByteArray(R"("0f8fad5b-d9cb-469f-a165-70867728950g")") << QByteArray();
    }
    void identifiers() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(JsonError, NvJsonContext::decode<QUuid>(text));
            return;
        }
        QCOMPARE(NvJsonContext::encode(NvJsonContext::decode<QUuid>(text)), written);
    }

    void writingTwiceIsByteIdentical() {
        QCOMPARE(CoreJsonContext::encode(sampleRecord()), CoreJsonContext::encode(sampleRecord()));
    }

    void emptyContainersAreWrittenShort() {
        // An empty map or list stays on one line without inner blanks; a single element already
        // brings line breaks and an indent of two spaces.
        nv::OrderedMap<QString, QList<QString>> empty;
        QCOMPARE(NvJsonContext::encode(empty), QByteArray("{}"));
        QCOMPARE(NvJsonContext::encode(QList<double>()), QByteArray("[]"));
        QCOMPARE(NvJsonContext::encode(QList<double>{1}), QByteArray("[\n  1\n]"));
    }
};

NV_TEST_CLASS(FileCodecTest)
#include "FileCodecTest.moc"
