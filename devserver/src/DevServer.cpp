/*
 * Serves the calculation API over HTTP on a loopback address, with sign-in, token renewal and
 * failures that can be switched on by request. The constructor loads the users and registers the
 * routes; the port must be bound before listening, which happens either on the calling thread or
 * on one the server owns. A request under /api/ passes the failure injector first and then its
 * route. A calculation route checks authorization, decodes the body, calculates and encodes the
 * result. The account handlers share the token book and the user store, and sign-in also consults
 * the throttle.
 */
#include "DevServer.h"

#include "ChartCalculation.h"
#include "ChartFollowUps.h"
#include "LithaCalculations.h"
#include "MarriageCalculation.h"
#include "ModuleCalculations.h"
#include "PasswordHash.h"
#include "PrintTextWriter.h"
#include "ProblemDocument.h"
#include "ServerInfo.h"
#include "ServerLanguage.h"
#include "TimeDrawings.h"
#include "VastuReading.h"
#include "WallClock.h"

#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/JsonError.h"
#include "Models/Account/AccountInfo.h"
#include "Models/Account/LoginRequest.h"
#include "Models/Account/RefreshRequest.h"
#include "Models/Account/TokenResponse.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace nv::devserver {

namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

// The media type is a parameter because problem documents go out under a type of their own.
template <class Record> void answer(httplib::Response& response, const Record& record, const char* type) {
    response.set_content(CalcWire::encode(record).toStdString(), type);
}

// Writes the same status into the response and into the document, so the two agree as long as the
// caller does not change the status afterwards.
void problem(httplib::Response& response, int status, const std::string& title, const std::string& detail) {
    response.status = status;
    answer(response,
           ProblemDocument{QStringLiteral("about:blank"), QString::fromStdString(title), status,
                           QString::fromStdString(detail)},
           "application/problem+json");
}

// Takes the token from an Authorization header. The scheme may be in any case and extra spaces
// before the token are skipped: "BEARER   abc" gives "abc", while "Bearer" alone or followed only
// by spaces gives nothing.
std::optional<std::string> bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    // "bearer " is seven characters long, so a header of that length or less has no room for a
    // token.
    if (header.size() <= 7)
        return std::nullopt;
    std::string scheme = header.substr(0, 7);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "bearer ")
        return std::nullopt;
    const auto start = header.find_first_not_of(' ', 7);
    if (start == std::string::npos)
        return std::nullopt;
    return header.substr(start);
}

void tokens(httplib::Response& response, const TokenBook::Tokens& t) {
    response.status = 200;
    answer(response,
           TokenResponse{QStringLiteral("Bearer"), QString::fromStdString(t.accessToken), t.expiresIn,
                         QString::fromStdString(t.refreshToken)},
           jsonType);
}

// Reads an account message, answering 400 itself when the body cannot be read as one.
template <class Message>
std::optional<Message> readBody(const httplib::Request& request, httplib::Response& response) {
    try {
        return CalcWire::decode<Message>(
            QByteArrayView(request.body.data(), static_cast<qsizetype>(request.body.size())));
    } catch (const JsonError& e) {
        // Only decoding errors are answered here; another exception goes on to the handler set in
        // routes().
        problem(response, 400, "Bad request",
                "The request body is not a JSON object (" + e.message().toStdString() + ").");
        return std::nullopt;
    }
}

// The calculations that are wired, by path: each reads its body with the codec and answers a record.
using Calculation = std::function<QByteArray(QByteArrayView body)>;

