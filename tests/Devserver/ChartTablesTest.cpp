/*
 * Checks two lookup tables of fixed chart rules: how well a planet stands in a sign, and which
 * houses it aspects. Planets go in as two-letter codes and signs as numbers counted from 1 for
 * Aries.
 */
#include "NvTest.h"

#include "ChartTables.h"

using namespace nv::devserver;

class ChartTablesTest : public QObject {
    Q_OBJECT
private slots:
    void dignityOfAPlanetInASign_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Sun exalted in Aries") << "Su" << 1 << "Exalted";
        QTest::newRow("Sun debilitated in Libra") << "Su" << 7 << "Debilitated";
        QTest::newRow("Saturn debilitated in Aries") << "Sa" << 1 << "Debilitated";
        QTest::newRow("Mars own in Scorpio") << "Ma" << 8 << "Own";
        QTest::newRow("Moon in the Sun's Leo, a friend") << "Mo" << 5 << "Friend";
        QTest::newRow("Venus in the Sun's Leo, an enemy") << "Ve" << 5 << "Enemy";
        QTest::newRow("Jupiter in Saturn's Aquarius, neutral") << "Ju" << 11 << "Neutral";
        // For a node the answer is an empty string, not an error, so a caller has to expect having
        // no dignity to show.
        QTest::newRow("the nodes have none") << "Ra" << 3 << "";
    }

    void dignityOfAPlanetInASign() {
        QFETCH(QString, code);
        QFETCH(int, sign);
        QFETCH(QString, expected);
        QCOMPARE(ChartTables::dignity(code.toStdString(), sign), expected);
    }

    // The vectors are compared element by element, so the ascending order counts as well as the
    // houses.
    void specialAspects() {
        QCOMPARE(ChartTables::aspectHouses("Ma"), (std::vector<int>{4, 7, 8}));
        QCOMPARE(ChartTables::aspectHouses("Sa"), (std::vector<int>{3, 7, 10}));
        QCOMPARE(ChartTables::aspectHouses("Ve"), (std::vector<int>{7}));
    }
};

NV_TEST_CLASS(ChartTablesTest)
#include "ChartTablesTest.moc"
