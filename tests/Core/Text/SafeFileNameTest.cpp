/*
 * Runs a table of raw names through SafeFileName::clean and compares each result with the exact
 * text expected, so a changed replacement rule fails in a named row.
 */
#include "NvTest.h"

#include "Core/Text/SafeFileName.h"

using namespace nv;

class SafeFileNameTest : public QObject {
    Q_OBJECT
private slots:
    void clean_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain name kept") << "Amal"
                                         << "Amal";
        QTest::newRow("Sinhala and spaces kept") << "අමල් පෙරේරා"
                                                 << "අමල් පෙරේරා";
        QTest::newRow("slash") << "a/b"
                               << "a_b";
        // Dots are kept; only the two slashes turn into underscores, which leaves no path
        // separator.
        QTest::newRow("parent folder") << "../x/Amal"
                                       << ".._x_Amal";
        QTest::newRow("backslash and drive") << "C:\\x"
                                             << "C__x";
        // Each forbidden character gets its own underscore and runs are not merged: the quote and
        // the < after c give two, and so do the > and the | after d.
        QTest::newRow("wildcards and quotes") << "a*b?\"c\"<d>|"
                                              << "a_b__c__d__";
        QTest::newRow("control characters") << "a\tb\nc"
                                            << "a_b_c";
        // An empty name stays empty; no substitute name is made up.
        QTest::newRow("empty") << ""
                               << "";
    }
    void clean() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(SafeFileName::clean(name), expected);
    }
};

NV_TEST_CLASS(SafeFileNameTest)
#include "SafeFileNameTest.moc"
