/*
 * Fills the HTML report template from small models and checks the resulting page as text: its
 * escaping, its table rows, its heads and its fonts. The input goes through the service's template
 * model into `generateHtml`, and the helpers here count fragments in the result. One test
 * redirects the template folder, which is state shared by the service, so the folder is reset
 * after each test.
 */
#include "NvTest.h"

#include "Services/Report/Ui/ReportGenerationService.h"

#include <QRegularExpression>

using namespace nv;
using namespace nv::ui;

namespace {

// The two drawings differ, so each can be counted on its own. Both hold characters that HTML
// escaping would change: double quotes here, and a bare ampersand in the other.
const QString natalSvg =
    QStringLiteral("<svg width=\"400\" height=\"400\"><path d=\"M0 0L1 1\" fill=\"#000\"/></svg>");
const QString navamsaSvg =
    QStringLiteral("<svg width=\"400\" height=\"400\"><path d=\"M2 2\" stroke='a&b'/></svg>");

HoroscopeReportViewModel fixtureModel() {
    HoroscopeReportViewModel model;
    model.title = QStringLiteral("Nerivale Cloud");
    // Name and birth place carry an ampersand, angle brackets and double quotes, the characters
    // whose escaping is checked below.
    model.name = QStringLiteral("A&B <x>");
    model.birthPlace = QStringLiteral("\"Kandy\"");
    model.longitude = QStringLiteral("E 79.8612°");
    model.natalChartSvg = natalSvg;
    model.navamsaChartSvg = navamsaSvg;
    // Three planets against two periods, so the row counts tell the two tables apart.
    model.planetGrid = QList<ReportPlanetRow>{{"Sun", "Leo", "10° 00′", "2", "Magha", "Own"},
                                              {"Moon", "Aries", "3° 20′", "10", "Ashwini", ""},
                                              {"Mars", "Virgo", "1° 00′", "3", "Uttara", ""}};
    model.dasaPeriods =
        QList<ReportDasaRow>{{"Ketu", "1990-01-01", "1997-01-01"}, {"Venus", "1997-01-01", "2017-01-01"}};
    // Only two labels are set. The others are missing from the model and print as empty text.
    model.labels.insertOrAssign(QStringLiteral("Planet"), QStringLiteral("Planet"));
    model.labels.insertOrAssign(QStringLiteral("Name"), QStringLiteral("Name"));
    return model;
}

// The cast turns Qt's wider count into an int, because QCOMPARE needs both sides to have the same
// type.
int count(const QString& html, const QString& what) {
    return int(html.count(what));
}

// The body rows of the table under the section titled by `label`.
int bodyRows(const QString& html, int tableIndex) {
    // Splitting puts the text before the first table at index 0, hence the `+ 1`. An index past
    // the last table gives an empty string and so a count of 0.
    const QStringList bodies = html.split(QStringLiteral("<tbody>"));
    return count(bodies.value(tableIndex + 1).section(QStringLiteral("</tbody>"), 0, 0),
                 QStringLiteral("<tr>"));
}

} // namespace

class ReportGenerationServiceTest : public QObject {
    Q_OBJECT
private slots:
    // An empty folder name brings back the normal template source after the test that points it
    // elsewhere.
    void cleanup() { ReportGenerationService::setTemplateFolderForTests({}); }

    void templateModelHoldsExactlyItsKeys() {
        const TemplateDict model = ReportGenerationService::templateModel(HoroscopeReportViewModel{});
        QStringList keys;
        for (const auto& entry : model)
            keys << entry.first;
        // Compares the order as well as the names. A key that is added, dropped or moved in the
        // model has to be changed here too.
        QCOMPARE(keys,
                 (QStringList{"Title",     "Subtitle",      "Footer",          "Name",        "Sex",
                              "BirthDate", "BirthTime",     "BirthPlace",      "Latitude",    "Longitude",
                              "TimeZone",  "NatalChartSvg", "NavamsaChartSvg", "Nakshatra",   "Tithi",
                              "Yoga",      "Karana",        "PlanetGrid",      "DasaPeriods", "L"}));
        // From an empty view model, a text that was not set is present as none, while the grid and
        // the labels are present as empty containers. The keys are never left out.
        QVERIFY(model.find(QStringLiteral("Title"))->isNone());
        QCOMPARE(model.find(QStringLiteral("PlanetGrid"))->list()->size(), 0);
        QCOMPARE(model.find(QStringLiteral("L"))->dictionary()->size(), 0);
    }

