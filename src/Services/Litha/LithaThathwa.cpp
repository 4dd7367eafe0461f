/*
 * Turns a numeric code into a localized name by appending it to a key prefix after a range check.
 */
#include "Services/Litha/LithaThathwa.h"

#include "Services/Localization/LocalizationService.h"

namespace nv {

QString LithaThathwa::getName(int code) {
    if (code < FirstCode || code > LastCode)
        return QStringLiteral("-");
    return LocalizationService::getString(QStringLiteral("NvString.Litha.Thathwa.") + QString::number(code));
}

} // namespace nv
