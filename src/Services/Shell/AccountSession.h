#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace nv {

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

/// Process-wide holder of the signed-in account: none in API-key mode or while nobody is signed in.
class AccountSession {
public:
    [[nodiscard]] static const std::optional<AccountUser>& user();
    /// Set by the sign-in and sign-out code; raise `changed` afterwards.
    static void setUser(std::optional<AccountUser> user);
    static AccountSessionEvents& events();
};

} // namespace nv