    void escapesTextsAndInsertsTheChartsUnchanged() {
        const QString html = ReportGenerationService::generateHtml(fixtureModel());
        QVERIFY(html.contains(QStringLiteral("A&amp;B &lt;x&gt;")));
        QVERIFY(!html.contains(QStringLiteral("A&B <x>")));
        QVERIFY(html.contains(QStringLiteral("&quot;Kandy&quot;")));
        // Finding the exact source text once shows that the drawing was neither escaped nor
        // inserted a second time.
        QCOMPARE(count(html, natalSvg), 1);
        QCOMPARE(count(html, navamsaSvg), 1);
        QVERIFY(html.contains(QStringLiteral("<title>Nerivale Cloud</title>")));
    }

    void oneRowPerPlanetAndPeriod() {
        const QString html = ReportGenerationService::generateHtml(fixtureModel());
        QCOMPARE(bodyRows(html, 0), 3);
        QCOMPARE(bodyRows(html, 1), 2);
        // A row's longitude, not the birth longitude.
        QVERIFY(html.contains(QStringLiteral("<td>Sun</td><td>Leo</td><td>10° 00′</td>")));
    }

    void headsWithoutRowsAndEmptyMissingLabels() {
        HoroscopeReportViewModel model;
        model.labels.insertOrAssign(QStringLiteral("Planet"), QStringLiteral("Graha"));
        const QString html = ReportGenerationService::generateHtml(model);
        QCOMPARE(bodyRows(html, 0), 0);
        QCOMPARE(bodyRows(html, 1), 0);
        // A label that is set shows up in its head cell, and labels that are missing leave empty
        // cells instead of removing the column.
        QVERIFY(html.contains(QStringLiteral("<th>Graha</th><th></th><th></th>")));
        QVERIFY(html.contains(QStringLiteral("<th></th><th></th><th></th></tr>")));
        // No placeholder opening may survive, even for values the model does not have.
        QVERIFY(!html.contains(QStringLiteral("{{")));
    }

    void fontsComeFromTheProgramOnly() {
        const QString page = ReportGenerationService::loadTemplate(QStringLiteral("HoroscopeReport.html"));
        // Captures the address inside each `url('...')`; only addresses in single quotes are
        // matched.
        const QRegularExpression address(QStringLiteral("url\\('([^']*)'\\)"));
        int fonts = 0;
        for (const auto& match : address.globalMatch(page)) {
            ++fonts;
            QVERIFY2(match.captured(1).startsWith(QStringLiteral("qrc:/fonts/")),
                     qPrintable(match.captured(1)));
        }
        // The exact number matters: without it the loop would pass on a page in which no address
        // matched.
        QCOMPARE(fonts, 8);
        QVERIFY(!page.contains(QStringLiteral("http")));
    }

    void unreadableTemplateGivesTheErrorPage() {
        // Earlier tests have already loaded the template by now, so the new folder has to take
        // effect on the very next page.
        ReportGenerationService::setTemplateFolderForTests(QStringLiteral("/nonexistent-report-templates"));
        const QString html = ReportGenerationService::generateHtml(fixtureModel());
        QVERIFY(html.startsWith(QStringLiteral("<html><body><h1>Error loading template</h1><p>")));
        QVERIFY(html.endsWith(QStringLiteral("</p></body></html>")));
        // Longer than the same frame with an empty paragraph, which means that some error message
        // stands between the tags. Its wording is left open.
        QVERIFY(html.size() >
                QStringLiteral("<html><body><h1>Error loading template</h1><p></p></body></html>").size());
    }
};

NV_TEST_CLASS(ReportGenerationServiceTest)
#include "ReportGenerationServiceTest.moc"
