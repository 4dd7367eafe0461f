#include "TextTables.h"
#include "NvTest.h"

#include <algorithm>

// The settings, marriage and almanac areas must hold every key the screens ask for: a lost or
// misfiled line shows a raw key instead of its text, in one language only.

using nv::test::readTextTable;
using nv::test::TextEntry;

class TextTablesTest : public QObject {
    Q_OBJECT
private slots:
    void areaCounts_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("sinhala");
        QTest::newRow("Settings") << QStringLiteral("Settings") << 122 << 117;
        QTest::newRow("Option") << QStringLiteral("Option") << 133 << 133;
        QTest::newRow("Runtime") << QStringLiteral("Runtime") << 16 << 16;
        QTest::newRow("Marriage") << QStringLiteral("Marriage") << 269 << 269;
        QTest::newRow("Litha") << QStringLiteral("Litha") << 88 << 88;
        QTest::newRow("Vastu") << QStringLiteral("Vastu") << 86 << 86;
        QTest::newRow("SoundYoni") << QStringLiteral("SoundYoni") << 11 << 11;
    }

    void areaCounts() {
        QFETCH(QString, area);
        QFETCH(int, english);
        QFETCH(int, sinhala);
        const auto count = [&](const QString& fileName) {
            const QList<TextEntry> entries = readTextTable(fileName).entries;
            return std::count_if(entries.begin(), entries.end(), [&](const TextEntry& entry) {
                return nv::test::textArea(entry.key) == area;
            });
        };
        QCOMPARE(count(QStringLiteral("en.tsv")), english);
        QCOMPARE(count(QStringLiteral("si-LK.tsv")), sinhala);
    }

    void englishOnlyKeysStayOutOfSinhala_data() {
        QTest::addColumn<QString>("key");
        // The notes on stored legacy keys, written for implementers; every other text reads in Sinhala.
        QTest::newRow("standard ayanamsa keys") << QStringLiteral("NvString.Settings.Note.StandardAyanamsaKeys");
        QTest::newRow("sunrise values") << QStringLiteral("NvString.Settings.Note.SunriseValues");
    }

    void englishOnlyKeysStayOutOfSinhala() {
        QFETCH(QString, key);
        QVERIFY(readTextTable(QStringLiteral("en.tsv")).texts.contains(key));
        QVERIFY(!readTextTable(QStringLiteral("si-LK.tsv")).texts.contains(key));
    }

    void thathwaFamilyIsComplete_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("English") << QStringLiteral("en.tsv");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK.tsv");
    }

    void thathwaFamilyIsComplete() {
        // The almanac builds these keys from a number, so a gap shows a raw key in a result row.
        QFETCH(QString, fileName);
        const QHash<QString, QString> texts = readTextTable(fileName).texts;
        const QString prefix = QStringLiteral("NvString.Litha.Thathwa.");
        for (int n = 1; n <= 20; ++n)
            QVERIFY2(texts.contains(prefix + QString::number(n)), qPrintable(prefix + QString::number(n)));
        QVERIFY(!texts.contains(prefix + u'0'));
        QVERIFY(!texts.contains(prefix + QStringLiteral("21")));
    }
};

NV_TEST_CLASS(TextTablesTest)
#include "TextTablesTest.moc"
