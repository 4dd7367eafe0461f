#include "Services/Localization/Ui/LocalizationUi.h"

#include "Services/Localization/LocalizationService.h"

namespace nv {

// The service's tables already hold every text of both languages: a copy of the current one, made key
// by key at every switch, would only add that copy's cost to the switch.
void LocalizationUi::apply(const std::optional<QString>& language) {
    LocalizationService::apply(language);
}

QString LocalizationUi::text(const QString& key) {
    return LocalizationService::getString(key);
}

} // namespace nv
