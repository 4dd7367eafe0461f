#include "Services/Calculation/Api/AccountTokenStore.h"

#include "Services/Calculation/Account/SecretServiceKeyring.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/UserDataFolder.h"

#include <QFile>
#include <QUuid>

#include <stdexcept>

namespace nv {

AccountTokenStore::AccountTokenStore(QString path, std::shared_ptr<SecretKeyring> keyring)
    : m_path(std::move(path))
    , m_keyring(std::move(keyring)) {}

QString AccountTokenStore::defaultPath() {
    const QString named = qEnvironmentVariable("NV_ACCOUNT_FILE");
    return named.isEmpty() ? UserDataFolder::filePath(QStringLiteral("account.json")) : named;
}

std::shared_ptr<AccountTokenStore> AccountTokenStore::makeDefault() {
    return std::make_shared<AccountTokenStore>(defaultPath(), std::make_shared<SecretServiceKeyring>());
}

QString AccountTokenStore::newDeviceId() {
    return QUuid::createUuid().toString(QUuid::Id128).toLower();
}

QCoro::Task<AccountTokenStore::State> AccountTokenStore::loadAsync() {
    // Missing or null reads as no account file; one that cannot be read was kept aside by the reader.
    if (std::optional<State> state = PerUserFile::readJson<State, CalcWireJsonContext>(m_path)) {
        if (state->deviceId && !state->deviceId->isEmpty()) {
            if (state->refreshToken) {
                // A token left in the file by a run without a keyring moves there now.
                if (m_keyring)
                    co_await saveAsync(*state);
            } else if (m_keyring) {
                const SecretKeyring::ReadResult kept = co_await m_keyring->readAsync(*state->deviceId);
                state->refreshToken = kept.secret;
            }
            co_return *state;
        }
        FileKeepAside::keepAside(m_path, QStringLiteral("it holds no device id"));
    }
    State fresh{newDeviceId(), std::nullopt};
    co_await saveAsync(fresh);
    co_return fresh;
}

void AccountTokenStore::discardKeptAside() const {
    FileKeepAside::discard(m_path);
}

QCoro::Task<void> AccountTokenStore::saveAsync(State state) {
    State onDisk = state;
    if (m_keyring && state.deviceId) {
        if (state.refreshToken) {
            if (co_await m_keyring->writeAsync(*state.deviceId, *state.refreshToken))
                onDisk.refreshToken.reset();
        } else if (!co_await m_keyring->removeAsync(*state.deviceId)) {
            // The keyring kept the token it was told to forget. Under a new device id that entry is
            // never read again, so a sign-out cannot come back with the next start.
            onDisk.deviceId = newDeviceId();
        }
    }
    writeFile(onDisk);
}

void AccountTokenStore::writeFile(const State& state) {
    AtomicFile::Options options;
    options.ownerOnly = true;
    options.createFolder = true;
    if (const auto error = AtomicFile::writeBytes(m_path, CalcWire::encode(state), options))
        throw std::runtime_error(QStringLiteral("The account file \"%1\" could not be written: %2")
                                     .arg(m_path, *error)
                                     .toStdString());
    // A file that existed with wider bits before is narrowed too.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace nv
