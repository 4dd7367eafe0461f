/*
 * Checks how a flat list of match items becomes families of display rows, with their markers,
 * reference texts, points and result labels. Items made by item or scored go through
 * KutaFamilyBuilder::build, then describe applies the tradition filter and flattens the visible
 * rows to one line each, which the table compares. Neighbours with the same display name form one
 * family, so the order of the input matters. English is applied once at the start because the
 * expected lines hold English texts.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Marriage/KutaFamilyBuilder.h"

#include <cmath>

using namespace nv;

using Items = QList<std::optional<KutaMatchItemDto>>;
using Filter = std::optional<KutaTradition>;
// Both types are test data columns; the aliases give the macro and QFETCH a short name for them.
Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(Filter)

namespace {

// The defaults describe the plainest row: no reference, not primary, valid in both traditions, and
// a Good result that prints as "✓ ok".
KutaMatchItemDto item(const char* key, const char* name,
                      KutaReferenceKind reference = KutaReferenceKind::General, bool primary = false,
                      KutaTradition tradition = KutaTradition::Both) {
    KutaMatchItemDto i;
    i.key = QString::fromLatin1(key);
    i.displayName = QString::fromLatin1(name);
    i.reference = reference;
    i.isPrimaryRow = primary;
    i.tradition = tradition;
    i.result = KutaResultLevel::Good;
    i.resultText = QStringLiteral("ok");
    return i;
}

// The display name is fixed to "A", so the scored items of one list join a single family. None of
// them is primary, which is why those rows all carry the marker V.
KutaMatchItemDto scored(const char* key, KutaResultLevel level, double exact, int max) {
    KutaMatchItemDto i = item(key, "A");
    i.result = level;
    i.exactValue = exact;
    i.maxAshtakutaValue = max;
    return i;
}

// One line per row: family/key, marker (D default, V variant, - none), reference text and icon,
// counted-from text, points text and the result label.
QStringList describe(const QList<KutaFamilyDto>& families, std::optional<KutaTradition> filter) {
    QStringList lines;
    for (const KutaFamilyDto& family : families) {
        for (const KutaVariantRowDto& row : KutaFamilyBuilder::visibleRows(family, filter)) {
            // A family with a single row shows neither marker, even when that row is primary, and
            // so gives "-".
            const char* marker = row.showDefaultMarker() ? "D" : row.showVariantMarker() ? "V" : "-";
            // The four-string arg fills %1 to %4 in one pass, the two single calls fill %5 and %6,
            // and the last one fills %7 to %9. Each call replaces the lowest numbers still left,
            // so the order of the calls has to match the placeholders. The key is dereferenced, so
            // an item without a key must not get here.
            lines << QStringLiteral("%1/%2 %3 ref[%4|%5|%6] from[%7] pts[%8] %9")
                         .arg(family.name, *row.item.key, QLatin1String(marker), row.referenceText)
                         .arg(int(row.referenceIcon))
                         .arg(row.hasReference() ? 1 : 0)
                         .arg(row.countedFromText, row.pointsText, row.resultLabel());
        }
    }
    return lines;
}

// An empty filter, which lets every row through.
const std::optional<KutaTradition> none;

} // namespace

class KutaFamilyBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void familiesAndRows_data() {
        using R = KutaReferenceKind;
        using T = KutaTradition;
        QTest::addColumn<Items>("items");
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("rows");

        // The last item does not join the first family across B. It forms a second family named A
        // with one row, so it shows "-" although it is primary.
        QTest::newRow("A, A, B, A give three families; only neighbours join")
            << Items{item("a1", "A", R::General, true), item("a2", "A"), item("b1", "B", R::General, true),
                     item("a3", "A", R::General, true)}
            << none
            << QStringList{"A/a1 D ref[|0|0] from[] pts[] ✓ ok", "A/a2 V ref[|0|0] from[] pts[] ✓ ok",
                           "B/b1 - ref[|0|0] from[] pts[] ✓ ok", "A/a3 - ref[|0|0] from[] pts[] ✓ ok"};
        // Only the primary item moves: a1, a2, a3 becomes a2, a1, a3, and the other two keep their
        // order.
        QTest::newRow("a primary second item comes first")
            << Items{item("a1", "A"), item("a2", "A", R::General, true), item("a3", "A")} << none
            << QStringList{"A/a2 D ref[|0|0] from[] pts[] ✓ ok", "A/a1 V ref[|0|0] from[] pts[] ✓ ok",
                           "A/a3 V ref[|0|0] from[] pts[] ✓ ok"};
        // No row is promoted to default just because it comes first.
        QTest::newRow("without a primary item the order stays and every row is a variant")
            << Items{item("a2", "A"), item("a1", "A")} << none
            << QStringList{"A/a2 V ref[|0|0] from[] pts[] ✓ ok", "A/a1 V ref[|0|0] from[] pts[] ✓ ok"};
        // The Boy item changes its neighbour too: the Moon row becomes "Counted from girl" only
        // because the same family holds a row counted from the boy. The Boy row itself reads as a
        // Moon nakshatra reference.
        QTest::newRow("a family with a Boy item counts each row from one side")
            << Items{item("dina_g", "Dina", R::Moon, true), item("dina_b", "Dina", R::Boy)} << none
            << QStringList{"Dina/dina_g D ref[Moon rashi|1|1] from[Counted from girl] pts[] ✓ ok",
                           "Dina/dina_b V ref[Moon nakshatra|1|1] from[Counted from boy] pts[] ✓ ok"};
        // The start of the key decides: yoni_sl and mahendra_x read as nakshatra, vasya and lagna
        // as rashi. The six names differ, so there are six families of one row, without markers
        // and without a counted-from text. The icon is 1 for the Moon and 2 for the ascendant.
        QTest::newRow("Moon reads nakshatra for a yoni_ key, rashi otherwise; ascendant likewise")
            << Items{item("yoni_sl", "Yoni", R::Moon),
                     item("vasya", "Vasya", R::Moon),
                     item("mahendra_x", "Mahendra", R::Ascendant),
                     item("lagna", "Lagna", R::Ascendant),
                     item("n", "Nakshatra", R::Nakshatra),
                     item("r", "Rashi", R::Rashi)}
            << none
            << QStringList{"Yoni/yoni_sl - ref[Moon nakshatra|1|1] from[] pts[] ✓ ok",
                           "Vasya/vasya - ref[Moon rashi|1|1] from[] pts[] ✓ ok",
                           "Mahendra/mahendra_x - ref[Ascendant nakshatra|2|1] from[] pts[] ✓ ok",
                           "Lagna/lagna - ref[Ascendant rashi|2|1] from[] pts[] ✓ ok",
                           "Nakshatra/n - ref[Moon nakshatra|1|1] from[] pts[] ✓ ok",
                           "Rashi/r - ref[Moon rashi|1|1] from[] pts[] ✓ ok"};
        // The cast makes a value that no enumerator has; the row must show no reference text and
        // icon 0.
        QTest::newRow("a reference outside the enumeration reads as General")
            << Items{item("x", "X", static_cast<R>(9))} << none
            << QStringList{"X/x - ref[|0|0] from[] pts[] ✓ ok"};
        // A maximum of 0 hides the points even though the exact value is 4. One decimal is kept
        // and a whole number has none: 6 stays "6", 0.25 becomes 0.3 where rounding to even would
        // give 0.2, and 0.05 becomes 0.1. A level outside the enumeration gets the same mark as
        // VeryBad.
        QTest::newRow("points only with a maximum, halves away from zero")
            << Items{scored("none", KutaResultLevel::VeryGood, 4, 0),
                     scored("half", KutaResultLevel::Good, 1.5, 8),
                     scored("whole", KutaResultLevel::Bad, 6, 7),
                     scored("round", KutaResultLevel::VeryBad, 0.25, 3),
                     scored("neutral", KutaResultLevel::Neutral, 0.05, 1),
                     scored("unknown", static_cast<KutaResultLevel>(7), 0, 0)}
            << none
            << QStringList{"A/none V ref[|0|0] from[] pts[] ✓✓ ok",
                           "A/half V ref[|0|0] from[] pts[1.5 / 8 pts] ✓ ok",
                           "A/whole V ref[|0|0] from[] pts[6 / 7 pts] ✕ ok",
                           "A/round V ref[|0|0] from[] pts[0.3 / 3 pts] ✕✕ ok",
                           "A/neutral V ref[|0|0] from[] pts[0.1 / 1 pts] – ok",
                           "A/unknown V ref[|0|0] from[] pts[] ✕✕ ok"};
        // The primary row is the Sri Lankan one, so the Indian filter below removes the family's
        // default row.
        const Items traditions{item("n_sl", "N", R::General, true, T::SriLankan),
                               item("n_in", "N", R::General, false, T::Indian),
                               item("n_both", "N", R::General, false, T::Both)};
        // Markers belong to the whole family and not to the visible part: with the default row
        // filtered out, the two remaining rows still read V.
        QTest::newRow("Indian keeps Both and Indian rows")
            << traditions << std::optional(T::Indian)
            << QStringList{"N/n_in V ref[|0|0] from[] pts[] ✓ ok", "N/n_both V ref[|0|0] from[] pts[] ✓ ok"};
        QTest::newRow("Sri Lankan keeps Both and Sri Lankan rows")
            << traditions << std::optional(T::SriLankan)
            << QStringList{"N/n_sl D ref[|0|0] from[] pts[] ✓ ok", "N/n_both V ref[|0|0] from[] pts[] ✓ ok"};
        // As a filter, Both lets everything through; it does not pick out the rows whose tradition
        // is Both.
        QTest::newRow("Both keeps every row")
            << traditions << std::optional(T::Both)
            << QStringList{"N/n_sl D ref[|0|0] from[] pts[] ✓ ok", "N/n_in V ref[|0|0] from[] pts[] ✓ ok",
                           "N/n_both V ref[|0|0] from[] pts[] ✓ ok"};
        // The empty entry is dropped before neighbours are compared, so a2 still joins the family
        // of a1.
        QTest::newRow("null items are skipped and do not split a family")
            << Items{item("a1", "A", R::General, true), std::nullopt, item("a2", "A")} << none
            << QStringList{"A/a1 D ref[|0|0] from[] pts[] ✓ ok", "A/a2 V ref[|0|0] from[] pts[] ✓ ok"};
        QTest::newRow("no items, no families") << Items{} << none << QStringList{};
    }
    void familiesAndRows() {
        QFETCH(Items, items);
        QFETCH(Filter, filter);
        // QTEST compares with the column of the given name, so "rows" has to match the name used
        // in addColumn.
        QTEST(describe(KutaFamilyBuilder::build(items), filter), "rows");
    }

    void familiesAreNamedByTheirRunAndKeepTheItem() {
        KutaMatchItemDto girlSide = item("dina_g", "Dina", KutaReferenceKind::Moon, true);
        // A plain comparison says that NaN differs from itself. The item check below therefore
        // needs an item equality that accepts NaN on both sides, as well as a builder that keeps
        // the value.
        girlSide.exactValue = std::nan("");
        const QList<KutaFamilyDto> families = KutaFamilyBuilder::build(
            {item("x", "X"), girlSide, item("dina_b", "Dina", KutaReferenceKind::Boy)});
        QCOMPARE(families.size(), 2);
        QCOMPARE(families.at(1).name, QStringLiteral("Dina"));
        QCOMPARE(families.at(1).rows.first().item, girlSide);
        // The Moon item is counted from the girl because its family also holds a Boy item.
        QCOMPARE(families.at(1).rows.first().countedFrom, KutaCountedFrom::Girl);
        QCOMPARE(families.at(1).rows.last().countedFrom, KutaCountedFrom::Boy);
        // The family X has no Boy item, so its row is not counted from either side.
        QCOMPARE(families.at(0).rows.first().countedFrom, KutaCountedFrom::None);
    }
};

NV_TEST_CLASS(KutaFamilyBuilderTest)
#include "KutaFamilyBuilderTest.moc"
