#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace nv {

class AccountClient;

/// The signed-in account as the main window shows it.
struct AccountUser {
    QString email;
    bool operator==(const AccountUser&) const = default;
};

/// Raises `changed` after a sign-in or sign-out, and `signOutRequested` when the user asks to sign out.
class AccountSessionEvents : public QObject {
    Q_OBJECT
signals:
    void changed();
    void signOutRequested();
};

/// Process-wide holder of the account client (none in API-key mode) and the signed-in account (none
/// in API-key mode or while nobody is signed in).
class AccountSession {
public:
    [[nodiscard]] static const std::shared_ptr<AccountClient>& client();
    /// Set once by start-up, before any window exists.
    static void setClient(std::shared_ptr<AccountClient> client);
    /// Takes the account the client now holds as the signed-in user (none without a client).
    static void refreshUser();
    [[nodiscard]] static const std::optional<AccountUser>& user();
    /// Set by the sign-in and sign-out code; raise `changed` afterwards.
    static void setUser(std::optional<AccountUser> user);
    static AccountSessionEvents& events();
};

} // namespace nv
