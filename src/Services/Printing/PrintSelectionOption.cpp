/*
 * Holds the fixed table of print cards and turns a card's stored keys into what the screen shows.
 * The table is built once, on the first call of all(), and handed out by reference; it contains
 * keys only, no translated text and no pictures. Texts are fetched from the localization service
 * at the moment they are asked for, and the picture comes from the shared thumbnail cache by the
 * card's layout kind. A card therefore stays valid when the language changes.
 */
#include "Services/Printing/PrintSelectionOption.h"

#include "Models/Printing/PrintDocumentTypeName.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/PrintThumbnailCache.h"

namespace nv {

// Looked up on each call rather than stored, so a card from the static table shows the current
// language. The subtitle and the badge work the same way.
QString PrintSelectionOption::title() const {
    return LocalizationService::getString(titleKey);
}

QString PrintSelectionOption::subtitle() const {
    return LocalizationService::getString(subtitleKey);
}

QString PrintSelectionOption::layoutBadge() const {
    return LocalizationService::getString(layoutBadgeKey);
}

// The picture is found by layoutKind, not by the document type: the HouseCusps card asks for
// "Bhava" and the Sudarshana card for "Chakra".
std::optional<QImage> PrintSelectionOption::thumbnail() const {
    return PrintThumbnailCache::thumbnail(layoutKind);
}

QString PrintSelectionOption::toString() const {
    // Fetched once, because the text below needs it for the null test and for both dimensions. On
    // a kind not asked for before, this loads the picture into the cache.
    const std::optional<QImage> picture = thumbnail();
    // The markers are filled in two rounds: the first call has nine arguments for %1 to %9, the
    // second has four for %10 to %13, the lowest markers then left. A new member needs its marker
    // and its argument in the same position.
    return QStringLiteral("PrintSelectionOption { DocumentType = %1, TitleKey = %2, SubtitleKey = %3, "
                          "CategoryKey = %4, LayoutBadgeKey = %5, LayoutKind = %6, Module = %7, "
                          "IsRecommended = %8, Title = %9, Subtitle = %10, LayoutBadge = %11, "
                          "IsLandscape = %12, Thumbnail = %13 }")
        .arg(printDocumentTypeName(documentType), titleKey, subtitleKey, categoryKey, layoutBadgeKey,
             layoutKind,
             module == AppModule::Marriage ? QStringLiteral("Marriage") : QStringLiteral("Horoscope"),
             isRecommended ? QStringLiteral("True") : QStringLiteral("False"), title())
        .arg(subtitle(), layoutBadge(), isLandscape() ? QStringLiteral("True") : QStringLiteral("False"),
             picture ? QStringLiteral("%1x%2").arg(picture->width()).arg(picture->height())
                     : QStringLiteral("null"));
}

const QList<PrintSelectionOption>& PrintSelectionOption::all() {
    // The lambda runs once, under the language's guard for local statics, so concurrent first
    // callers get the same finished list.
    static const QList<PrintSelectionOption> options = [] {
        const QString horoscope = QStringLiteral("NvString.Print.Category.Horoscope");
        const QString kp = QStringLiteral("NvString.Print.Category.Kp");
        const QString specialized = QStringLiteral("NvString.Print.Category.Specialized");
        const QString portrait = QStringLiteral("NvString.Print.Badge.A4Portrait");
        // The arguments follow the member order of PrintSelectionOption, which is filled as an
        // aggregate; reordering the struct's members means reordering them here too.
        const auto option = [](PrintDocumentType type, const char* title, const char* subtitle,
                               const QString& category, const QString& badge, const char* layout,
                               AppModule module, bool recommended) {
            return PrintSelectionOption{type,
                                        QString::fromLatin1(title),
                                        QString::fromLatin1(subtitle),
                                        category,
                                        badge,
                                        QString::fromLatin1(layout),
                                        module,
                                        recommended};
        };
        using T = PrintDocumentType;
        constexpr AppModule H = AppModule::Horoscope;
        // The list order is the display order. The kind Horoscope, the struct's default, has no
        // card here, and only the last card belongs to the Marriage module.
        return QList<PrintSelectionOption>{
            option(T::Book, "NvString.Print.Menu.Book", "NvString.Print.Desc.Book", horoscope,
                   QStringLiteral("NvString.Print.Badge.Booklet"), "Booklet", H, true),
            option(T::GrahaDetail, "NvString.Print.Page.GrahaDetail", "NvString.Print.Desc.GrahaDetail",
                   horoscope, portrait, "GrahaDetail", H, true),
            option(T::Varga, "NvString.Print.Page.Varga", "NvString.Print.Desc.Varga", horoscope, portrait,
                   "Varga", H, false),
            option(T::HouseCusps, "NvString.Print.Page.BhavaChart", "NvString.Print.Desc.Bhava", horoscope,
                   portrait, "Bhava", H, false),
            option(T::Kp, "NvString.Print.Page.KpChart", "NvString.Print.Desc.KpChart", kp, portrait,
                   "KpChart", H, true),
            option(T::KpDetails, "NvString.Print.Page.KpDetails", "NvString.Print.Desc.KpDetails", kp,
                   portrait, "KpDetails", H, false),
            option(T::VimsottariDasa, "NvString.Print.Page.VimsottariDasa", "NvString.Print.Desc.Vimsottari",
                   horoscope, portrait, "Dasa", H, false),
            option(T::YoginiDasa, "NvString.Print.Page.YoginiDasa", "NvString.Print.Desc.Yogini", horoscope,
                   portrait, "Yogini", H, false),
            option(T::AshtakaVarga, "NvString.Print.Page.AshtakaVarga", "NvString.Print.Desc.Ashtaka",
                   specialized, portrait, "Ashtaka", H, false),
            option(T::Sudarshana, "NvString.Charts.ViewMode.Sudarshana", "NvString.Print.Desc.Sudarshana",
                   specialized, portrait, "Chakra", H, false),
            option(T::Sarvatobhadra, "NvString.Charts.ViewMode.Sarvatobhadra",
                   "NvString.Print.Desc.Sarvatobhadra", specialized, portrait, "Sarvatobhadra", H, false),
            option(T::Sripati, "NvString.Tab.Sripati", "NvString.Print.Desc.Sripati", specialized, portrait,
                   "Sripati", H, false),
            option(T::Marriage, "NvString.Module.Marriage", "NvString.Print.Desc.Marriage",
                   QStringLiteral("NvString.Print.Category.Marriage"), portrait, "Marriage",
                   AppModule::Marriage, true),
        };
    }();
    return options;
}

} // namespace nv
