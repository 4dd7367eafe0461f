/*
 * Gets the server data a print input needs, asking for as little as it can. Divisional positions
 * and tables come from their stores, which are awaited only when they report the data is not
 * ready. Printout texts are posted for and kept in a single static entry, so a call with a
 * different key replaces the previous answer.
 */
#include "PrintData.h"

#include "Core/Serialization/CoreJsonContext.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/ICalcService.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"

namespace nv {

namespace {

// The request is kept by value: its settings member compares by pointer, so it could never match again.
// The server writes the texts in the request's language, hence the culture.
struct TextEntry {
    TathKalaCalculationRequest request;
    std::optional<HoroscopeFileMetadata> metadata;
    QByteArray settingsText;
    QDate day;
    QString culture;
    PrintTexts texts;
};

std::optional<TextEntry>& textEntry() {
    static std::optional<TextEntry> entry;
    return entry;
}

} // namespace

QCoro::Task<void> PrintData::ensureVarga(Chart chart, Option division) {
    if (VargaStore::ready(chart, division))
        co_return;
    co_await VargaStore::ensureAsync(std::move(chart), std::move(division));
}

QCoro::Task<VargaTables> PrintData::tables(Result result, Option division) {
    if (VargaTablesStore::ready(result, division))
        co_return VargaTablesStore::get(result, division);
    co_return co_await VargaTablesStore::getAsync(std::move(result), std::move(division));
}

QCoro::Task<PrintTexts> PrintData::texts(TathKalaCalculationRequest request,
                                         std::optional<HoroscopeFileMetadata> metadata,
                                         HoroscopeSettings settings, DateTime today) {
    QByteArray settingsText = CoreJsonContext::encode(settings);
    const QString culture = LocalizationService::currentCulture();
    // All five parts must match. Only the date of today counts, so calls at 09:00 and 17:00 on one
    // day share an answer.
    if (const std::optional<TextEntry>& e = textEntry();
        e && e->request == request && e->metadata == metadata && e->settingsText == settingsText &&
        e->day == today.date() && e->culture == culture)
        co_return e->texts;

    // The settings are moved away here, so their encoded text has to be taken before this. The
    // request and metadata are still needed for the cache entry.
    const PrintTextRequest body{request, metadata,
                                std::make_shared<const HoroscopeSettings>(std::move(settings)), today};
    PrintTexts texts = co_await CalcServices::current()->postAsync<PrintTexts>(
        QStringLiteral("/api/v1/print/texts"), body, CancellationToken());
    // Reached only after the post succeeds: if it throws, the earlier entry stays. The culture
    // stored is the one read before the wait.
    textEntry() = TextEntry{
        std::move(request), std::move(metadata), std::move(settingsText), today.date(), culture, texts};
    co_return texts;
}

void PrintData::resetCache() {
    textEntry().reset();
}

} // namespace nv
