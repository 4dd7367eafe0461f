/*
 * Turns the theme's dense text size into a pixel width; without a usable size it takes 17, and 17
 * * 16.2 + 44 = 319.4 gives 319.
 */
#include "Services/Ui/LayoutConstants.h"

#include "Services/Ui/UiThemeManager.h"

#include <cmath>

namespace nv::ui {

int LayoutConstants::dasaWidthThreshold() {
    return dasaWidthThreshold(UiThemeManager::resources());
}

int LayoutConstants::dasaWidthThreshold(const ResourceDictionary& resources) {
    static const QString key = QStringLiteral("NvFontSizeDense");
    double dense = 17;
    if (resources.contains(key)) {
        bool isNumber = false;
        const QVariant value = resources.value(key);
        const double d = value.toDouble(&isNumber);
        if (isNumber && value.typeId() != QMetaType::QString && std::isfinite(d))
            dense = d;
    }
    // nearbyint rounds half to even in the default rounding mode.
    return int(std::nearbyint(dense * 16.2 + 44));
}

} // namespace nv::ui
