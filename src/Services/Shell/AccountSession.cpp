/*
 * Keeps the process-wide account client and signed-in user, and the one object whose signals tell
 * others about them. The client is stored first; refreshUser then derives the user from it.
 * Nothing here emits a signal, so whoever changes the user must raise `changed` afterwards.
 */
#include "Services/Shell/AccountSession.h"

#include "Services/Calculation/Account/AccountClient.h"

namespace nv {

namespace {
std::optional<AccountUser>& storedUser() {
    static std::optional<AccountUser> user;
    return user;
}
std::shared_ptr<AccountClient>& storedClient() {
    static std::shared_ptr<AccountClient> client;
    return client;
}
} // namespace

const std::shared_ptr<AccountClient>& AccountSession::client() {
    return storedClient();
}

void AccountSession::setClient(std::shared_ptr<AccountClient> client) {
    storedClient() = std::move(client);
}

// An account without an email still counts as signed in, with an empty text. Without a client or
// account, the stored user is cleared.
void AccountSession::refreshUser() {
    std::optional<AccountUser> user;
    if (const auto& client = storedClient()) {
        if (const auto account = client->currentAccount())
            user = AccountUser{account->email.value_or(QString())};
    }
    setUser(std::move(user));
}

const std::optional<AccountUser>& AccountSession::user() {
    return storedUser();
}

void AccountSession::setUser(std::optional<AccountUser> user) {
    storedUser() = std::move(user);
}

AccountSessionEvents& AccountSession::events() {
    static AccountSessionEvents instance;
    return instance;
}

} // namespace nv
