// nerivale-devserver: the stand-in calculation server for development and tests.

#include "DevServer.h"
#include "PasswordHash.h"
#include "ServerConfig.h"
#include "UserStore.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace nv::devserver;

namespace {

// The password comes from standard input, never the command line, where other users could read it.
std::string readPassword(const char* prompt) {
    // Prompting and hiding the input make sense only at a terminal; piped input is read as it
    // comes.
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::cerr << prompt << std::flush;
        ::tcgetattr(STDIN_FILENO, &saved);
        // Only the copy is changed, so `saved` can put the terminal back as it was.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    // A failed read is remembered rather than thrown here, so that the echo is switched on again
    // first.
    const bool got = static_cast<bool>(std::getline(std::cin, password));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed, so the line break is written here.
        std::cerr << "\n";
    }
    if (!got)
        throw std::runtime_error("no password on standard input");
    // A line piped in with a Windows ending, "abc\r\n", still holds the '\r' after getline;
    // without this it would become part of the password.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return password;
}

int addUser(const ServerConfig::AddUser& add) {
    const std::string password = readPassword("Password: ");
    if (password.empty())
        throw std::runtime_error("the password must not be empty");
    // The repeat catches typing errors at a terminal; a script pipes the password once.
    if (::isatty(STDIN_FILENO) && readPassword("Again: ") != password)
        throw std::runtime_error("the two passwords differ");
    // An existing file is loaded first because the save writes the whole store; a missing file
    // starts an empty one.
    UserStore store = std::filesystem::exists(add.usersFile) ? UserStore::load(add.usersFile) : UserStore();
    store.put({add.email, PasswordHash::make(password), add.displayName, add.admin});
    store.save(add.usersFile);
    std::cerr << "Saved " << UserStore::normalizeEmail(add.email) << " in " << add.usersFile << "\n";
    return EXIT_SUCCESS;
}

// Written whole and renamed into place, so a waiting script never reads half a number.
void writePortFile(const std::string& path, int port) {
    // The temporary file lies beside the target, so the rename stays within one file system.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        // The flush brings out write errors, such as a full disk, before the rename; the block's
        // end then closes the file.
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        // An unset variable becomes an empty optional, which keeps it apart from one set to an
        // empty text.
        const char* environmentKey = std::getenv("NV_DEVSERVER_KEY");
        const auto config = ServerConfig::fromArguments(
            std::vector<std::string>(argv + 1, argv + argc),
            environmentKey ? std::optional<std::string>(environmentKey) : std::nullopt);
        if (config.help) {
            std::cout << ServerConfig::usage();
            return EXIT_SUCCESS;
        }
        if (config.addUser)
            return addUser(*config.addUser);

        // Signals are taken by one waiting thread, which stops the server cleanly.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Threads inherit the mask of the thread that starts them, so this comes before the server
        // and the waiter; sigwait also needs the signals blocked.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        DevServer server(config);
        // Binding comes before the port is announced, since the port written and printed is the
        // one returned here.
        const int port = server.bind();
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        waiter.detach();
        if (config.portFile)
            writePortFile(*config.portFile, port);
        std::cout << "nerivale-devserver listening on http://" << config.bindAddress << ":" << port << "/"
                  << std::endl;
        server.run();
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& e) {
        // This handler must stand before the general one, which would also catch this type. It
        // adds the usage text and exits with 2, other errors with 1.
        std::cerr << "nerivale-devserver: " << e.what() << "\n\n" << ServerConfig::usage();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "nerivale-devserver: " << e.what() << "\n";
        return 1;
    }
}
