/*
 * Turns the flat list of kuta results into families of display rows. build() cuts the list into
 * runs of equal display names, moves each run's primary items to the front and has buildRow() add
 * the texts and icons; visibleRows() later filters a finished family by tradition. Two facts about
 * the whole run, whether it has several items and whether one is counted from the boy, are found
 * before its rows are built, because every row depends on them. Texts are fixed when built, so a
 * language switch needs a new build.
 */
#include "Services/Marriage/KutaFamilyBuilder.h"

#include "Core/Text/CompositeFormat.h"
#include "Core/Text/NumberFormat.h"
#include "Services/Localization/LocalizationService.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace nv {

namespace {

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// Kutas of these keys compare nakshatras, so a Moon or ascendant reference reads "… nakshatra".
bool reckonedByNakshatra(const QString& key) {
    // These are matched as the start of the key. The entries ending in an underscore need
    // something after the name to be useful, while "mahendra" and "stree_deerga" also match a key
    // that is just that word.
    static const std::array<QLatin1StringView, 6> prefixes{
        QLatin1StringView("nakshatra_"), QLatin1StringView("yoni_"),    QLatin1StringView("vedha_"),
        QLatin1StringView("fruitiful_"), QLatin1StringView("mahendra"), QLatin1StringView("stree_deerga")};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&key](QLatin1StringView prefix) { return key.startsWith(prefix); });
}

// The points' digits are the same in every language: "1.5 / 8 pts".
QString pointsText(const KutaMatchItemDto& item) {
    // Without a positive maximum there is no score to show, and the row's points text stays empty.
    if (item.maxAshtakutaValue <= 0)
        return {};
    const QLocale invariant = QLocale::c();
    const QString pattern = text("NvString.Marriage.PointsOf");
    const QString points = NumberFormat::format(item.exactValue.value(), u"0.#", invariant);
    // The pattern comes from the localization tables, so a malformed one is possible; the row then
    // shows the raw pattern and the rest of the list is still built.
    try {
        return CompositeFormat::format(pattern, {points, item.maxAshtakutaValue}, invariant);
    } catch (const std::exception&) {
        return pattern;
    }
}

} // namespace

QList<KutaFamilyDto> KutaFamilyBuilder::build(const QList<std::optional<KutaMatchItemDto>>& items) {
    QList<QList<KutaMatchItemDto>> runs;
    for (const std::optional<KutaMatchItemDto>& item : items) {
        if (!item)
            continue;
        // Only neighbours are compared: the names A, A, B, A give three families, not two. A
        // skipped null does not break a run, and a missing name equals an empty one. constFirst()
        // is valid because every new run receives its first item right below.
        if (runs.isEmpty() || runs.constLast().constFirst().displayName.value_or(QString()) !=
                                  item->displayName.value_or(QString()))
            runs.append(QList<KutaMatchItemDto>());
        runs.last().append(*item);
    }

    QList<KutaFamilyDto> families;
    families.reserve(runs.size());
    for (QList<KutaMatchItemDto>& run : runs) {
        const bool hasSiblings = run.size() > 1;
        // Asked of the run as a whole: a single item counted from the boy makes all its siblings
        // state their side too.
        const bool countedFromMixed = std::any_of(run.cbegin(), run.cend(), [](const KutaMatchItemDto& i) {
            return i.reference == KutaReferenceKind::Boy;
        });
        KutaFamilyDto family;
        family.name = run.constFirst().displayName.value_or(QString());
        // The partition must be stable so that the others keep their order: a, b, c with b primary
        // becomes b, a, c. Without a primary item the order is unchanged.
        std::stable_partition(run.begin(), run.end(),
                              [](const KutaMatchItemDto& i) { return i.isPrimaryRow; });
        family.rows.reserve(run.size());
        for (const KutaMatchItemDto& item : run)
            family.rows.append(buildRow(item, hasSiblings, countedFromMixed));
        families.append(std::move(family));
    }
    return families;
}

QList<KutaVariantRowDto> KutaFamilyBuilder::visibleRows(const KutaFamilyDto& family,
                                                        std::optional<KutaTradition> filter) {
    // No filter and Both mean the same here. An item marked Both passes either filter, as the loop
    // below shows.
    if (!filter || *filter == KutaTradition::Both)
        return family.rows;
    QList<KutaVariantRowDto> rows;
    for (const KutaVariantRowDto& row : family.rows) {
        if (row.item.tradition == KutaTradition::Both || row.item.tradition == *filter)
            rows.append(row);
    }
    return rows;
}

KutaVariantRowDto KutaFamilyBuilder::buildRow(const KutaMatchItemDto& item, bool hasSiblings,
                                              bool countedFromMixed) {
    KutaVariantRowDto row;
    row.item = item;
    row.isDefault = item.isPrimaryRow;
    row.hasSiblings = hasSiblings;

    // An item without a key counts as not reckoned by nakshatra and so gets the rashi wording.
    const bool byNakshatra = reckonedByNakshatra(item.key.value_or(QString()));
    const char* referenceKey = nullptr;
    switch (item.reference) {
    case KutaReferenceKind::Moon:
        referenceKey =
            byNakshatra ? "NvString.Marriage.Ref.MoonNakshatra" : "NvString.Marriage.Ref.MoonRashi";
        row.referenceIcon = KutaReferenceIcon::Moon;
        break;
    case KutaReferenceKind::Ascendant:
        referenceKey =
            byNakshatra ? "NvString.Marriage.Ref.AscendantNakshatra" : "NvString.Marriage.Ref.AscendantRashi";
        row.referenceIcon = KutaReferenceIcon::Ascendant;
        break;
    // The side a Boy item is counted from is not part of this text; it is added further down
    // through countedFrom.
    case KutaReferenceKind::Boy:
    case KutaReferenceKind::Nakshatra:
        referenceKey = "NvString.Marriage.Ref.MoonNakshatra";
        row.referenceIcon = KutaReferenceIcon::Moon;
        break;
    case KutaReferenceKind::Rashi:
        referenceKey = "NvString.Marriage.Ref.MoonRashi";
        row.referenceIcon = KutaReferenceIcon::Moon;
        break;
    // A General item has no reference point, so its text is not set and its icon keeps the row's
    // default.
    case KutaReferenceKind::General:
        break;
    }
    if (referenceKey)
        row.referenceText = text(referenceKey);

    // The side is stated only where it tells variants apart. In a family with one Nakshatra and
    // one Boy item, the first reads as counted from the girl and the second from the boy; without
    // the Boy item neither field is set.
    if (countedFromMixed) {
        const bool fromBoy = item.reference == KutaReferenceKind::Boy;
        row.countedFrom = fromBoy ? KutaCountedFrom::Boy : KutaCountedFrom::Girl;
        row.countedFromText =
            text(fromBoy ? "NvString.Marriage.CountedFromBoy" : "NvString.Marriage.CountedFromGirl");
    }
    row.pointsText = pointsText(item);
    return row;
}

} // namespace nv
