#pragma once

#include "Services/Status/StatusBarContext.h"

#include <QString>
#include <QVariantList>

namespace nv {

/// The two status-bar texts: the tab line on the left and the pieces of the settings summary on the
/// right. Every text is localized when it is built.
class StatusBarSummaryBuilder {
public:
    [[nodiscard]] static QString buildTabLine(const StatusBarContext& context);

    /// The label of a standard ayanamsa option (option 1 outside the catalogue); the custom one (7)
    /// with its offset from Chitra Paksha / Lahiri.
    [[nodiscard]] static QString ayanamsaName(int method, int sign, double degrees, double minutes,
                                              double seconds);
    /// "Place " + coordinates (after the place name when it has one) + the time-zone text.
    [[nodiscard]] static QString place(const QString& placeName, double latitude, double longitude,
                                       double timeZoneHours);
    /// "GMT+5:30"; a minus sign (U+2212) west of Greenwich. Not a number: std::invalid_argument.
    [[nodiscard]] static QString timeZone(double hours);

    [[nodiscard]] static QString moduleKey(AppModule module);
    [[nodiscard]] static QString tabKey(AppTab tab);
};

} // namespace nv
