#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nv::devserver {

/// How the stand-in server runs, from its command line and environment. There is no built-in key
/// or password: a server needs a key, a users file or an explicit --open.
struct ServerConfig {
    std::string bindAddress = "127.0.0.1";
    int port = 5080; // 0 picks a free port
    std::optional<std::string> apiKey;
    std::optional<std::string> usersFile;
    bool open = false;    // no accounts, no authorization
    bool control = false; // the failure-injection control path
    int accessTokenSeconds = 900;
    int refreshTokenSeconds = 30 * 24 * 3600;
    int maxFailedSignIns = 5;
    int failedSignInWindowSeconds = 60;
    bool problemOn429 = false;
    std::optional<std::string> portFile; // written with the bound port once the server listens

    /// What `--add-user` asks for instead of a server run.
    struct AddUser {
        std::string usersFile;
        std::string email;
        std::string displayName;
        bool admin = false;
    };
    std::optional<AddUser> addUser;
    bool help = false;

    /// Throws std::invalid_argument with a message for the user on a bad or missing argument.
    /// `environmentKey` is the value of NV_DEVSERVER_KEY, if set; --api-key wins over it.
    [[nodiscard]] static ServerConfig fromArguments(const std::vector<std::string>& arguments,
                                                    const std::optional<std::string>& environmentKey);
    [[nodiscard]] static const char* usage();
};

} // namespace nv::devserver
