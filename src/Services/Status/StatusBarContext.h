#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Messages/AppModule.h"
#include "Models/Messages/AppTab.h"

#include <QString>

#include <optional>

namespace nv {

/// What the status bar describes: the active module, tab and section and what they show. A context
/// with every member at its default stands for "nothing known".
struct StatusBarContext {
    AppTab tab = AppTab::Main;
    /// 1 horary, 2 gochara; other values add no section text.
    int kpSection = 0;
    bool isMagicWheel = false;
    std::optional<double> magicWheelTimeZone;
    std::optional<QString> chartName;
    std::optional<DateTime> chartTime;
    std::optional<int> horaryNumber;
    std::optional<DateTime> sectionTime;
    AppModule module = AppModule::Horoscope;
    std::optional<QString> girlName;
    std::optional<QString> boyName;
    std::optional<QString> lithaModeName;
    std::optional<QString> vastuSummary;
    std::optional<QString> soundYoniSummary;

    bool operator==(const StatusBarContext&) const = default;
};

} // namespace nv
