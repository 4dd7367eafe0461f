/*
 * Checks the Tath Kala information rail by handing results straight to the view model's
 * rebuildInfoRail(), while the model's own chart requests stay unanswered in a FakeCalcService.
 * What the rail shows comes from several places: the name from the metadata of the boundary's
 * current chart, the date, time and coordinates from the request, the place name from the session
 * location, and the sections from the result's insights. A test therefore sets the current chart
 * and any location before it rebuilds, and then reads the rail's labels.
 */
#include "TathKalaWidgetFixture.h"

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/WrappingLabel.h"
#include "Views/Horoscope/Regions/TathKalaInfoRailView.h"

#include <QLabel>

using namespace nv;
using namespace nv::test;
using nv::ui::ElidedLabel;
using nv::ui::TathKalaInfoRailView;
using nv::ui::TathKalaViewModel;
using nv::ui::WrappingLabel;

namespace {

// The one-digit day, minute and second bring out the zero padding in "2025 March 05" and
// "14:07:09", and the hour 14 the 24-hour form.
DateTime railClock() {
    return DateTime(DateTime::fromParts(2025, 3, 5, 14, 7, 9)->ticks(), DateTime::Kind::Local);
}

// Makes a chart current whose metadata differs from the default only in the user name; its request
// and result are left at their defaults. Passing nullopt stands for a chart without a name, for
// which the rail shows "Current Chart".
void makeCurrent(const std::optional<QString>& userName) {
    HoroscopeFileMetadata metadata = CalculationBoundary::defaultMetadata();
    metadata.userName = userName;
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(),
                                         std::make_shared<const HoroscopeFileMetadata>(metadata),
                                         std::make_shared<const TathKalaCalculationResult>());
}

// Coordinates are signed degrees: north and east are positive, south and west negative.
TathKalaCalculationRequest requestAt(double latitude, double longitude) {
    TathKalaCalculationRequest request;
    request.targetDateTime = railClock();
    request.temporaryLatitude = latitude;
    request.temporaryLongitude = longitude;
    return request;
}

} // namespace

// The information rail shows what the view model built after a calculation: the head elided on one
// line each, the time under the "Chart" bar, and the server's sections as wrapping rows.
class TathKalaInfoRailViewTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // Declared before the rail, which is built on a raw pointer to it, so that it is destroyed
    // after the rail.
    std::unique_ptr<TathKalaViewModel> m_vm;
    std::unique_ptr<TathKalaInfoRailView> m_rail;

    // Collects the headings by their style class and only below the section list, so the title of
    // the "Chart" bar is not among them. They come in the order the labels were added, which the
    // comparison with the server's order relies on.
    QStringList sectionTitles() const {
        QStringList titles;
        for (QLabel* label : m_rail->sectionList()->findChildren<QLabel*>())
            if (label->property("nvClass").toString().contains(QStringLiteral("panelHeadLabel")))
                titles << label->text();
        return titles;
    }

