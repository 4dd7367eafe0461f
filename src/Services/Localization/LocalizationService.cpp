#include "Services/Localization/LocalizationService.h"

#include <atomic>

namespace nv {

namespace {
std::atomic<bool> g_sinhala{false};
}

QString LocalizationService::currentCulture()
{
    return g_sinhala.load() ? QStringLiteral("si-LK") : QStringLiteral("en");
}

LocalizationEvents& LocalizationService::events()
{
    static LocalizationEvents events;
    return events;
}

QString LocalizationService::getString(const QString& key, const std::optional<QString>&)
{
    return key;
}

void LocalizationService::apply(const std::optional<QString>& language, const Setter&)
{
    g_sinhala = language && (language->compare(QStringLiteral("si-LK"), Qt::CaseInsensitive) == 0 ||
                             language->compare(QStringLiteral("si"), Qt::CaseInsensitive) == 0);
    emit events().languageChanged();
}

} // namespace nv
