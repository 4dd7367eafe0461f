/*
 * Builds a report text from one fixed chart and checks it in full against a stored English text,
 * then checks single lines for variants of that chart and for Sinhala. The tests share the
 * fixture, which they change through their own copy, and the program-wide language, which is set
 * to English before each of them.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Report/ReportService.h"

#include <QFile>

using namespace nv;

namespace {

// A southern, eastern chart with a planet name longer than its column and no insights.
struct Fixture {
    TathKalaCalculationResult result;
    TathKalaCalculationRequest request;
    HoroscopeFileMetadata metadata;

    // Fills in the southern, eastern and female case. The second grid row leaves its pada and
    // status unset, so the stored text also covers cells without a value.
    Fixture() {
        request.targetDateTime = DateTime::fromDateAndTime(QDate(1990, 5, 12), QTime(8, 30, 15));
        request.temporaryLatitude = -33.8688;
        request.temporaryLongitude = 151.2093;
        request.timeZoneDifference = 5.5;
        metadata.userName = QStringLiteral("Amal");
        metadata.isMale = false;
        metadata.placeE = QStringLiteral("Sydney");
        PanchangaDto panchanga;
        panchanga.nakshatra = QStringLiteral("Rohini");
        panchanga.thithi = QStringLiteral("Dashami");
        panchanga.yoga = QStringLiteral("Siddhi");
        panchanga.karana = QStringLiteral("Vanija");
        panchanga.sunrise = QStringLiteral("06:21:04");
        panchanga.sunset = QStringLiteral("17:58:40");
        result.panchanga = panchanga;
        TathKalaGridRowDto sun;
        sun.planet = QStringLiteral("Sun");
        sun.house = QStringLiteral("10");
        sun.longitude = QStringLiteral("27° 41′ 12″");
        sun.pada = QStringLiteral("2");
        sun.lord = QStringLiteral("Mars");
        sun.status = QStringLiteral("Exalted");
        TathKalaGridRowDto node;
        node.planet = QStringLiteral("NorthNodeMean"); // 13 characters, one more than the column
        node.house = QStringLiteral("3");
        node.longitude = QStringLiteral("4° 02′ 00″");
        node.lord = QStringLiteral("Rahu");
        result.gridRows = QList<TathKalaGridRowDto>{sun, node};
    }
};

// The report is handed its time of creation, and a fixed one keeps the text the same on every run.
const QDateTime reportTime(QDate(2026, 3, 5), QTime(14, 7, 30));

QString golden(const QString& name) {
    QFile file(nv::test::dataPath(QStringLiteral("report/") + name));
    // A file that cannot be opened yields a text naming it, so the comparison fails with the name
    // in its message.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing golden file %1)").arg(name);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class ReportServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so the Sinhala test needs no reset of its own; only the end of the
    // class needs `cleanupTestCase`.
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    void cleanupTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void englishReportMatchesTheGoldenText() {
        const Fixture f;
        const QString text = ReportService::generateFullReport(f.result, f.request, f.metadata, reportTime);
        QCOMPARE(text, golden(QStringLiteral("full-report-en.txt")));
    }

    void maleAndNorthWestAndNoRows() {
        Fixture f;
        f.metadata.isMale = true;
        // Zero latitude is the edge between the hemispheres and has to print as north.
        f.request.temporaryLatitude = 0;
        f.request.temporaryLongitude = -79.8667;
        f.result.gridRows.reset();
        const QString text = ReportService::generateFullReport(f.result, f.request, f.metadata, reportTime);
        QVERIFY(text.contains(QStringLiteral("Gender: Male\n")));
        QVERIFY(text.contains(QStringLiteral(": 00° 00′ 00.00″ (N)\n")));
        // The sign goes into the letter and the figures use the absolute value: 0.8667 * 60 =
        // 52.002 minutes, and 0.002 * 60 = 0.12 seconds.
        QVERIFY(text.contains(QStringLiteral(": 79° 52′ 00.12″ (W)\n")));
        // The heading and its rule, then straight to the blank line before the predictions.
        QVERIFY(text.contains(QString(75, u'-') + QStringLiteral("\n\n---")));
    }

    void sinhalaKeepsItsSectionTitles() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        const Fixture f;
        const QString text = ReportService::generateFullReport(f.result, f.request, f.metadata, reportTime);
        const QString indent(9, u' ');
        for (const char* key : {"NvString.Main.Section.Panchanga", "NvString.Main.Section.Predictions"}) {
            const QString title = LocalizationService::getString(QString::fromLatin1(key));
            // Makes sure that a real title was found; otherwise the next check could pass on a
            // report that prints the bare key.
            QVERIFY2(title != QString::fromLatin1(key), key);
            // The line breaks on both sides pin the title to a line of its own, indented by
            // exactly nine spaces.
            QVERIFY2(text.contains(u'\n' + indent + title + u'\n'), key);
        }
        QVERIFY(text.contains(LocalizationService::getString(QStringLiteral("NvString.Field.Female"))));
    }
};

NV_TEST_CLASS(ReportServiceTest)
#include "ReportServiceTest.moc"
