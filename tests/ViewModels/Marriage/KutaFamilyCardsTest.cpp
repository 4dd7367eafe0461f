/*
 * Checks how the marriage view model turns the kuta rows of a match answer into family cards in
 * two columns. The tradition filter, the switch for all variants and each card's own toggle
 * together decide which rows a card shows and what the count line says. Test rows are packed into
 * an encoded answer, showing() delivers it to the latest match call of the fake gateway, and
 * describe() flattens the cards into strings that can be compared at once. The gateway has to be
 * installed before the view model is built, because building it already sends the match call that
 * gets answered.
 */
#include "MarriageFixture.h"

#include "ViewModels/Kit/Command.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"

using namespace nv;
using namespace nv::test;
using nv::ui::KutaFamilyViewModel;
using nv::ui::MarriageWorkspaceViewModel;

namespace {

using Items = QList<std::optional<KutaMatchItemDto>>;

// The result is the same for every row, because these tests depend only on key, name, tradition
// and the primary mark.
KutaMatchItemDto item(const QString& key, const char* name, KutaTradition tradition, bool primary = false) {
    KutaMatchItemDto i;
    i.key = key;
    i.displayName = QString::fromLatin1(name);
    i.tradition = tradition;
    i.isPrimaryRow = primary;
    i.result = KutaResultLevel::Good;
    i.resultText = QStringLiteral("Good");
    return i;
}

// One family of one row, one of two and one of three (Sri Lankan and Indian variants), and one that
// the Sri Lankan filter empties.
Items fourFamilies() {
    using T = KutaTradition;
    // Rows marked Both pass either filter, so three_both stays visible under the Sri Lankan and
    // the Indian one. The last family has a single Indian row and is the one a filter can empty.
    return {item("one_both", "One", T::Both, true),
            item("two_sl", "Two", T::SriLankan, true),
            item("two_in", "Two", T::Indian),
            item("three_sl", "Three", T::SriLankan, true),
            item("three_in", "Three", T::Indian),
            item("three_both", "Three", T::Both),
            item("ind_in", "Indian only", T::Indian, true)};
}

// Names alternate between Even and Odd and every row is primary, so each row becomes a card of its
// own although the names repeat: 11 rows give 11 cards.
Items families(int count) {
    Items items;
    for (int i = 0; i < count; ++i)
        items << item(QStringLiteral("k%1").arg(i), i % 2 ? "Odd" : "Even", KutaTradition::Both, true);
    return items;
}

// An empty optional removes the whole kuta part from the answer, which is a different case from a
// kuta part with an empty list. The answer is encoded as on the wire, so it passes through the
// view model's normal decoding.
QByteArray answerWith(const std::optional<Items>& items) {
    MarriageCalculationResult answer = matchAnswer();
    if (items)
        answer.kuta->orderedItems = *items;
    else
        answer.kuta.reset();
    return CalcWire::encode(answer);
}

// Joins the columns in reading order, so an index here is the position of the family: at(2) is
// "Three" in the four-family set.
QList<KutaFamilyViewModel*> cards(const MarriageWorkspaceViewModel& vm) {
    return vm.kutaFamiliesCol1() + vm.kutaFamiliesCol2();
}

// "shown keys|hidden|can toggle|toggle text" of every card; a row that heads its card without being the
// first, or that names another family, is marked with "!".
QStringList describe(const MarriageWorkspaceViewModel& vm) {
    QStringList lines;
    for (const KutaFamilyViewModel* card : cards(vm)) {
        QStringList keys;
        for (const auto& row : card->shownRows()) {
            // Must run before the key is added: keys is empty only for the first row, so the
            // comparison catches both a first row that is not the head and a later one that claims
            // to be.
            const bool wrong = row.isHead != keys.isEmpty() || row.familyName != card->family().name;
            keys << *row.row.item.key + (wrong ? QStringLiteral("!") : QString());
        }
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(keys.join(u','))
                     .arg(card->hiddenCount())
                     .arg(card->canToggle() ? 1 : 0)
                     .arg(card->toggleText());
    }
    return lines;
}

} // namespace

class KutaFamilyCardsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    // The last match call is the one the new view model has just sent. It is answered before
    // returning, so the caller gets a view model whose cards are already filled.
    std::unique_ptr<MarriageWorkspaceViewModel> showing(const std::optional<Items>& items) {
        auto vm = std::make_unique<MarriageWorkspaceViewModel>();
        answer(matchCalls(*m_service).last(), answerWith(items));
        return vm;
    }

private slots:
    void init() { m_service = installFakeGateway(); }
    void cleanup() { endWaitingCalls(*m_service); }

    void cardsShowTheirRowsUnderTheFilters_data() {
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("countLine");
        // A collapsed card shows one row and hides the rest: 0 + 1 + 2 + 0 makes the 3 hidden
        // variants of the count line.
        QTest::newRow("collapsed under both traditions")
            << "Both" << false << false
            << QStringList{"one_both|0|0|Show 0 more variants", "two_sl|1|1|Show 1 more variant",
                           "three_sl|2|1|Show 2 more variants", "ind_in|0|0|Show 0 more variants"}
            << "4 kutas · 3 variants hidden";
        // Rows removed by the filter are not counted as hidden. "Two" keeps one row and hides
        // none, while "Three" keeps three_sl and three_both and hides one.
        QTest::newRow("the Sri Lankan filter empties a card, which still counts")
            << "SL" << false << false
            << QStringList{"one_both|0|0|Show 0 more variants", "two_sl|0|0|Show 0 more variants",
                           "three_sl|1|1|Show 1 more variant", "|0|0|Show -1 more variants"}
            << "4 kutas · 1 variants hidden";
        // The head is the first row that passes the filter, whether or not it is marked primary,
        // so two_in and three_in take over here.
        QTest::newRow("the Indian filter heads a card with its Indian variant")
            << "IN" << false << false
            << QStringList{"one_both|0|0|Show 0 more variants", "two_in|0|0|Show 0 more variants",
                           "three_in|1|1|Show 1 more variant", "ind_in|0|0|Show 0 more variants"}
            << "4 kutas · 1 variants hidden";
        // The toggle text follows the expanded state alone, so it reads "Hide variants" even on
        // one-row cards that cannot be toggled.
        QTest::newRow("expanded cards show every visible row")
            << "Both" << false << true
            << QStringList{"one_both|0|0|Hide variants", "two_sl,two_in|0|1|Hide variants",
                           "three_sl,three_in,three_both|0|1|Hide variants", "ind_in|0|0|Hide variants"}
            << "4 kutas · all variants shown";
        // Nothing is left to fold while all variants are shown, so the toggle is withdrawn even
        // from cards with several rows. Their text still counts the rows after the head.
        QTest::newRow("all variants shown offers no toggle")
            << "Both" << true << false
            << QStringList{"one_both|0|0|Show 0 more variants", "two_sl,two_in|0|0|Show 1 more variant",
                           "three_sl,three_in,three_both|0|0|Show 2 more variants",
                           "ind_in|0|0|Show 0 more variants"}
            << "4 kutas · all variants shown";
    }
    void cardsShowTheirRowsUnderTheFilters() {
        QFETCH(QString, tradition);
        QFETCH(bool, showAll);
        QFETCH(bool, expanded);
        auto vm = showing(fourFamilies());
        vm->selectTraditionCommand()->execute(tradition);
        vm->setShowAllVariantsCommand()->execute(showAll ? QStringLiteral("all")
                                                         : QStringLiteral("defaults"));
        if (expanded) {
            // Runs the toggle on every card, including those with a single row, where canToggle()
            // is false.
            for (KutaFamilyViewModel* card : cards(*vm))
                card->toggleCommand()->execute();
        }
        QTEST(describe(*vm), "cards");
        QTEST(vm->hiddenVariantsText(), "countLine");
    }

    void theFirstTenCardsFillTheFirstColumn_data() {
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("10 families") << 10 << 10 << 0;
        // Eleven is the first count that spills over: ten cards stay in the first column and one
        // starts the second.
        QTest::newRow("11 families") << 11 << 10 << 1;
    }
    void theFirstTenCardsFillTheFirstColumn() {
        QFETCH(int, families);
        // The local variable from QFETCH hides the helper of the same name, so the function has to
        // be reached through the global scope.
        auto vm = showing(::families(families));
        QTEST(int(vm->kutaFamiliesCol1().size()), "first");
        QTEST(int(vm->kutaFamiliesCol2().size()), "second");
        QCOMPARE(vm->hiddenVariantsText(), QStringLiteral("%1 kutas · all variants shown").arg(families));
    }

    void aMatchWithoutKutaResultsHasNoCardsAndAnEmptyCountLine() {
        // Starts from a filled set of cards, so that the second answer really has something to
        // clear.
        auto vm = showing(fourFamilies());
        QVERIFY(!vm->hiddenVariantsText().isEmpty());
        // Handing the girl's own request back in makes the view model send another match call,
        // which is then answered without a kuta part. The count line must turn empty and not read
        // "0 kutas".
        vm->receive({MarriagePersonTarget::Girl, *vm->girlRequest(), vm->girlMetadata()});
        answer(matchCalls(*m_service).last(), answerWith(std::nullopt));
        QVERIFY(vm->kutaFamiliesCol1().isEmpty());
        QVERIFY(vm->kutaFamiliesCol2().isEmpty());
        QCOMPARE(vm->hiddenVariantsText(), QString());
    }

    void expandingACardUpdatesTheCountLineAndSurvivesFilters() {
        auto vm = showing(fourFamilies());
        KutaFamilyViewModel* three = cards(*vm).at(2);
        three->toggleCommand()->execute();
        // Three variants were hidden in total; opening "Three" reveals two of them and leaves the
        // one in "Two".
        QCOMPARE(vm->hiddenVariantsText(), QStringLiteral("4 kutas · 1 variants hidden"));
        // Switching all variants on and off again must not fold a card that the user had opened.
        vm->setShowAllVariants(true);
        vm->setShowAllVariants(false);
        QCOMPARE(describe(*vm),
                 (QStringList{"one_both|0|0|Show 0 more variants", "two_sl|1|1|Show 1 more variant",
                              "three_sl,three_in,three_both|0|1|Hide variants",
                              "ind_in|0|0|Show 0 more variants"}));
    }

    void anExpandedCardStaysExpandedAfterANewResultForTheSamePair() {
        auto vm = showing(fourFamilies());
        cards(*vm).at(2)->toggleCommand()->execute();
        auto run = vm->recalculateAsync();
        answer(matchCalls(*m_service).last(), answerWith(fourFamilies()));
        // The cards are looked up again after the answer instead of through an earlier pointer, so
        // the check holds even if the new result brought new card objects.
        QCOMPARE(cards(*vm).at(2)->key(), QStringLiteral("three_sl"));
        QVERIFY(cards(*vm).at(2)->isExpanded());
        QVERIFY(!cards(*vm).at(1)->isExpanded());
        QCOMPARE(vm->hiddenVariantsText(), QStringLiteral("4 kutas · 1 variants hidden"));
    }

    // A card takes its key from its first row, as with three_sl above. Without rows the key is
    // empty, so two such families cannot be told apart by it. The hidden count must stop at 0 and
    // not drop to -1.
    void familiesWithoutRowsShareTheEmptyKey() {
        KutaFamilyViewModel first({QStringLiteral("A"), {}}, false);
        KutaFamilyViewModel second({QStringLiteral("B"), {}}, true);
        QCOMPARE(first.key(), QString());
        QCOMPARE(second.key(), first.key());
        second.refresh();
        QVERIFY(second.shownRows().isEmpty());
        QVERIFY(!second.canToggle());
        QCOMPARE(second.hiddenCount(), 0);
    }
};

NV_TEST_CLASS(KutaFamilyCardsTest)
#include "KutaFamilyCardsTest.moc"
