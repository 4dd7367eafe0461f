#pragma once

// For the KP pictures: whether a section holds an answer in the language now shown (the server names the
// lords in the language of the request, so a picture waits for the answer asked after a switch).

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"

#include <algorithm>

namespace nv::tools {

inline bool kpSectionInCurrentLanguage(ui::KpSectionDashboardViewModel* section) {
    const auto& rows = section->grahaRows()->items();
    if (!section->hasData() || rows.isEmpty())
        return false;
    const QString lord = rows.first().starLord.value_or(QString());
    const bool sinhala = std::any_of(lord.begin(), lord.end(),
                                     [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
    return sinhala == (LocalizationService::currentCulture() == QLatin1String("si-LK"));
}

} // namespace nv::tools
