#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nv::devserver {

struct UserAccount {
    std::string email;
    std::string passwordHash; // `PasswordHash` text, never the password
    std::string displayName;  // may be empty
    bool isAdmin = false;

    bool operator==(const UserAccount&) const = default;
};

/// The users file: one account per line, "e-mail <TAB> password hash <TAB> display name <TAB> admin|user";
/// lines starting with '#' and blank lines are skipped. Written owner-only, through a temporary file
/// and a rename, so an interrupted write never leaves half a file.
class UserStore {
public:
    /// Throws std::runtime_error naming the file and line for anything it cannot read.
    [[nodiscard]] static UserStore load(const std::string& path);
    void save(const std::string& path) const;

    /// Adds the account, or replaces the one with the same e-mail address (compared without case).
    /// Throws std::invalid_argument for an address with no "@" or with tabs or line breaks in a field.
    void put(UserAccount account);
    [[nodiscard]] std::optional<UserAccount> find(const std::string& email) const;
    [[nodiscard]] const std::vector<UserAccount>& accounts() const { return m_accounts; }

    /// The e-mail address as compared: trimmed and lower-cased (ASCII only).
    [[nodiscard]] static std::string normalizeEmail(const std::string& email);

private:
    std::vector<UserAccount> m_accounts;
};

} // namespace nv::devserver
