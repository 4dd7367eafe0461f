/*
 * Turns the command line and the environment's key into a checked ServerConfig. One pass over the
 * arguments fills the fields, with a repeated option overriding its earlier value, and the rules
 * that span several options are checked only after it, so the order of most options doesn't
 * matter. Bad input leaves as std::invalid_argument, with a message that names the option or the
 * rule.
 */
#include "ServerConfig.h"

#include <charconv>
#include <stdexcept>

namespace nv::devserver {

namespace {

// Text of nothing but blanks comes back empty, which lets the callers treat a blank key like an
// empty one.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int number(const std::string& option, const std::string& text, int low, int high) {
    int value = 0;
    // from_chars stops at the first character that doesn't fit, so the end must also be the end of
    // the text: "80x" parses 80 but is refused. A leading space or plus sign and a value too large
    // for int fail as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

} // namespace

// The defaults are spelled out here and again as member initializers in the header, so a change to
// one needs the other: 2592000 is the 30 * 24 * 3600 there.
const char* ServerConfig::usage() {
    return "Usage: nerivale-devserver [options]\n"
           "       nerivale-devserver --add-user USERS-FILE EMAIL [--display-name NAME] [--admin]\n"
           "          (reads the password from standard input)\n"
           "Options:\n"
           "  --port N              port on 127.0.0.1 (default 5080; 0 picks a free one)\n"
           "  --bind ADDRESS        loopback address to listen on (default 127.0.0.1)\n"
           "  --api-key KEY         accept this Bearer key (or set NV_DEVSERVER_KEY)\n"
           "  --users FILE          keep accounts from this users file\n"
           "  --open                no accounts and no authorization at all\n"
           "  --control             enable the failure-injection control path /_control/\n"
           "  --access-ttl S        access token lifetime in seconds (default 900)\n"
           "  --refresh-ttl S       refresh token lifetime in seconds (default 2592000)\n"
           "  --max-failures N      failed sign-ins before 429 (default 5)\n"
           "  --failure-window S    window in which they count, seconds (default 60)\n"
           "  --problem-on-429      send a problem document with 429 answers\n"
           "  --port-file FILE      write the port to FILE once listening (with --port 0)\n";
}

ServerConfig ServerConfig::fromArguments(const std::vector<std::string>& arguments,
                                         const std::optional<std::string>& environmentKey) {
    ServerConfig c;
    // Moves the caller's index onto the value, so the loop's own increment then passes over it.
    // The value is taken as it stands, even when it begins with dashes.
    auto valueOf = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(arguments[i] + " needs a value");
        return arguments[++i];
    };
    std::optional<std::string> keyArgument;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--port") {
            c.port = number(a, valueOf(i), 0, 65535);
        } else if (a == "--bind") {
            c.bindAddress = valueOf(i);
        } else if (a == "--api-key") {
            keyArgument = trimmed(valueOf(i));
        } else if (a == "--users") {
            c.usersFile = valueOf(i);
        } else if (a == "--open") {
            c.open = true;
        } else if (a == "--control") {
            c.control = true;
        } else if (a == "--access-ttl") {
            // Zero is accepted here, unlike for the refresh token, whose lifetime starts at 1.
            c.accessTokenSeconds = number(a, valueOf(i), 0, 365 * 24 * 3600);
        } else if (a == "--refresh-ttl") {
            c.refreshTokenSeconds = number(a, valueOf(i), 1, 3650 * 24 * 3600);
        } else if (a == "--max-failures") {
            c.maxFailedSignIns = number(a, valueOf(i), 1, 1000000);
        } else if (a == "--failure-window") {
            c.failedSignInWindowSeconds = number(a, valueOf(i), 1, 24 * 3600);
        } else if (a == "--problem-on-429") {
            c.problemOn429 = true;
        } else if (a == "--port-file") {
            c.portFile = valueOf(i);
        } else if (a == "--add-user") {
            AddUser add;
            // Two separate statements fix the order in which the values are consumed: the file,
            // then the address.
            add.usersFile = valueOf(i);
            add.email = valueOf(i);
            c.addUser = add;
        } else if (a == "--display-name" && c.addUser) {
            // Known only once --add-user has been read; before it, this option and --admin fall
            // through to the unknown argument error.
            c.addUser->displayName = valueOf(i);
        } else if (a == "--admin" && c.addUser) {
            c.addUser->admin = true;
        } else {
            throw std::invalid_argument("unknown argument \"" + a + "\"");
        }
    }
    // Neither help nor adding a user starts a server, so both skip the demand for a key, a users
    // file or --open.
    if (c.help || c.addUser)
        return c;
    // A blank environment key counts as unset, while a blank --api-key is kept and refused just
    // below.
    if (keyArgument)
        c.apiKey = keyArgument;
    else if (environmentKey && !trimmed(*environmentKey).empty())
        c.apiKey = trimmed(*environmentKey);
    if (c.apiKey && c.apiKey->empty())
        throw std::invalid_argument("--api-key needs a non-empty key");
    // A key from the environment conflicts with --open just as one from the command line does. A
    // key and a users file may be given together.
    if (c.open && (c.apiKey || c.usersFile))
        throw std::invalid_argument("--open cannot be combined with a key or a users file");
    if (!c.open && !c.apiKey && !c.usersFile)
        throw std::invalid_argument("give --api-key (or NV_DEVSERVER_KEY), --users FILE, or --open");
    return c;
}

} // namespace nv::devserver
