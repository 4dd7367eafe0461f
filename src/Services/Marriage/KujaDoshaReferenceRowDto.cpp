// The builder of the kuja dosha rows lives here, beside the other marriage builders, because it takes
// its texts from the localization service, which the records' layer cannot reach.

#include "Models/Marriage/KujaDoshaReferenceRowDto.h"

#include "Services/Localization/LocalizationService.h"

namespace nv {

namespace {

// The cancelled flag counts only together with a dosha; set on its own it still gives None.
DoshaStatus statusOf(bool dosha, bool cancelled) {
    if (!dosha)
        return DoshaStatus::None;
    return cancelled ? DoshaStatus::Cancelled : DoshaStatus::Present;
}

// The mark in front is the same in every language and only the word after it is localized, so the
// three states can be told apart by the mark alone.
QString statusText(DoshaStatus status) {
    switch (status) {
    case DoshaStatus::Present:
        return QStringLiteral("✕ ") +
               LocalizationService::getString(QStringLiteral("NvString.Marriage.Dosha.Yes"));
    case DoshaStatus::Cancelled:
        return QStringLiteral("– ") +
               LocalizationService::getString(QStringLiteral("NvString.Marriage.Dosha.Cancelled"));
    // None leaves the switch for the return below it, which also gives the function a result on
    // every path.
    case DoshaStatus::None:
        break;
    }
    return QStringLiteral("✓ ") +
           LocalizationService::getString(QStringLiteral("NvString.Marriage.Dosha.None"));
}

} // namespace

// Gives three rows in a fixed order, ascendant, Moon, Venus, whatever the comparison holds. The
// texts are taken at the time of the call, so rows built before a language switch keep the old
// language.
QList<KujaDoshaReferenceRowDto>
KujaDoshaReferenceRowDto::build(const KujaDoshaComparisonResultDto& comparison) {
    // An absent person is replaced by a default-constructed result, so the rows are still built
    // and that person's cells follow the default flags.
    const KujaDoshaPersonResultDto girl = comparison.girl.value_or(KujaDoshaPersonResultDto());
    const KujaDoshaPersonResultDto boy = comparison.boy.value_or(KujaDoshaPersonResultDto());
    struct Reference {
        DoshaReference reference;
        const char* key;
        // Pointers to members let one loop read the matching pair of flags from both persons. Each
        // row of the table must name a flag and its own cancelled flag, as nothing else ties the
        // two together.
        bool KujaDoshaPersonResultDto::*dosha;
        bool KujaDoshaPersonResultDto::*cancelled;
    };
    static const Reference references[] = {
        {DoshaReference::Ascendant, "NvString.Marriage.Ref.Ascendant", &KujaDoshaPersonResultDto::fromLagna,
         &KujaDoshaPersonResultDto::fromLagnaCancelled},
        {DoshaReference::Moon, "NvString.PlanetFull.Moon", &KujaDoshaPersonResultDto::fromMoon,
         &KujaDoshaPersonResultDto::fromMoonCancelled},
        {DoshaReference::Venus, "NvString.PlanetFull.Venus", &KujaDoshaPersonResultDto::fromVenus,
         &KujaDoshaPersonResultDto::fromVenusCancelled},
    };
    QList<KujaDoshaReferenceRowDto> rows;
    for (const Reference& r : references) {
        KujaDoshaReferenceRowDto row;
        row.reference = r.reference;
        row.referenceText = LocalizationService::getString(QString::fromLatin1(r.key));
        // With fromMoon and fromMoonCancelled both set for the girl, her cell in the Moon row
        // becomes Cancelled and its text starts with "–".
        row.girl = statusOf(girl.*r.dosha, girl.*r.cancelled);
        row.boy = statusOf(boy.*r.dosha, boy.*r.cancelled);
        row.girlText = statusText(row.girl);
        row.boyText = statusText(row.boy);
        rows.append(row);
    }
    return rows;
}

} // namespace nv
