// The readers of the per-user files (horoscope settings, interface preferences, window state, account)
// on any content: each gives its value or its defaults, and keeps a damaged file aside; none throws
// for what the file holds.

#include "FuzzSupport.h"

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Shell/WindowStateStore.h"

#include <QCoro/QCoroTask>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QDir& dir = nv::fuzz::scratch();

    const QString settings = nv::HoroscopeSettingsStore::getSettingsPath();
    QDir().mkpath(QFileInfo(settings).path());
    nv::fuzz::writeFile(settings, data, size);
    nv::HoroscopeSettingsStore::resetCache();
    (void)nv::HoroscopeSettingsStore().load();

    const QString preferences = dir.filePath(QStringLiteral("ui-preferences.json"));
    nv::fuzz::writeFile(preferences, data, size);
    (void)nv::UiPreferencesStore(preferences).load();

    const QString windowState = dir.filePath(QStringLiteral("window-state.json"));
    nv::fuzz::writeFile(windowState, data, size);
    (void)nv::WindowStateStore(windowState).load();

    const QString account = dir.filePath(QStringLiteral("account.json"));
    nv::fuzz::writeFile(account, data, size);
    nv::AccountTokenStore store(account);
    (void)QCoro::waitFor(store.loadAsync());
    return 0;
}