private slots:
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        CalcServices::setCurrent(m_service);
        // The model's own calculations wait; the tests give it their answers.
        m_vm = std::make_unique<TathKalaViewModel>(&railClock);
        settleEvents();
        // Built before any result is given, so the tests see the rail follow the model's rebuild
        // and not just its first filling.
        m_rail = std::make_unique<TathKalaInfoRailView>(m_vm.get());
        m_rail->resize(260, 600);
    }

    // The rail goes before the model it points to, and waiting charts are cancelled while the
    // model is still there. The boundary is reset because the chart set by makeCurrent() is shared
    // by the whole process.
    void cleanup() {
        m_rail.reset();
        cancelWaitingCharts(*m_service);
        m_vm.reset();
        CalculationBoundary::reset();
        CalcServices::setCurrent(nullptr);
    }

    void beforeTheFirstResultTheBadgeAsks() {
        QCOMPARE(m_rail->badge()->text(), QStringLiteral("?"));
        QVERIFY(sectionTitles().isEmpty());
    }

    // Minutes are the fraction of a degree times 60: 6.9 gives 0.9 * 60 = 54, and 79.8666 gives
    // 52. Whole minutes take two digits, as in 00', and a half is kept, as in 54.5'. The sign
    // turns into a letter and is not printed, and zero counts as N and E.
    void theHeadShowsNameDateAndPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("place");
        QTest::newRow("leading spaces give the first letter, in upper case")
            << "  anna" << 6.9 << 79.86666666666667 << "A"
            << "6 Deg 54' N, 79 Deg 52' E";
        QTest::newRow("latitude 0 is north and longitude 0 east") << "Bo" << 0.0 << 0.0 << "B"
                                                                  << "0 Deg 00' N, 0 Deg 00' E";
        QTest::newRow("minutes 54.5 show as 54.5") << "Cid" << -(6 + 54.5 / 60) << -(79 + 54.5 / 60) << "C"
                                                   << "6 Deg 54.5' S, 79 Deg 54.5' W";
    }
    void theHeadShowsNameDateAndPlace() {
        QFETCH(QString, name);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, badge);
        QFETCH(QString, place);
        makeCurrent(name);
        // With the place name blanked, the place text is the coordinates alone and can be compared
        // in full; a name would stand in front of them.
        LocationTimeSettings unnamed;
        unnamed.placeName = QString();
        m_vm->setSessionLocation(unnamed);
        m_vm->rebuildInfoRail(tathKalaMomentAnswer(), requestAt(latitude, longitude));
        QCOMPARE(m_rail->badge()->text(), badge);
        QCOMPARE(m_rail->badge()->alignment(), Qt::AlignCenter);
        // Only the badge skips the leading spaces: "  anna" gives the badge "A", while the name is
        // shown as it was stored.
        QCOMPARE(m_rail->nameText()->text(), name);
        QCOMPARE(m_rail->dateText()->text(), QStringLiteral("2025 March 05"));
        QCOMPARE(m_rail->placeText()->text(), place);
        QCOMPARE(m_rail->timeText()->text(), QStringLiteral("14:07:09"));
    }

    void theServersSectionsAreListedAsPlainWrappingRows() {
        makeCurrent(std::nullopt);
        TathKalaCalculationResult result = tathKalaMomentAnswer();
        const QList<MainInfoSection> sections = *result.insights->infoPanel;
        QVERIFY(!sections.isEmpty());
        // A copy of a real section with markup in its title and one long item. A label left to
        // detect the format itself would draw the title in bold.
        MainInfoSection marked = sections.first();
        marked.title = QStringLiteral("<b>Bold</b>");
        marked.items = QList<MainInfoItem>{
            {QStringLiteral("A label long enough to need a second line within its column"),
             QStringLiteral("a value that goes on and on and on until it has to wrap as well")}};
        // Added last, so that its single item supplies the last two wrapping labels, which are
        // picked out by position below.
        result.insights->infoPanel->append(marked);
        m_vm->rebuildInfoRail(result, requestAt(6.9, 79.85));
        // Wrapped heights exist only once the layout has given the labels their widths, so the
        // rail has to be shown first.
        m_rail->show();
        settleEvents();

        QStringList expected;
        for (const MainInfoSection& section : *result.insights->infoPanel)
            expected << section.title.value_or(QString());
        QCOMPARE(sectionTitles(), expected);
        QCOMPARE(m_rail->nameText()->text(), QStringLiteral("Current Chart"));
        // text() returns the tags unchanged in either format, so the format itself has to be
        // checked on each label.
        for (QLabel* label : m_rail->sectionList()->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        const QList<WrappingLabel*> rows = m_rail->sectionList()->findChildren<WrappingLabel*>();
        // A row adds its label before its value, so the last two entries are the label and the
        // value of the long item.
        WrappingLabel* longLabel = rows.at(rows.size() - 2);
        WrappingLabel* longValue = rows.last();
        QVERIFY(longLabel->wordWrap() && longValue->wordWrap());
        QVERIFY(longLabel->width() <= 160);
        // One and a half line heights lie between one line and two: with a 16 pixel font the limit
        // is 24, so one line of 16 fails and two of 32 pass.
        QVERIFY2(longLabel->height() > longLabel->fontMetrics().height() * 3 / 2, "the label wraps");
        QVERIFY2(longValue->height() > longValue->fontMetrics().height() * 3 / 2, "the value wraps");
    }

    // With the insights gone the rebuild must still fill the head and the time. The section list
    // has to hold no widget at all, so an empty heading or row would fail too.
    void aResultWithoutSectionsShowsTheHeadAndTheChartBarOnly() {
        makeCurrent(QStringLiteral("Anna"));
        TathKalaCalculationResult result = tathKalaMomentAnswer();
        result.insights.reset();
        m_vm->rebuildInfoRail(result, requestAt(6.9, 79.85));
        QVERIFY(sectionTitles().isEmpty());
        QVERIFY(m_rail->sectionList()->findChildren<QWidget*>().isEmpty());
        QCOMPARE(m_rail->timeText()->text(), QStringLiteral("14:07:09"));
        auto* chartTitle = m_rail->findChild<QLabel*>(QStringLiteral("ChartTitle"));
        QCOMPARE(chartTitle->text(), QStringLiteral("Chart"));
    }

    // The place reads whole on more lines in a narrow rail; the name, which the user types, may end in
    // an ellipsis.
    void aLongPlaceWrapsWhole() {
        makeCurrent(QStringLiteral("Anna"));
        LocationTimeSettings far;
        far.placeName = QStringLiteral("Sri Jayawardenepura Kotte by the lake, Western Province, Sri Lanka");
        m_vm->setSessionLocation(far);
        m_vm->rebuildInfoRail(tathKalaMomentAnswer(), requestAt(6.9, 79.85));
        m_rail->show();
        settleEvents();
        ElidedLabel* place = m_rail->placeText();
        // Only the start is compared, because the coordinates may follow the name.
        QVERIFY(place->text().startsWith(far.placeName.value()));
        // Retried, since the label may get its final height in a later layout pass.
        QTRY_VERIFY(!place->isElided());
        // "Anna" takes one line, so the height of the name serves as the measure: the place must
        // be at least two such lines high.
        QVERIFY(place->height() >= 2 * m_rail->nameText()->height());
    }

    // No result has been given here, so the bar must take its new text from the language switch
    // alone, without a rebuild.
    void aLanguageSwitchRelabelsTheChartBarOfTheSameRail() {
        auto* chartTitle = m_rail->findChild<QLabel*>(QStringLiteral("ChartTitle"));
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(m_rail->findChild<QLabel*>(QStringLiteral("ChartTitle")), chartTitle);
        QCOMPARE(chartTitle->text(),
                 LocalizationService::getString(QStringLiteral("NvString.Main.ChartSection")));
        QVERIFY(chartTitle->text() != QStringLiteral("Chart"));
        // cleanup() leaves the language as it is, so the test puts English back itself; init()
        // also sets it before each test.
        LocalizationService::apply(QStringLiteral("en"));
    }
};

NV_TEST_CLASS(TathKalaInfoRailViewTest)
#include "TathKalaInfoRailViewTest.moc"
