/*
 * Checks what the marriage workspace view shows for a given answer, size, theme and language. A
 * WorkspaceFixture shows the view over a real view model whose match calls go to a fake service; a
 * test feeds a hand-built answer to the latest call and then reads widgets found by object name.
 * The kuja table and the planet rows are built when their tab first shows, so tests that read them
 * switch tabs first. Theme and language are shared by the whole process, so the tests that change
 * them set them back as they finish.
 */
#include "../../ViewModels/Marriage/MarriageFixture.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Marriage/DualSudarshanaChakraControl.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/Marriage/KutaFamilyCard.h"
#include "Views/Marriage/KutaRowWidget.h"
#include "Views/Marriage/MarriageWorkspaceView.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

// The defaults leave at zero what a score does not use: the sl10 score below is given a percentage
// only, the sl8 score a value only.
KutaSummaryScoreDto workspaceScore(double percentage, int value = 0, int good = 0, int neutral = 0,
                                   int bad = 0) {
    KutaSummaryScoreDto s;
    s.percentage = percentage;
    s.value = value;
    s.good = good;
    s.neutral = neutral;
    s.bad = bad;
    return s;
}

// The hand-written answer with scores, planet rows, an analysis and both kinds of kuja cancellation.
MarriageCalculationResult richAnswer() {
    // The shared answer must already hold kuta, girl and boy, because they are written through
    // below without a check.
    MarriageCalculationResult answer = matchAnswer();
    KutaSummaryReportDto summary;
    summary.sl20 = workspaceScore(62.5, 0, 12, 3, 5);
    summary.in20 = workspaceScore(60, 0, 11, 4, 5);
    summary.sl10 = workspaceScore(33.333);
    summary.in10 = workspaceScore(50);
    summary.sl8 = workspaceScore(0, 27);
    summary.in8 = workspaceScore(0, 19);
    answer.kuta->summary = summary;
    // Three planets with five filled fields each; the tests that count the planet labels expect 3
    // * 5 from them.
    QList<TathKalaGridRowDto> rows;
    for (const char* planet : {"Sun", "Moon", "Mars"}) {
        TathKalaGridRowDto row;
        row.planet = QString::fromLatin1(planet);
        row.sign = QStringLiteral("Aries");
        row.longitude = QStringLiteral("12°34′");
        row.nakshatra = QStringLiteral("Ashwini");
        row.status = QStringLiteral("Own");
        rows << row;
    }
    // Only the middle row gets a text too long for its column, so it can be compared with the
    // short one at index 0.
    rows[1].status =
        QStringLiteral("Exalted in the sign of its friend and aspected by three benefics at once, "
                       "which this column cannot show whole");
    answer.girl->gridRows = rows;
    answer.boy->gridRows = rows;
    MarriageAnalysisReportDto analysis;
    // The tags must come out as plain characters in the narrative box.
    analysis.fullMarriageNarrative = QStringLiteral("<b>House 7</b> is strong.");
    analysis.fullChildrenNarrative = QStringLiteral("House 5 is calm.");
    answer.analysis = analysis;
    return answer;
}

// Twenty families of two variants each, more than the porondam page shows at once.
MarriageCalculationResult manyFamilies() {
    // The two variants of a family share a display name and differ in key and primary flag: family
    // 3 gives k3_0, which is primary, and k3_1, which is not. Twenty families make 40 items.
    MarriageCalculationResult answer = richAnswer();
    QList<std::optional<KutaMatchItemDto>> items;
    for (int family = 0; family < 20; ++family)
        for (int v = 0; v < 2; ++v) {
            // Copies the first item of the list, so the list must be set and its first entry
            // filled.
            KutaMatchItemDto item = *answer.kuta->orderedItems->first();
            item.key = QStringLiteral("k%1_%2").arg(family).arg(v);
            item.displayName = QStringLiteral("Kuta %1").arg(family);
            item.isPrimaryRow = v == 0;
            items << item;
        }
    answer.kuta->orderedItems = items;
    return answer;
}

// The view points to the view model, so it is declared last and destroyed first. The fake gateway
// comes before both, since the view model starts its first match as it is built.
struct WorkspaceFixture {
    std::shared_ptr<FakeCalcService> service = installFakeGateway();
    MarriageWorkspaceViewModel vm;
    MarriageWorkspaceView view{&vm};

