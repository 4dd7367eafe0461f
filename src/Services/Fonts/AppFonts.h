#pragma once

#include <QString>
#include <QStringList>

namespace nv {

/// The fonts bundled with the program: Abhaya Libre for Sinhala and the chart texts, Inter for the
/// user interface. They are compiled in, so the program looks the same on every desktop.
class AppFonts
{
public:
    static inline const QString sinhalaFamily = QStringLiteral("Abhaya Libre");
    static inline const QString uiFamily = QStringLiteral("Inter");

    /// Registers the bundled font files once; later calls do nothing. Returns the families loaded.
    static QStringList registerBundled();
};

} // namespace nv
