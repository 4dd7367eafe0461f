#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Services/Calculation/Account/SecretKeyring.h"

#include <memory>

namespace nv {

/// Keeps the account file: this installation's device id and the current refresh token.
///
/// Where a keyring answers, the refresh token lives there under the device id and the file's
/// "refreshToken" stays null; otherwise the file holds it. The file is created owner-only before any
/// byte is written and replaced as a whole. Reads and writes take no lock; the account client is the
/// only writer and runs on one thread.
class AccountTokenStore {
public:
    /// The content of the account file, written with the wire codec ("deviceId" first).
    struct State {
        std::optional<QString> deviceId;
        std::optional<QString> refreshToken;
        bool operator==(const State&) const = default;
    };

    /// Nothing is read or tested here. Without a keyring the token stays in the file.
    explicit AccountTokenStore(QString path, std::shared_ptr<SecretKeyring> keyring = nullptr);

    /// `NV_ACCOUNT_FILE` when not empty (taken unchanged), else "account.json" in the per-user
    /// folder; with the desktop's keyring.
    static std::shared_ptr<AccountTokenStore> makeDefault();
    static QString defaultPath();

    [[nodiscard]] const QString& path() const { return m_path; }

    /// The stored state, never without a device id: a missing file (or one holding null) is created,
    /// an unusable one is kept aside (owner-only) and replaced by a new device id without a token.
    /// Throws std::runtime_error when the new file cannot be written.
    QCoro::Task<State> loadAsync();
    /// Removes the kept-aside copy of an unusable file: it may hold a refresh token that a sign-out
    /// must not leave behind.
    void discardKeptAside() const;
    /// Replaces the whole file (and the keyring entry). Throws std::runtime_error when the file
    /// cannot be written.
    QCoro::Task<void> saveAsync(State state);

    /// 32 lowercase hexadecimal digits of a random UUID.
    [[nodiscard]] static QString newDeviceId();

private:
    void writeFile(const State& state);

    QString m_path;
    std::shared_ptr<SecretKeyring> m_keyring;
};

void describeJson(JsonTable<AccountTokenStore::State>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
