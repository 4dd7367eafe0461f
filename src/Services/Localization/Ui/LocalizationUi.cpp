#include "Services/Localization/Ui/LocalizationUi.h"

#include "Services/Localization/LocalizationService.h"

#include <QHash>

namespace nv {

namespace {

QHash<QString, QString>& resources() {
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

void LocalizationUi::apply(const std::optional<QString>& language) {
    LocalizationService::apply(language, [](const QString& key, const QString& text) {
        resources().insert(key, text); // replaces an existing entry
    });
}

QString LocalizationUi::text(const QString& key) {
    const auto& texts = resources();
    const auto it = texts.constFind(key);
    return it != texts.constEnd() ? *it : LocalizationService::getString(key);
}

} // namespace nv
