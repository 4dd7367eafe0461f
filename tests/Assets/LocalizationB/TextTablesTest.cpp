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
        QTest::newRow("Settings") << QStringLiteral("Settings") << 113 << 40;
        QTest::newRow("Option") << QStringLiteral("Option") << 133 << 124;
        QTest::newRow("Runtime") << QStringLiteral("Runtime") << 16 << 11;
        QTest::newRow("Marriage") << QStringLiteral("Marriage") << 261 << 220;
        QTest::newRow("Litha") << QStringLiteral("Litha") << 79 << 73;
        QTest::newRow("Vastu") << QStringLiteral("Vastu") << 86 << 86;
        QTest::newRow("SoundYoni") << QStringLiteral("SoundYoni") << 10 << 10;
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
        QTest::newRow("file command") << QStringLiteral("NvString.Marriage.OpenVrhm");
        QTest::newRow("place phrase of the summary") << QStringLiteral("NvString.Runtime.Place");
        QTest::newRow("almanac date column") << QStringLiteral("NvString.Litha.Col.StartDate");
        QTest::newRow("option kept in English") << QStringLiteral("NvString.Option.Bhava.Equal");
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
