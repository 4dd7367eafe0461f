#include "Services/Shell/AccountSession.h"

namespace nv {

namespace {
std::optional<AccountUser>& storedUser() {
    static std::optional<AccountUser> user;
    return user;
}
} // namespace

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
