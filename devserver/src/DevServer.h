#pragma once

#include "FailureInjector.h"
#include "LoginThrottle.h"
#include "ServerConfig.h"
#include "TokenBook.h"
#include "UserStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace nv::devserver {

/// The HTTP face of the stand-in server: the calculation and account paths under "/api/v1/", and
/// the failure-injection control path. It listens on a loopback address only.
class DevServer {
public:
    /// Loads the users file when one is configured; throws std::runtime_error when it cannot.
    explicit DevServer(ServerConfig config);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Binds the configured address and port and returns the port. Throws std::invalid_argument for
    /// an address that is not a loopback address, std::runtime_error when the port cannot be bound.
    int bind();
    /// Serves until `stop`; call after `bind`.
    void run();
    /// Binds and serves on a thread of its own; returns the port.
    int start();
    void stop();

    [[nodiscard]] FailureInjector& injector() { return m_injector; }

    /// The 19 calculation paths, in the order of the calculation API.
    [[nodiscard]] static const std::vector<std::string>& calculationPaths();
    /// True for 127.0.0.0/8 and ::1 written as numeric addresses; names are never resolved.
    [[nodiscard]] static bool isLoopbackAddress(const std::string& address);

private:
    void routes();
    bool authorized(const httplib::Request& request);
    void info(httplib::Response& response) const;
    /// False after answering 404 when the server keeps no accounts.
    bool keepsAccounts(httplib::Response& response) const;
    void login(const httplib::Request& request, httplib::Response& response);
    void refresh(const httplib::Request& request, httplib::Response& response);
    void me(const httplib::Request& request, httplib::Response& response);
    void logout(const httplib::Request& request, httplib::Response& response);
    void control(const httplib::Request& request, httplib::Response& response);
    bool inject(const httplib::Request& request, httplib::Response& response);

    ServerConfig m_config;
    std::unique_ptr<httplib::Server> m_server;
    std::optional<UserStore> m_users;
    TokenBook m_tokens;
    LoginThrottle m_throttle;
    FailureInjector m_injector;
    std::thread m_thread;
    bool m_bound = false;
};

} // namespace nv::devserver
