/*
 * Keeps user accounts in memory and moves them to and from a tab-separated text file. E-mail
 * addresses are normalized on the way in, both when loading and when adding, so lookups can
 * compare them directly. Changes stay in memory until save is called, which writes the whole file
 * anew. The checks made when adding an account keep out fields that would break the line format on
 * the next load.
 */
#include "UserStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::devserver {

namespace {

// Empty fields are kept, so a line with three tabs gives four fields even when the display name
// between two of them is empty.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool hasControl(const std::string& text) {
    for (const char c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            return true;
    return false;
}

// A write may take fewer bytes than asked, so the loop goes on from what is done; a call
// interrupted by a signal is repeated.
void writeAll(int fd, const std::string& text, const std::string& path) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

// A blank address gives an empty string. Whitespace inside the address is left alone.
std::string UserStore::normalizeEmail(const std::string& email) {
    const auto first = email.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = email.find_last_not_of(" \t\r\n");
    std::string result = email.substr(first, last - first + 1);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

UserStore UserStore::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the users file " + path);
    UserStore store;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary mode, so lines ending in CR LF keep the CR; left in place
        // it would make the last field "admin\r" and the line would be refused.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = splitTabs(line);
        if (fields.size() != 4 || fields[0].find('@') == std::string::npos || fields[1].empty() ||
            (fields[3] != "admin" && fields[3] != "user"))
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": expected e-mail, password hash, display name and admin|user, "
                                     "separated by tabs");
        store.m_accounts.push_back({normalizeEmail(fields[0]), fields[1], fields[2], fields[3] == "admin"});
    }
    return store;
}

void UserStore::save(const std::string& path) const {
    std::ostringstream text;
    text << "# Nerivale stand-in server users: e-mail, password hash, display name, admin|user "
            "(tab-separated)\n";
    for (const auto& a : m_accounts)
        text << a.email << '\t' << a.passwordHash << '\t' << a.displayName << '\t'
             << (a.isAdmin ? "admin" : "user") << '\n';

    // The temporary file is in the same directory, so the rename stays within one file system and
    // can replace the old file in one step. mkstemp overwrites the X characters in this string
    // with the name it chose.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw std::runtime_error("cannot create a file beside " + path + ": " + std::strerror(errno));
    try {
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        writeAll(fd, text.str(), temporary);
        // Flushed before the rename, so that the new name does not come to point at data not yet
        // on the disk.
        if (::fsync(fd) != 0)
            throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        throw std::runtime_error("cannot replace " + path + ": " + reason);
    }
}

void UserStore::put(UserAccount account) {
    // Normalizing comes first, so tabs or line breaks around the address are trimmed and those
    // inside it are refused.
    account.email = normalizeEmail(account.email);
    if (account.email.find('@') == std::string::npos || hasControl(account.email) ||
        hasControl(account.displayName) || hasControl(account.passwordHash) || account.passwordHash.empty())
        throw std::invalid_argument("not a usable account: e-mail address needs an @, no field may hold tabs "
                                    "or line breaks");
    for (auto& existing : m_accounts) {
        if (existing.email == account.email) {
            existing = std::move(account);
            return;
        }
    }
    m_accounts.push_back(std::move(account));
}

// Returns a copy, so changing it does not alter the store; pass it to put for that.
std::optional<UserAccount> UserStore::find(const std::string& email) const {
    const std::string key = normalizeEmail(email);
    for (const auto& a : m_accounts)
        if (a.email == key)
            return a;
    return std::nullopt;
}

} // namespace nv::devserver
