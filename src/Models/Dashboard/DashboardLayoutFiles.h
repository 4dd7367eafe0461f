#pragma once

#include <QString>

namespace nv {

/// The names of the six dashboard layout files in the per-user folder; no other name is read or written.
struct DashboardLayoutFiles {
    /// The main horoscope tab's, also the file of a dashboard that names none.
    static QString mainHoroscope() { return QStringLiteral("dashboard-layout.json"); }
    static QString houseChart() { return QStringLiteral("house-layout.json"); }
    static QString tathKala() { return QStringLiteral("tathkala-layout.json"); }
    static QString kpBirth() { return QStringLiteral("kp-birth-layout.v4.json"); }
    static QString kpHorary() { return QStringLiteral("kp-horary-layout.v4.json"); }
    static QString kpGochara() { return QStringLiteral("kp-gochara-layout.v4.json"); }
};

} // namespace nv