// The table is built on first use and keyed by the full request path. Its entries do not catch
// anything: what decoding or calculating throws reaches the route handler, which chooses the
// status. A new calculation needs an entry here and its path in calculationPaths().
const std::map<std::string, Calculation>& calculations() {
    static const std::map<std::string, Calculation> table{
        {"/api/v1/chart",
         [](QByteArrayView body) {
             const auto envelope = CalcWire::decode<ChartWireRequest>(body);
             // Both parts are optional in the decoded envelope, so they are checked before being
             // dereferenced below. The route turns this exception into a 400.
             if (!envelope.request || !envelope.settings)
                 throw std::invalid_argument("a chart request needs the moment and place and the settings");
             return CalcWire::encode(ChartCalculation::calculate(*envelope.request, *envelope.settings));
         }},
        {"/api/v1/dasa",
         [](QByteArrayView body) {
             return CalcWire::encode(ChartFollowUps::dasa(CalcWire::decode<DasaRequest>(body)));
         }},
        {"/api/v1/dasa/children",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 ChartFollowUps::dasaChildren(CalcWire::decode<DasaChildrenRequest>(body)));
         }},
        {"/api/v1/varga",
         [](QByteArrayView body) {
             return CalcWire::encode(ChartFollowUps::varga(CalcWire::decode<VargaRequest>(body)));
         }},
        {"/api/v1/varga/tables",
         [](QByteArrayView body) {
             return CalcWire::encode(ChartFollowUps::vargaTables(CalcWire::decode<VargaTablesRequest>(body)));
         }},
        {"/api/v1/kp/horary",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 ModuleCalculations::kpHorary(CalcWire::decode<KpHoraryWireRequest>(body)));
         }},
        {"/api/v1/kp/gochara",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 ModuleCalculations::kpGochara(CalcWire::decode<KpGocharaWireRequest>(body)));
         }},
        {"/api/v1/solar-return",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 ModuleCalculations::solarReturn(CalcWire::decode<SolarReturnWireRequest>(body)));
         }},
        {"/api/v1/magic-wheel/positions",
         [](QByteArrayView body) {
             return CalcWire::encode(ModuleCalculations::magicWheelPositions(
                 CalcWire::decode<MagicWheelPositionsWireRequest>(body)));
         }},
        {"/api/v1/predictions/transit",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 ModuleCalculations::transitReport(CalcWire::decode<TransitReportRequest>(body)));
         }},
        {"/api/v1/analysis",
         [](QByteArrayView body) {
             return CalcWire::encode(ModuleCalculations::analysis(CalcWire::decode<AnalysisRequest>(body)));
         }},
        {"/api/v1/sound-yoni",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 ModuleCalculations::soundYoni(CalcWire::decode<SoundYoniWireRequest>(body)));
         }},
        {"/api/v1/litha/muhurtha",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 LithaCalculations::muhurtha(CalcWire::decode<MuhurthaWireRequest>(body)));
         }},
        {"/api/v1/litha/almanac",
         [](QByteArrayView body) {
             return CalcWire::encode(LithaCalculations::almanac(CalcWire::decode<LithaAlmanacRequest>(body)));
         }},
        {"/api/v1/vastu",
         [](QByteArrayView body) {
             return CalcWire::encode(VastuReading::read(CalcWire::decode<VastuRequest>(body)));
         }},
        {"/api/v1/marriage",
         [](QByteArrayView body) {
             return CalcWire::encode(
                 MarriageCalculation::calculate(CalcWire::decode<MarriageCalculationRequest>(body)));
         }},
        {"/api/v1/transit-graph",
         [](QByteArrayView body) {
             return CalcWire::encode(TimeDrawings::transitGraph(CalcWire::decode<TransitGraphRequest>(body)));
         }},
        {"/api/v1/magic-wheel",
         [](QByteArrayView body) {
             return CalcWire::encode(TimeDrawings::magicWheel(CalcWire::decode<MagicWheelRequest>(body)));
         }},
        {"/api/v1/print/texts",
         [](QByteArrayView body) {
             return CalcWire::encode(PrintTextWriter::write(CalcWire::decode<PrintTextRequest>(body)));
         }},
    };
    return table;
}

// A missing parameter gives the fallback, but one that is present must be readable: std::stoi
// throws for text that does not begin with a number and for a value outside int, and control()
// answers that with 400.
int queryNumber(const httplib::Request& request, const char* name, int fallback) {
    if (!request.has_param(name))
        return fallback;
    return std::stoi(request.get_param_value(name));
}

} // namespace

// The later members are initialised from m_config, because the parameter has been moved from by
// then. This needs m_config to be declared ahead of them in the class.
DevServer::DevServer(ServerConfig config)
    : m_config(std::move(config))
    , m_server(std::make_unique<httplib::Server>())
    , m_tokens(std::chrono::seconds(m_config.accessTokenSeconds),
               std::chrono::seconds(m_config.refreshTokenSeconds))
    , m_throttle(m_config.maxFailedSignIns, std::chrono::seconds(m_config.failedSignInWindowSeconds)) {
    // Without a users file there is no store, and sign-in and renewal answer 404. Loading happens
    // before the routes are registered, so an exception from it leaves no server behind.
    if (m_config.usersFile)
        m_users = UserStore::load(*m_config.usersFile);
    routes();
}

