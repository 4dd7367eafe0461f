#pragma once

#include "Services/Shell/BuildMetadata.h"
#include "Services/Updates/UpdateManager.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace nv {

/// The background update check of the running program.
class AppUpdates {
public:
    /// Where failures go: one line each; by default standard error.
    using LineSink = std::function<void(const QString& line)>;
    static inline const QString linePrefix = QStringLiteral("[NV updates] ");

    /// `NV_UPDATE_URL`, else the build's "NvUpdateUrl"; none when neither is set.
    [[nodiscard]] static std::optional<QString>
    feedUrl(const BuildMetadata& metadata = BuildMetadata::program());

    /// The settings of this program: its folder, the per-user staging folder, its version and key.
    [[nodiscard]] static UpdateSettings
    programSettings(const QString& feedUrl, const BuildMetadata& metadata = BuildMetadata::program());

    /// Starts the check without waiting for it; false (and nothing started) when no feed is configured.
    /// A staged update is applied once the process has exited.
    static bool startBackgroundCheck();

    /// The whole check over `settings`; every failure becomes one line to `sink`, never an error.
    static QCoro::Task<void> checkAsync(UpdateSettings settings, LineSink sink = {},
                                        UpdateManager::TransportFactory transport = {});
};

} // namespace nv