    // Shown at a fixed size, because isVisible() is false for the children of a window that is not
    // shown and the geometry checks need a real layout.
    WorkspaceFixture() {
        view.resize(1200, 900);
        view.show();
    }
    ~WorkspaceFixture() { endWaitingCalls(*service); }
    // The result goes through the wire encoding and the gateway, as a service answer would,
    // instead of being set on the view model. The latest call is the one for the pair applied
    // last.
    void apply(const MarriageCalculationResult& result) {
        answer(matchCalls(*service).last(), CalcWire::encode(result));
    }
    // Gives null when no child has that type and name; the test of the late-built pages relies on
    // this. text() below does not check for it, so its label must exist.
    template <class T = QWidget> T* find(const char* name) const {
        return view.findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return find<QLabel>(name)->text(); }
};

// Counts the style changes each widget hears while it lives.
class StyleChangeCount : public QObject {
public:
    // A filter on the application sees an event before the widget does, so the counter has to
    // exist before the view that it measures. Qt drops the filter when this object is destroyed.
    StyleChangeCount() { qApp->installEventFilter(this); }
    QHash<const QObject*, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StyleChange)
            ++counts[watched];
        // False lets the event go on to its widget; true would swallow it and so change the
        // styling being counted.
        return false;
    }
};

// Sends a press, a move and a release straight to the widget, each handled before the next is
// sent. The distance is counted from the middle of the handle and is negative for upwards.
void drag(QWidget* handle, int dy) {
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(0, dy);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // No button changes state during a move, so the button is NoButton while the held one stands
    // in the list after it. In the release it is the other way round.
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

} // namespace