// The listening thread uses this object and must end first; destroying a std::thread that is still
// joinable would also terminate the program.
DevServer::~DevServer() {
    stop();
}

// This list decides which calculations are reachable, since routes() registers these paths and
// looks each one up in the table. An entry that is only in the table would get no route.
const std::vector<std::string>& DevServer::calculationPaths() {
    static const std::vector<std::string> paths{"/api/v1/chart",          "/api/v1/magic-wheel/positions",
                                                "/api/v1/kp/horary",      "/api/v1/kp/gochara",
                                                "/api/v1/litha/muhurtha", "/api/v1/litha/almanac",
                                                "/api/v1/solar-return",   "/api/v1/dasa",
                                                "/api/v1/dasa/children",  "/api/v1/predictions/transit",
                                                "/api/v1/sound-yoni",     "/api/v1/vastu",
                                                "/api/v1/marriage",       "/api/v1/transit-graph",
                                                "/api/v1/magic-wheel",    "/api/v1/analysis",
                                                "/api/v1/print/texts",    "/api/v1/varga",
                                                "/api/v1/varga/tables"};
    return paths;
}

bool DevServer::isLoopbackAddress(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Claims the port without serving yet and returns the number really in use, which matters when the
// configured port is 0 and the system picks one. Throws if the address is not loopback or the port
// cannot be taken.
int DevServer::bind() {
    if (!isLoopbackAddress(m_config.bindAddress))
        throw std::invalid_argument("the stand-in server listens on a loopback address only, not \"" +
                                    m_config.bindAddress + "\"");
    int port = m_config.port;
    if (port == 0) {
        port = m_server->bind_to_any_port(m_config.bindAddress);
        if (port < 0)
            throw std::runtime_error("cannot bind " + m_config.bindAddress + " on any port");
    } else if (!m_server->bind_to_port(m_config.bindAddress, port)) {
        throw std::runtime_error("cannot bind " + m_config.bindAddress + ":" + std::to_string(port) +
                                 " (is another server running there?)");
    }
    // Set only after a successful bind, so that run() can tell whether the port is already held.
    m_bound = true;
    return port;
}

// Blocks the calling thread until the server stops. A caller that wants to know the port first can
// call bind() itself; it is then not bound a second time.
void DevServer::run() {
    if (!m_bound)
        bind();
    m_server->listen_after_bind();
}

// Binds on the calling thread, so a bind error is thrown to the caller instead of being lost in
// the new thread. The wait for the server to run is limited to 5000 pauses of a millisecond, and
// the port is returned when it ends.
int DevServer::start() {
    const int port = bind();
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that runs, so do not hand back one that has not started yet.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

// The server has to be told to stop before the join, because the thread stays in its listening
// loop until then. Calling this again is harmless to the thread: once joined it is no longer
// joinable, so the destructor can follow an explicit stop.
void DevServer::stop() {
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

// Any one of three things is enough: an open server, the configured key, or an access token the
// token book knows. With neither a key nor users, a server that is not open refuses each
// calculation.
bool DevServer::authorized(const httplib::Request& request) {
    if (m_config.open)
        return true;
    const auto token = bearerToken(request);
    if (!token)
        return false;
    if (m_config.apiKey && PasswordHash::equalSecrets(*token, *m_config.apiKey))
        return true;
    // Tokens count only on a server with a user store; the token book is not asked otherwise.
    return m_users && m_tokens.accountOf(*token).has_value();
}

// Asks for no token, so a client can learn before signing in whether there are accounts and
// whether calculations need authorization.
void DevServer::info(httplib::Response& response) const {
    answer(response, ServerInfo{m_users.has_value(), !m_config.open}, jsonType);
}

// Fills in the 404 itself when it returns false, so the caller only has to return.
bool DevServer::keepsAccounts(httplib::Response& response) const {
    if (!m_users)
        problem(response, 404, "No accounts", "This server keeps no accounts.");
    return m_users.has_value();
}

// The checks run in a fixed order: accounts, body, fields, throttle and last the password. A
// blocked address is therefore turned away before its password is looked at, even if that is
// correct.
void DevServer::login(const httplib::Request& request, httplib::Response& response) {
    if (!keepsAccounts(response))
        return;
    const auto body = readBody<LoginRequest>(request, response);
    if (!body)
        return;
    if (!body->email || !body->password) {
        problem(response, 400, "Bad request", "A sign-in needs an e-mail address and a password.");
        return;
    }
    // The normalized address is the key for both the throttle and the store, so spellings that
    // normalize alike share one count of failures.
    const std::string key = UserStore::normalizeEmail(body->email->toStdString());
    if (const auto wait = m_throttle.blockedFor(key)) {
        response.status = 429;
        response.set_header("Retry-After", std::to_string(wait->count()));
        // The status and Retry-After are already set, so with this option off the client still
        // gets a complete 429, only without a body.
        if (m_config.problemOn429)
            problem(response, 429, "Too many sign-in attempts",
                    "Too many failed sign-ins; try again in " + std::to_string(wait->count()) + " s.");
        return;
    }
    // An unknown address costs as much time as a wrong password, so timing tells nothing.
    static const std::string decoy = PasswordHash::make(PasswordHash::randomToken());
    const auto account = m_users->find(key);
    // The verification stands left of the && so that it runs for an unknown address too, against
    // the decoy. The account test after it then rejects that case whatever the verification
    // returned.
    const bool good =
        PasswordHash::verify(body->password->toStdString(), account ? account->passwordHash : decoy) &&
        account;
    if (!good) {
        // Unknown addresses are counted as well as wrong passwords, and both get the same answer.
        m_throttle.recordFailure(key);
        problem(response, 401, "Sign-in failed", "The e-mail address or the password is wrong.");
        return;
    }
    m_throttle.recordSuccess(key);
    // The tokens are issued for the address as the store holds it, not as it was typed.
    tokens(response, m_tokens.issue(account->email));
}

// Asks for no access token, since the refresh token in the body is what proves the sign-in.
void DevServer::refresh(const httplib::Request& request, httplib::Response& response) {
    if (!keepsAccounts(response))
        return;
    const auto body = readBody<RefreshRequest>(request, response);
    if (!body)
        return;
    if (!body->refreshToken) {
        problem(response, 400, "Bad request", "A renewal needs a refresh token.");
        return;
    }
    const auto result = m_tokens.refresh(body->refreshToken->toStdString());
    // The status tells the client what happened: 403 for a refresh token that is known but used
    // up, 401 for one that is not known at all.
    switch (result.status) {
    case TokenBook::RefreshStatus::Renewed:
        tokens(response, result.tokens);
        return;
    case TokenBook::RefreshStatus::Spent:
        problem(response, 403, "Sign-in expired",
                "This sign-in was renewed, ended or has expired; please sign in again.");
        return;
    case TokenBook::RefreshStatus::Unknown:
        problem(response, 401, "Not signed in", "The refresh token is not known; please sign in.");
        return;
    }
}

// Each lookup is empty when the one before it is, so a single test at the end covers a missing
// header, a server without users, an unknown token and an account that is no longer in the store.
void DevServer::me(const httplib::Request& request, httplib::Response& response) {
    const auto token = bearerToken(request);
    const auto email = token && m_users ? m_tokens.accountOf(*token) : std::nullopt;
    // An e-mail address is only present when m_users is, so the store can be dereferenced without
    // another test.
    const auto account = email ? m_users->find(*email) : std::nullopt;
    if (!account) {
        response.set_header("WWW-Authenticate", "Bearer");
        problem(response, 401, "Not signed in", "A valid access token is needed.");
        return;
    }
    // An empty display name is passed on as no value rather than as an empty text.
    answer(response,
           AccountInfo{QString::fromStdString(account->email),
                       account->displayName.empty()
                           ? std::nullopt
                           : std::optional(QString::fromStdString(account->displayName)),
                       account->isAdmin},
           jsonType);
}

// Answers 204 with or without a token, so a client can always finish signing out on its side.
void DevServer::logout(const httplib::Request& request, httplib::Response& response) {
    if (const auto token = bearerToken(request))
        m_tokens.signOut(*token);
    response.status = 204;
}

// Returns true when the response is complete and the real route must not run, and false to let the
// request go on.
bool DevServer::inject(const httplib::Request& request, httplib::Response& response) {
    const auto failure = m_injector.onRequest(request.path);
    if (!failure)
        return false;
    // The sleep holds up the thread that handles this request, and it comes before the status test
    // so that it applies to real answers too.
    if (failure->delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(failure->delayMs));
    // Status 0 means a delay without a failure: with a delay of 2000 the real route runs, two
    // seconds late.
    if (failure->status == 0)
        return false;
    response.status = failure->status;
    // The made-up answer leaves the request's body unread on the socket, where it would spoil the next
    // request of a reused connection.
    response.set_header("Connection", "close");
    // The value is sent as the text it was given, with no check that it is a number.
    if (failure->retryAfter)
        response.set_header("Retry-After", *failure->retryAfter);
    switch (failure->body) {
    case InjectedFailure::Body::Problem:
        problem(response, failure->status, failure->title, failure->detail);
        break;
    case InjectedFailure::Body::Empty:
        break;
    // A body that is valid JSON but holds no object, unlike the empty body above and the HTML
    // below.
    case InjectedFailure::Body::JsonNull:
        response.set_content("null", jsonType);
        break;
    case InjectedFailure::Body::Html:
        response.set_content("<!DOCTYPE html><html><head><title>Error</title></head><body><h1>" +
                                 std::to_string(failure->status) + "</h1><p>" + failure->title +
                                 "</p></body></html>",
                             "text/html; charset=utf-8");
        break;
    case InjectedFailure::Body::Endless:
        // A client must stop reading on its own; this only ends when the client hangs up.
        response.set_chunked_content_provider(jsonType, [](size_t offset, httplib::DataSink& sink) {
            // The block is built once and reused: 32768 times the two characters "0," makes 65536
            // bytes a write.
            static const std::string block = [] {
                std::string zeros;
                for (int i = 0; i < 32768; ++i)
                    zeros += "0,";
                return zeros;
            }();
            // The offset counts the bytes already sent, so the opening bracket is written only at
            // the very start and the array is never closed. A failed write returns false, which
            // ends the transfer.
            return (offset > 0 || sink.write("[", 1)) && sink.write(block.data(), block.size());
        });
        break;
    }
    return true;
}

// Carries out the /_control/ requests, which set and clear failures and read or reset the hit
// counts. Each action is tied to one method, so a GET of "inject", or an "inject" without a path,
// falls through to the 404. The answers are plain text, not problem documents.
void DevServer::control(const httplib::Request& request, httplib::Response& response) {
    // The server binds loopback only; this guards the path should that ever change.
    if (!isLoopbackAddress(request.remote_addr)) {
        response.status = 403;
        return;
    }
    // The route pattern ensures the prefix is there: "/_control/hits" leaves "hits".
    const std::string what = request.path.substr(std::string("/_control/").size());
    const std::string path = request.has_param("path") ? request.get_param_value("path") : std::string();
    try {
        if (what == "inject" && request.method == "POST" && !path.empty()) {
            InjectedFailure f;
            f.status = queryNumber(request, "status", f.status);
            f.delayMs = queryNumber(request, "delayMs", 0);
            f.times = queryNumber(request, "times", -1);
            // Zero is let through beside 100 to 599 because inject() takes it to mean a delay
            // only.
            if (f.status != 0 && (f.status < 100 || f.status > 599))
                throw std::invalid_argument("status");
            // A missing body kind means "problem", but an unknown one is refused, so a misspelt
            // name is reported and not replaced by the default.
            const std::string body = request.has_param("body") ? request.get_param_value("body") : "problem";
            if (body == "problem")
                f.body = InjectedFailure::Body::Problem;
            else if (body == "empty")
                f.body = InjectedFailure::Body::Empty;
            else if (body == "null")
                f.body = InjectedFailure::Body::JsonNull;
            else if (body == "html")
                f.body = InjectedFailure::Body::Html;
            else if (body == "endless")
                f.body = InjectedFailure::Body::Endless;
            else
                throw std::invalid_argument("body");
            if (request.has_param("title"))
                f.title = request.get_param_value("title");
            if (request.has_param("detail"))
                f.detail = request.get_param_value("detail");
            if (request.has_param("retryAfter"))
                f.retryAfter = request.get_param_value("retryAfter");
            // The failure is handed over only after all parameters were read, so a bad one leaves
            // the injector as it was.
            m_injector.set(path, f);
            response.status = 204;
        } else if (what == "clear" && request.method == "POST") {
            // Without a path the request clears the failures of all paths.
            if (path.empty())
                m_injector.clearAll();
            else
                m_injector.clear(path);
            response.status = 204;
        } else if (what == "hits" && request.method == "GET") {
            std::string text;
            if (!path.empty()) {
                text = std::to_string(m_injector.hits(path)) + "\n";
            } else {
                // Without a path the answer has one line for each path, with a tab before the
                // count; with one it is the bare number.
                for (const auto& [p, n] : m_injector.allHits())
                    text += p + "\t" + std::to_string(n) + "\n";
            }
            response.set_content(text, "text/plain; charset=utf-8");
        } else if (what == "reset-hits" && request.method == "POST") {
            m_injector.resetHits();
            response.status = 204;
        } else {
            response.status = 404;
            response.set_content("unknown control request\n", "text/plain; charset=utf-8");
        }
    } catch (const std::exception& e) {
        // Catches the errors of std::stoi as well as those thrown above, whose text is the name of
        // the parameter at fault.
        response.status = 400;
        response.set_content(std::string("bad control parameter: ") + e.what() + "\n",
                             "text/plain; charset=utf-8");
    }
}

// Runs once, from the constructor. The handlers capture this object, so it has to stay in place
// for as long as the server runs.
void DevServer::routes() {
    auto& s = *m_server;
    // The limit is 16 MiB, or 16777216 bytes; the library refuses a larger body before a handler
    // sees it.
    s.set_payload_max_length(16 * 1024 * 1024);
    s.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Control paths lie outside /api/, so an injected failure cannot block the request that
        // would clear it.
        if (request.path.rfind("/api/", 0) == 0 && inject(request, response))
            return httplib::Server::HandlerResponse::Handled;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The last resort for what a handler lets through, such as a std::runtime_error from a
    // calculation. An exception_ptr can only be examined by rethrowing it, and a type not derived
    // from std::exception keeps the general text.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr ex) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        problem(response, 500, "Internal error", what);
    });

    // The account routes do not pass through authorized(); where a token or password matters, the
    // handler looks at it itself.
    s.Get("/api/v1/info", [this](const httplib::Request&, httplib::Response& r) { info(r); });
    s.Post("/api/v1/auth/login", [this](const httplib::Request& q, httplib::Response& r) { login(q, r); });
    s.Post("/api/v1/auth/refresh",
           [this](const httplib::Request& q, httplib::Response& r) { refresh(q, r); });
    s.Get("/api/v1/auth/me", [this](const httplib::Request& q, httplib::Response& r) { me(q, r); });
    s.Post("/api/v1/auth/logout", [this](const httplib::Request& q, httplib::Response& r) { logout(q, r); });

    for (const auto& path : calculationPaths()) {
        // Every listed path has its calculation: at() stops a server that lists one without it.
        const Calculation& calculation = calculations().at(path);
        // Capturing the entry by reference is sound because the table is static and is not changed
        // after it is built.
        s.Post(path, [this, &calculation](const httplib::Request& request, httplib::Response& response) {
            // Authorization comes first, so a refused request has its body neither decoded nor
            // calculated.
            if (!authorized(request)) {
                response.set_header("WWW-Authenticate", "Bearer");
                problem(response, 401, "Authorization required",
                        "Send the server's key or a valid access token as a Bearer authorization.");
                return;
            }
            // Within this handler the name means these bytes and hides the answer() template. It
            // is declared outside the try so that it is still there once the language scope has
            // ended.
            QByteArray answer;
            try {
                // Every text of the answer is written in the language the request asks for.
                const ServerLanguage::Scope language(request.get_header_value("X-NV-Culture"));
                // Only the clock reading of a date-time counts, whatever zone it was written with.
                const std::string body = WallClock::withoutZones(request.body);
                // The view does not own its bytes, so the rewritten body must live until the
                // calculation returns. The result comes back already encoded, so encoding too
                // happens under the requested language.
                answer = calculation(QByteArrayView(body.data(), static_cast<qsizetype>(body.size())));
            } catch (const JsonError& e) {
                problem(response, 400, "Bad request",
                        "The request body cannot be read: " + e.message().toStdString());
                return;
            } catch (const std::invalid_argument& e) {
                // An invalid argument is the caller's mistake and gives 400, like an unreadable
                // body. Other exceptions pass on to the exception handler and give 500.
                problem(response, 400, "Bad request", e.what());
                return;
            }
            response.set_content(answer.toStdString(), jsonType);
        });
    }

    // Without this option the control routes are not registered at all, and no failure can be set
    // over HTTP.
    if (m_config.control) {
        auto handler = [this](const httplib::Request& q, httplib::Response& r) { control(q, r); };
        s.Get("/_control/.*", handler);
        s.Post("/_control/.*", handler);
    }
}

} // namespace nv::devserver
