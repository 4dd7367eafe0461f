/*
 * Feeds the update settings of the running program to an UpdateManager and hands a staged result
 * on for installation. The feed address and build metadata become an UpdateSettings, which a
 * coroutine then works through on its own. Only a Staged outcome reaches UpdateApplier, with the
 * same staging folder the manager was given.
 */
#include "Services/Updates/AppUpdates.h"

#include "Services/Files/UserDataFolder.h"
#include "Services/Shell/AppBrand.h"
#include "Services/Updates/UpdateApplier.h"
#include "Services/Updates/UpdateError.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace nv {

namespace {

void toStandardError(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

std::optional<QString> AppUpdates::feedUrl(const BuildMetadata& metadata) {
    const QString fromEnvironment = qEnvironmentVariable("NV_UPDATE_URL");
    // A variable set to an empty string counts as unset and falls through to the build's own
    // address.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return metadata.value(QStringLiteral("NvUpdateUrl"));
}

UpdateSettings AppUpdates::programSettings(const QString& feedUrl, const BuildMetadata& metadata) {
    UpdateSettings settings;
    settings.feedUrl = feedUrl;
    settings.publicKey = metadata.value(QStringLiteral("NvUpdateKey")).value_or(QString()).toLatin1();
    settings.installFolder = QCoreApplication::applicationDirPath();
    settings.stagingFolder = QDir(UserDataFolder::path()).filePath(QStringLiteral("updates"));
    // Parsing stops at the first non-numeric part, so "1.4.2-beta" gives 1.4.2.
    settings.currentVersion = QVersionNumber::fromString(AppBrand::version(metadata));
    return settings;
}

bool AppUpdates::startBackgroundCheck() {
    const std::optional<QString> feed = feedUrl();
    if (!feed)
        return false;
    // Not awaited: the check runs on by itself and reports only through standard error.
    checkAsync(programSettings(*feed));
    return true;
}

// Settings and sink are taken by value so that the coroutine keeps its own copies:
// startBackgroundCheck passes a temporary and returns without waiting.
QCoro::Task<void> AppUpdates::checkAsync(UpdateSettings settings, LineSink sink,
                                         UpdateManager::TransportFactory transport) {
    if (!sink)
        sink = toStandardError;
    // An exception that escaped would stay in the task, which startBackgroundCheck discards.
    try {
        UpdateManager manager(settings, std::move(transport));
        if (co_await manager.runAsync() == UpdateManager::Outcome::Staged)
            UpdateApplier::applyAfterExit(settings.stagingFolder);
    } catch (const std::exception& e) {
        sink(linePrefix + QString::fromUtf8(e.what()));
    } catch (...) {
        sink(linePrefix + QStringLiteral("Unknown error."));
    }
}

} // namespace nv
