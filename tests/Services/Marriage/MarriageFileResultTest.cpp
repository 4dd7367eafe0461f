/*
 * Checks that two marriage file results compare by value and that the text form shows both
 * partners. The helper builds the same filled-in pair on each call, the data rows each change one
 * member of a copy, and the tests set such a copy against a fresh pair.
 */
#include "MarriageFileResultMetaType.h"
#include "NvTest.h"

#include "Services/Marriage/MarriageFileResult.h"

using namespace nv;

namespace {

MarriageFileResult pair() {
    MarriageFileResult r;
    r.girlRequest.targetDateTime = *DateTime::fromParts(1995, 3, 14, 8, 25, 0);
    r.girlRequest.timeZoneDifference = 5.5;
    r.girlMetadata.userName = QStringLiteral("Asha");
    r.boyRequest.targetDateTime = *DateTime::fromParts(1992, 11, 2, 21, 40, 30);
    r.boyMetadata.userName = QStringLiteral("Ravi");
    r.boyMetadata.isMale = true;
    return r;
}

} // namespace

class MarriageFileResultTest : public QObject {
    Q_OBJECT

private slots:
    // Each row starts again from pair(), so it differs from the reference in one member and an
    // equality that skipped that member would fail on that row alone.
    void eachMemberTakesPartInEquality_data() {
        QTest::addColumn<MarriageFileResult>("changed");
        MarriageFileResult r = pair();
        r.girlRequest.temporaryLatitude = 7.29;
        QTest::newRow("girl's request") << r;
        r = pair();
        r.girlMetadata.info = QStringLiteral("notes");
        QTest::newRow("girl's person record") << r;
        r = pair();
        r.boyRequest.isNatal = true;
        QTest::newRow("boy's request") << r;
        r = pair();
        // Sets a place that is present but empty, where pair() leaves the place unset.
        r.boyMetadata.placeE = QString();
        QTest::newRow("an empty place differs from none") << r;
    }
    void eachMemberTakesPartInEquality() {
        QFETCH(MarriageFileResult, changed);
        QCOMPARE(pair(), pair());
        QVERIFY(!(changed == pair()));
    }

    void theTextFormNamesEachMemberWithItsOwnText() {
        const QString text = pair().toString();
        QVERIFY2(text.startsWith(
                     QStringLiteral("MarriageFileResult { GirlRequest = TathKalaCalculationRequest { ")),
                 qPrintable(text));
        // The leading " }, " ties the girl's metadata to the end of her request, which fixes the
        // member order too.
        QVERIFY(
            text.contains(QStringLiteral(" }, GirlMetadata = HoroscopeFileMetadata { UserName = Asha, ")));
        QVERIFY(text.contains(QStringLiteral(" }, BoyRequest = TathKalaCalculationRequest { ")));
        QVERIFY(text.contains(
            QStringLiteral(" }, BoyMetadata = HoroscopeFileMetadata { UserName = Ravi, IsMale = True")));
        QVERIFY(text.endsWith(QStringLiteral(" } }")));
    }
};

NV_TEST_CLASS(MarriageFileResultTest)
#include "MarriageFileResultTest.moc"