/// The marriage workspace view over its view model and the fake gateway.
class MarriageWorkspaceViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. Colours, text sizes and the charts' readable side follow
    // the theme and its text scale, so the tests start from one known setting.
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    void beforeAnyAnswerTheResultsAreEmptyAndNoErrorShows() {
        WorkspaceFixture w;
        // The view model asks for a match by itself when built, so it is already waiting although
        // the test has clicked nothing.
        QVERIFY(w.vm.isCalculating());
        QVERIFY(w.find("MarriageProgress")->isVisible());
        for (const char* name : {"VisiSl", "VisiInCounts", "DasaSl", "AshtaIn", "SummaryKuja", "SummaryVisha",
                                 "KujaCompatibility", "VishaLagna", "KutaCountLine"})
            QVERIFY2(w.text(name).isEmpty(), name);
        QVERIFY(w.find<QPlainTextEdit>("MarriageNarrative")->toPlainText().isEmpty());
        QVERIFY(w.find<QPlainTextEdit>("ChildrenNarrative")->toPlainText().isEmpty());
        // isHidden() asks whether the panel itself was hidden. isVisible() would also be false
        // merely because the panel's tab is not the current one.
        QVERIFY(w.find("GirlCancellations")->isHidden());
        QVERIFY(w.find("BoyCancellations")->isHidden());
        QVERIFY(w.view.familyCards().isEmpty());
        for (QWidget* rows : w.view.findChildren<QWidget*>(QStringLiteral("PlanetRows")))
            QVERIFY(rows->findChildren<QLabel*>().isEmpty());
        // The cards still show their (empty) charts.
        QVERIFY(w.find<QFrame>("GirlCard")->findChild<NatalChartControl*>()->isVisible());
    }

    void anAnswerFillsSummaryNarrativesAndCards() {
        WorkspaceFixture w;
        w.apply(richAnswer());
        QVERIFY(!w.find("MarriageProgress")->isVisible());
        // At most one decimal is shown: 62.5 keeps it, 60 has none to show and 33.333 becomes
        // 33.3.
        QCOMPARE(w.text("VisiSl"), QStringLiteral("62.5%"));
        QCOMPARE(w.text("VisiIn"), QStringLiteral("60%"));
        QCOMPARE(w.text("DasaSl"), QStringLiteral("33.3%"));
        // Taken from the score's value, 27; its percentage is 0 in this answer.
        QCOMPARE(w.text("AshtaSl"), QStringLiteral("27 / 36"));
        // The order is good, neutral, bad, here 12, 3 and 5.
        QCOMPARE(w.text("VisiSlCounts"), QStringLiteral("12 ✓ · 3 – · 5 ✕"));
        QCOMPARE(w.text("SummaryKuja"), QStringLiteral("Both carry a dosha"));
        QCOMPARE(w.text("SummaryVisha"), QStringLiteral("Not Present"));
        // Server text is shown as it is, never as markup.
        QCOMPARE(w.find<QPlainTextEdit>("MarriageNarrative")->toPlainText(),
                 QStringLiteral("<b>House 7</b> is strong."));
        QCOMPARE(w.view.familyCards().size(), 2);
        // Makes sure that the answer gave the girl a chart, so that the comparison below is not
        // met by two empty ones.
        QVERIFY(!w.vm.girlHouses().isEmpty());
        QCOMPARE(w.find<DualSudarshanaChakraControl>("DualChakra")->drawing().girl, w.vm.girlChartDto());
    }

    void theSplitterKeepsBothRowsWithinTheirBounds() {
        WorkspaceFixture w;
        w.apply(richAnswer());
        QWidget* upper = w.find("MatchingUpperRow");
        // The charts' readable side may ask for more than the usual 240 to 400: the text wins.
        const int least = std::max(240, upper->minimumHeight());
        // Qt keeps handle 0 of a splitter hidden; handle 1 lies between the first two widgets.
        QWidget* handle = w.view.splitter()->handle(1);
        // This drag and the next go far past the limits, so the row stops at its bound and not
        // where the mouse ended. With a minimum height of 300 it would stop at 300 and then at
        // 400; with 450, at 450 both times.
        drag(handle, -500);
        QCOMPARE(upper->height(), least);
        drag(handle, 900);
        QCOMPARE(upper->height(), std::max(400, least));
        QVERIFY(w.view.subTabs()->height() >= 160);
        w.view.resize(1200, 600);
        // The new size has to pass through the layout before the heights are read.
        QApplication::processEvents();
        QVERIFY(upper->height() >= 240);
        QVERIFY(w.view.subTabs()->height() >= 160);
    }

    // Qt Test pairs this with the test of the same name without the suffix and runs that test once
    // for each row.
    void eachChartIsGivenAtLeastItsReadableSide_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::newRow("wide") << QSize(1600, 1000) << 1.0;
        QTest::newRow("first run") << QSize(1000, 560) << 1.0;
        QTest::newRow("smallest window, large text") << QSize(900, 480) << 1.3;
    }

    void eachChartIsGivenAtLeastItsReadableSide() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), textScale);
        // The guard also runs when a failed check returns early. It is declared before the
        // fixture, so the view is gone before the theme is set back.
        const auto restore = qScopeGuard([] { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); });
        WorkspaceFixture w;
        // Replaces the fixture's own 1200 by 900 before the answer comes, so the charts ask for
        // their room in a window that already has the tested size.
        w.view.resize(size);
        w.apply(richAnswer());
        QApplication::processEvents();
        // Within the room it was given: the charts never push the window past its screen.
        QCOMPARE(w.view.size(), size);
        QList<QRect> cards;
        for (const char* name : {"GirlCard", "BoyCard"}) {
            auto* card = w.find<QFrame>(name);
            auto* chart = card->findChild<NatalChartControl*>();
            const QSize readable = chart->readableSize();
            QVERIFY2(readable.width() > 120, name); // the answer's bodies ask for more than the least chart
            QVERIFY2(chart->width() >= readable.width() && chart->height() >= readable.height(),
                     qPrintable(QStringLiteral("%1: %2×%3 for %4×%5")
                                    .arg(QString::fromLatin1(name))
                                    .arg(chart->width())
                                    .arg(chart->height())
                                    .arg(readable.width())
                                    .arg(readable.height())));
            // Taken in the view's coordinates, so the two tops can be compared whatever parents
            // the cards have.
            cards << QRect(card->mapTo(&w.view, QPoint()), card->size());
        }
        // The charts are compared side by side wherever two fit across.
        auto* page = w.view.findChild<QScrollArea*>(QStringLiteral("MatchingScroll"));
        QVERIFY(page);
        // Two cards of 490 need 988 with the gap of 8: in a viewport 1000 wide they must share a
        // top edge, in one 900 wide they may stand one above the other.
        if (page->viewport()->width() >= cards[0].width() + cards[1].width() + 8)
            QCOMPARE(cards[0].top(), cards[1].top());
        // The kuta table stays reachable below them, scrolled to where the window is low.
        QTabWidget* table = w.view.subTabs();
        QVERIFY(table->height() >= 160);
        // With margins of zero the page scrolls no further than it must. The table's rectangle is
        // then mapped to the viewport, where an overlap means that at least part of it can be
        // seen.
        page->ensureWidgetVisible(table, 0, 0);
        QVERIFY(page->viewport()->rect().intersects(QRect(table->mapTo(page->viewport(), QPoint()), table->size())));
    }

    void theCardButtonsMirrorTheViewModel() {
        WorkspaceFixture w;
        auto* card = w.find<QFrame>("GirlCard");
        // The test relies on the order of the buttons within the card: the chart's comes first,
        // the details' second.
        const QList<QRadioButton*> radios = card->findChildren<QRadioButton*>();
        QRadioButton* chart = radios.at(0);
        QRadioButton* details = radios.at(1);
        QVERIFY(chart->isChecked());
        QTest::mouseClick(details, Qt::LeftButton);
        QVERIFY(w.vm.isGirlDetailsShown());
        QVERIFY(card->findChild<QScrollArea*>(QStringLiteral("PersonDetailsLayer"))->isVisible());
        // Clicking the checked Details button again keeps the details.
        QTest::mouseClick(details, Qt::LeftButton);
        QVERIFY(w.vm.isGirlDetailsShown());
        QVERIFY(details->isChecked());
        QVERIFY(!chart->isChecked());
        QVERIFY(card->findChild<QScrollArea*>(QStringLiteral("PersonDetailsLayer"))->isVisible());
        // The two layers take turns, so the chart must be gone while the details show.
        QVERIFY(!card->findChild<NatalChartControl*>()->isVisible());
    }

    void aLongNameIsElidedOnOneLine() {
        WorkspaceFixture w;
        HoroscopeFileMetadata metadata;
        metadata.userName =
            QStringLiteral("Wijesinghe Mudiyanselage Ranasinghe Arachchige Dona Kumarihamy Perera");
        // Sends the girl's current request back with new metadata, so that the name is what
        // changes. The request must be set, as it is read without a check.
        w.vm.receive(SendChartToMarriageMessage{MarriagePersonTarget::Girl, *w.vm.girlRequest(), metadata});
        auto* name = w.find<QFrame>("GirlCard")->findChild<ElidedLabel*>(QStringLiteral("PersonName"));
        // The label keeps the whole name as its text; only what it draws is shortened.
        QCOMPARE(name->text(), *metadata.userName);
        QVERIFY(name->isElided());
        // Less than two lines of its font in height, so the name did not wrap.
        QVERIFY(name->height() < 2 * name->fontMetrics().height());
    }

    void theLeftTabsReadHorizontallyEachWithItsOwnIcon() {
        WorkspaceFixture w;
        LeftTabBar* bar = w.view.tabs()->leftTabBar();
        QCOMPARE(w.view.tabs()->count(), 4);
        QCOMPARE(bar->tabText(1), QStringLiteral("Planets & Dasa"));
        // The icons are compared as pixels cut out of a picture of the whole bar.
        const QImage strip = bar->grab().toImage();
        QList<QImage> icons;
        for (int i = 0; i < 4; ++i) {
            const QRect tab = bar->tabRect(i);
            QVERIFY(tab.width() > tab.height()); // a horizontal label, not a turned one
            const qreal dpr = strip.devicePixelRatio();
            // A square of 20 that starts 12 from the tab's left edge and is centred on its height.
            // The picture is in device pixels, so both position and size are multiplied: at a
            // ratio of 2 the cut is 40 by 40.
            const QRect icon(QPoint(tab.left() + 12, tab.center().y() - 10) * dpr, QSize(20, 20) * dpr);
            icons << strip.copy(icon);
        }
        // Each pair is compared once, from 0 and 1 to 2 and 3, which makes six comparisons.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                QVERIFY2(icons[i] != icons[j], qPrintable(QStringLiteral("tabs %1 and %2").arg(i).arg(j)));
    }

    void theFilterButtonsFollowTheViewModel() {
        WorkspaceFixture w;
        w.apply(richAnswer());
        auto* both = w.find<QRadioButton>("TraditionBoth");
        auto* sriLankan = w.find<QRadioButton>("TraditionSriLankan");
        QVERIFY(both->isChecked());
        QTest::mouseClick(sriLankan, Qt::LeftButton);
        QCOMPARE(w.vm.traditionFilter(), std::optional(KutaTradition::SriLankan));
        QVERIFY(sriLankan->isChecked());
        QVERIFY(!both->isChecked());

        // Back to both traditions first, so the variant check that follows is not narrowed by the
        // tradition filter.
        QTest::mouseClick(both, Qt::LeftButton);
        QTest::mouseClick(w.find<QRadioButton>("AllVariants"), Qt::LeftButton);
        QVERIFY(w.vm.showAllVariants());
        QVERIFY(!w.find<QRadioButton>("DefaultsOnly")->isChecked());
        // With all variants shown there is nothing left to unfold: each card has as many row
        // widgets as its family has rows, and its fold button is hidden.
        for (KutaFamilyCard* card : w.view.familyCards()) {
            QCOMPARE(card->rows().size(), card->family()->family().rows.size());
            QVERIFY(card->foldButton()->isHidden());
        }
        QCOMPARE(w.text("KutaCountLine"), w.vm.hiddenVariantsText());
    }

    void onlyTheBoysCancellationsShowHisPanelAtTheTop() {
        WorkspaceFixture w;
        MarriageCalculationResult answer = richAnswer();
        // The list is present but empty, and that must hide her panel just as a missing answer
        // does.
        answer.kujaDosha->girl->cancellationExplanations = QList<std::optional<QString>>{};
        answer.kujaDosha->boy->cancellationExplanations =
            QList<std::optional<QString>>{QStringLiteral("Mars in its own sign.")};
        w.apply(answer);
        // The boy's panel lies on this page, so the tab must be current before its visibility and
        // position can be read.
        w.view.subTabs()->setCurrentIndex(1);
        QWidget* girl = w.find("GirlCancellations");
        QWidget* boy = w.find("BoyCancellations");
        QVERIFY(girl->isHidden());
        QVERIFY(boy->isVisible());
        // At 0 the hidden panel of the girl leaves no gap above his.
        QCOMPARE(boy->y(), 0);
        QVERIFY(boy->findChildren<QLabel*>().last()->text() == QStringLiteral("Mars in its own sign."));
    }

    void theReferenceColumnIsAsWideAsItsWidestLabel() {
        WorkspaceFixture w;
        w.apply(richAnswer());
        w.view.subTabs()->setCurrentIndex(1);
        auto* grid = qobject_cast<QGridLayout*>(w.find("KujaTable")->layout());
        QVERIFY(grid);
        int widest = 0;
        QList<QWidget*> second;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < 2; ++c) {
                QLayoutItem* item = nullptr;
                // Searched by index because getItemPosition also gives the span: a cell across
                // several columns says nothing about the width of one, so it is passed over.
                for (int i = 0; i < grid->count(); ++i) {
                    int row, column, rowSpan, columnSpan;
                    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                    if (row == r && column == c && columnSpan == 1)
                        item = grid->itemAt(i);
                }
                if (!item)
                    continue;
                // The first column gives the widest size hint, the second the cells whose left
                // edge is checked against it.
                if (c == 0)
                    widest = std::max(widest, item->widget()->sizeHint().width());
                else
                    second << item->widget();
            }
        }
        QCOMPARE(second.size(), 4); // the girl's name and her three pills
        QVERIFY(widest > 0);
        // The second column begins one gap after the widest label: with a hint of 90 and a spacing
        // of 10, each cell must start at 100. This holds only while the grid has no left margin.
        for (QWidget* cell : second)
            QCOMPARE(cell->x(), widest + grid->horizontalSpacing());
    }

    // Pages that are not shown cost an answer nothing: their rows are built when they first show, whole.
    void theKujaTableAndPlanetRowsAreBuiltWhenTheirTabShows() {
        WorkspaceFixture w;
        w.apply(richAnswer());
        // The answer has arrived, yet the lookups give null, so the widgets do not exist at all
        // and are not merely hidden.
        QVERIFY(!w.find("KujaTable"));
        QVERIFY(!w.find("PlanetRows"));

        w.view.subTabs()->setCurrentIndex(1);
        QWidget* table = w.find("KujaTable");
        QVERIFY(table && table->isVisible());
        // Qt does not show a child at once when it joins a parent that is already visible, so a
        // table filled late could hold hidden cells.
        for (QWidget* cell : table->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(cell->isVisible());
        w.view.tabs()->setCurrentIndex(1);
        QCOMPARE(w.find("GirlPlanets")
                     ->findChild<QWidget*>(QStringLiteral("PlanetRows"))
                     ->findChildren<QLabel*>()
                     .size(),
                 3 * 5);

        // An answer while a page shows rebuilds it at once; the other one waits again.
        MarriageCalculationResult answer = richAnswer();
        // One planet fewer for the girl, so a rebuild shows as 10 labels in place of 15.
        answer.girl->gridRows->removeLast();
        // Applying a pair makes the view model ask for a new match. The first call has been
        // answered already, and apply() answers the latest one.
        w.vm.applyDualData(MarriageWorkspaceViewModel::defaultPair());
        w.apply(answer);
        QCOMPARE(w.find("GirlPlanets")
                     ->findChild<QWidget*>(QStringLiteral("PlanetRows"))
                     ->findChildren<QLabel*>()
                     .size(),
                 2 * 5);
        // The table from the earlier visit still exists, but its tab is no longer the current one.
        QVERIFY(!w.find("KujaTable")->isVisible());
    }

    void aLongPlanetStatusIsElidedWhileTheColumnsKeepTheirWidths() {
        WorkspaceFixture w;
        // A narrower window, in which the long status of the second row cannot fit while the short
        // ones still do.
        w.view.resize(900, 700);
        w.apply(richAnswer());
        w.view.tabs()->setCurrentIndex(1);
        auto* planets = w.find("GirlPlanets")->findChild<QWidget*>(QStringLiteral("PlanetRows"));
        const QList<ElidedLabel*> statuses =
            planets->findChildren<ElidedLabel*>(QStringLiteral("PlanetStatus"));
        QCOMPARE(statuses.size(), 3);
        QVERIFY(statuses.at(1)->isElided());
        QVERIFY(!statuses.at(0)->isElided());
        // The same left edge and width as the short status above it show that the long text did
        // not push the columns.
        QCOMPARE(statuses.at(1)->x(), statuses.at(0)->x());
        QCOMPARE(statuses.at(1)->width(), statuses.at(0)->width());
    }

    void switchingVariantsKeepsTheCardsShownAndScrolled() {
        WorkspaceFixture w;
        w.view.resize(1200, 700);
        w.apply(manyFamilies());
        QApplication::processEvents();
        QScrollArea* area = nullptr;
        // Climbs from the first card through its parents until one is a scroll area; the cast
        // gives null for the others.
        for (QWidget* up = w.view.familyCards().first(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        QVERIFY(area);
        // A scroll bar clamps its value to its maximum, so on a shorter page the 100 set below
        // would not be kept.
        QVERIFY(area->verticalScrollBar()->maximum() > 100);
        area->verticalScrollBar()->setValue(100);

        QTest::mouseClick(w.find<QRadioButton>("AllVariants"), Qt::LeftButton);
        QApplication::processEvents();
        // If the cards were taken out and built anew, the page would shrink for a moment and the
        // bar would fall back to a smaller value.
        QCOMPARE(area->verticalScrollBar()->value(), 100);
        for (KutaFamilyCard* card : w.view.familyCards()) {
            QVERIFY(card->isVisible());
            for (KutaRowWidget* row : card->rows())
                QVERIFY(row->isVisible());
        }
    }

    // Styling is most of what a first visit to the module waits for: a widget is styled again, children
    // and all, each time it joins a parent that has a sheet or carries one itself, so the page is built
    // where it stays. Only the matching page's scroll area and its own frame parts, built empty, are
    // styled as they join.
    void buildingTheViewStylesEachWidgetOnce() {
        // The fixture is not used because it builds the view itself, whereas the counter has to
        // come between the view model and the view.
        const std::shared_ptr<FakeCalcService> service = installFakeGateway();
        MarriageWorkspaceViewModel vm;
        StyleChangeCount styled;
        MarriageWorkspaceView view(&vm);
        const auto* scroll = view.findChild<QScrollArea*>(QStringLiteral("MatchingScroll"));
        QVERIFY(scroll);
        const QList<QWidget*> widgets = view.findChildren<QWidget*>();
        // An empty or short list would let the loop below pass with little checked.
        QVERIFY(widgets.size() > 200);
        for (const QWidget* widget : widgets) {
            // True for the scroll area, for the splitter and for what lies inside the scroll area
            // but outside the splitter. A card within the splitter is not exempt.
            const bool frame = widget == scroll || widget == view.splitter() ||
                               (scroll->isAncestorOf(widget) && !view.splitter()->isAncestorOf(widget));
            // value() gives 0 for a widget that heard no style change, so both none and one pass.
            if (!frame)
                QVERIFY2(styled.counts.value(widget) <= 1,
                         qPrintable(QStringLiteral("%1 \"%2\" styled %3 times")
                                        .arg(QLatin1String(widget->metaObject()->className()),
                                             widget->objectName())
                                        .arg(styled.counts.value(widget))));
        }
        endWaitingCalls(*service);
    }

    void aThemeSwitchRestylesTheSameWidgets() {
        WorkspaceFixture w;
        w.apply(richAnswer());
        // The pointers are compared after the switches, so a widget that was rebuilt, added or
        // dropped changes the list.
        const QList<QWidget*> before = w.view.findChildren<QWidget*>();
        const QImage dark = w.view.grab().toImage();
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        const QImage light = w.view.grab().toImage();
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        QCOMPARE(w.view.findChildren<QWidget*>(), before);
        // Without this a theme switch that had no effect would pass the check above.
        QVERIFY(dark != light);
        // The wheel takes the dark theme's light ink, and keeps its own light grey under the light theme,
        // whose dark ink would vanish on the dark rings.
        QCOMPARE(w.find<DualSudarshanaChakraControl>("DualChakra")->drawing().foreground->color(),
                 UiThemeManager::color(QStringLiteral("NvTextPrimaryBrush")));
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        QVERIFY(!w.find<DualSudarshanaChakraControl>("DualChakra")->drawing().foreground);
        // Leaves the dark theme for the tests that follow, since initTestCase does not run again.
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void aLanguageSwitchRelabelsTheTabsAndTheChakraLegend() {
        WorkspaceFixture w;
        // The switch comes after the view is built, so it is the relabelling of existing widgets
        // that is tested.
        LocalizationService::apply(QStringLiteral("si-LK"));
        const auto restore = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        QCOMPARE(w.view.tabs()->tabText(0),
                 LocalizationService::getString(QStringLiteral("NvString.Marriage.Tab.Matching")));
        QVERIFY(w.view.tabs()->tabText(0) != QStringLiteral("Matching"));
        // The sub tabs hold a doubled ampersand, which Qt draws as one, while the localized string
        // has a single one. The two are brought to the same form before they are compared.
        QCOMPARE(w.view.subTabs()->tabText(1).replace(QStringLiteral("&&"), QStringLiteral("&")),
                 LocalizationService::getString(QStringLiteral("NvString.Marriage.Tab.KujaVishaKanya")));
        // The lines are expected in this order: the three outer rings, which are the groom's, then
        // the three inner ones, which are the bride's.
        QStringList legend;
        for (QLabel* line : w.view.findChildren<QLabel*>(QStringLiteral("ChakraLegendLine")))
            legend << line->text();
        QCOMPARE(legend, (QStringList{QStringLiteral("පිටත වළලු 3: මනාලයා (ලග්නය, චන්ද්‍රයා, රවි)"),
                                      QStringLiteral("ඇතුළත වළලු 3: මනාලිය (ලග්නය, චන්ද්‍රයා, රවි)")}));
    }
};

NV_TEST_CLASS(MarriageWorkspaceViewTest)
#include "MarriageWorkspaceViewTest.moc"
