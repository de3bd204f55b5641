#include "services/local_services.h"

// The library is built with TLS; its flags come from pkg-config.
#include <httplib.h>
#include <openssl/pem.h>

#include <chrono>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "engine/net/certificate.h"
#include "engine/net/http.h"
#include "services/avatars.h"
#include "services/daily_door.h"
#include "services/htp_pages.h"

namespace tivra_services {

// Owned through a shared_ptr by LocalServices and watched through weak_ptrs by the handlers. The
// mutex is for the data that setters and the server's threads both touch. It is not recursive, so
// code that holds it must not call Record().
struct LocalServices::State {
    mutable std::mutex mutex;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    // 0 before the first Start() and again after Stop().
    int port = 0;
    std::filesystem::path content;
    // The plan made by FailNext(): failCount requests are still to get this status and body. The
    // hook in Start() counts it down as requests arrive.
    int failStatus = 0;
    int failCount = 0;
    std::string failBody;
    double stallSeconds = 0;
    int stallCount = 0;
    // Grows with each recorded request until ClearReceived() empties it. Stopping the server does
    // not clear it.
    std::vector<Request> received;
    std::map<std::string, std::string> settings;
    DailyDoor dailyDoor;
    std::string playerToken;
    std::function<int64_t()> clock;
    std::string tournamentAddress = "127.0.0.1";
    uint16_t tournamentPort = 0;
    std::string entryStatus = "IN_PROGRESS";
    // Sent as a JSON string, not a number, so an empty score appears as "" in the entry's answer.
    std::string entryScore;
    std::string playerName = "You";
};

namespace {

// How long the server waits on a slow client's handshake, request or reading of the answer.
constexpr std::chrono::seconds kClientPatience{30};

// Requests are recorded before they are answered, so that a client that has its answer finds them recorded.
void Record(LocalServices::State& s, const httplib::Request& req) {
    // The lock is taken in here, so a handler must call Record() before it locks the mutex itself.
    // A header sent twice gives two pairs, because httplib keeps headers in a multimap.
    std::lock_guard lock(s.mutex);
    LocalServices::Request copy{req.method, req.path, req.body, {}};
    for (const auto& [k, v] : req.headers) {
        copy.headers.emplace_back(k, v);
    }
    s.received.push_back(std::move(copy));
}

// Returns a certificate that the caller releases with X509_free, or null when the text does not
// parse. The BIO reads from the string's own memory without copying it, so the string has to
// outlive the BIO.
X509* ReadCertificate(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return cert;
}

// Works like ReadCertificate(); the caller releases the key with EVP_PKEY_free. No passphrase is
// supplied, so the key has to be an unencrypted one.
EVP_PKEY* ReadKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

}  // namespace

// Looks a header up without regard to case and returns the first match. A header that is absent
// and one that is empty both give "".
std::string LocalServices::Request::Header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        // The sizes are compared first because std::equal is given no end for the second range and
        // would read past a shorter name. The casts are needed because std::tolower is undefined
        // for negative char values.
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return v;
        }
    }
    return "";
}

// State exists from here on, so the setters and PlayerToken() can be used before Start(). The
// default clock gives wall time in milliseconds since 1970, the unit SetClock() expects too.
LocalServices::LocalServices() : state(std::make_shared<State>()) {
    std::random_device device;
    state->playerToken = "local-" + std::to_string(device()) + std::to_string(device());
    state->clock = [] {
        return int64_t(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
}

LocalServices::~LocalServices() {
    Stop();
}

// Does nothing while the server runs. After a Stop() it can be called again: certificate and port
// are then chosen afresh, while recorded requests, stored settings and unused failure plans carry
// over. Throws std::runtime_error when the certificate, the TLS setup or the port cannot be had.
void LocalServices::Start() {
    if (Running()) {
        return;
    }
    tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
    X509* cert = ReadCertificate(certificate.certificatePem);
    EVP_PKEY* key = ReadKey(certificate.privateKeyPem);
    if (!cert || !key) {
        throw std::runtime_error("the local services could not read their own certificate");
    }
    // The TLS context takes its own references to the certificate and the key, so both are
    // released here, before the validity check below can throw.
    state->server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!state->server->is_valid()) {
        throw std::runtime_error("the local services could not set up TLS");
    }
    // State owns the server and the server owns the handlers, so a shared_ptr captured in a
    // handler would form a circle that keeps all of them alive. A handler takes a shared_ptr with
    // lock() just for the length of its request.
    std::weak_ptr<State> weak = state;
    // One request a connection, so that stopping never waits for an idle client.
    state->server->set_keep_alive_max_count(1);
    // A client is given as long to finish its handshake and request as its own requests allow themselves (the
    // runtime's 30 s), not the server's usual 5 s: a runtime under an emulator on a loaded machine takes longer than
    // that, and a stand-in that cut it off would fail a download the real service serves.
    state->server->set_read_timeout(kClientPatience);
    state->server->set_write_timeout(kClientPatience);
    // A planned stall or failure applies before the endpoint.
    state->server->set_pre_routing_handler([weak](const httplib::Request& req, httplib::Response& res) {
        auto s = weak.lock();
        if (!s) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        double stall = 0;
        int fail = 0;
        std::string body;
        {
            // Both counters are read and lowered under one lock, so two requests arriving together
            // cannot use the same place in a plan. One request can draw on both: after
            // StallNext(1.5) and FailNext(503) the next request waits 1.5 s and then gets 503.
            std::lock_guard lock(s->mutex);
            if (s->stallCount > 0) {
                --s->stallCount;
                stall = s->stallSeconds;
            }
            if (s->failCount > 0) {
                --s->failCount;
                fail = s->failStatus;
                body = s->failBody;
            }
        }
        // The wait comes after the lock is released; otherwise other requests and the setters
        // would be held up for as long.
        if (stall > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(stall));
        }
        // A failed request is recorded here because Handled keeps httplib from running its
        // endpoint. The rest are recorded by their endpoint, so none is recorded twice. A planned
        // status of 0 uses up its count but lets the request through.
        if (fail != 0) {
            Record(*s, req);
            res.status = fail;
            if (!body.empty()) {
                res.set_content(body, "application/json");
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    state->server->Post("/api/v1/games/send-log", [weak](const httplib::Request& req, httplib::Response& res) {
        Record(*weak.lock(), req);
        res.status = 200;
        res.set_content("{}", "application/json");
    });
    state->server->Get(R"(/api/public/user-game-settings/([^/]+))",
                       [weak](const httplib::Request& req, httplib::Response& res) {
                           auto s = weak.lock();
                           Record(*s, req);
                           std::lock_guard lock(s->mutex);
                           // A game without stored settings gets an empty body with status 200,
                           // not a 404.
                           auto it = s->settings.find(req.matches[1]);
                           res.set_content(it == s->settings.end() ? "" : it->second, "application/json");
                       });
    state->server->Post(R"(/api/public/user-game-settings/([^/]+))",
                        [weak](const httplib::Request& req, httplib::Response& res) {
                            auto s = weak.lock();
                            Record(*s, req);
                            std::lock_guard lock(s->mutex);
                            // The body is stored unparsed, so a later GET returns the same text. A
                            // second POST for the same game replaces the first.
                            s->settings[req.matches[1]] = req.body;
                            res.set_content("{}", "application/json");
                        });
    // The daily reward programme, for the holder of the player's token only.
    auto dailyDoor = [weak](const httplib::Request& req, httplib::Response& res, bool claim) {
        auto s = weak.lock();
        // Recording comes before the token check, so refused calls show up in Received() too.
        Record(*s, req);
        std::function<int64_t()> clock;
        {
            std::lock_guard lock(s->mutex);
            if (req.get_header_value("Authorization") != "Token " + s->playerToken) {
                res.status = 401;
                res.set_content(R"({"general_error":{"code":"UNAUTHORIZED","message":"unknown token"}})",
                                "application/json");
                return;
            }
            // The clock is copied out and called after the lock is gone, so a clock that itself
            // calls a setter of this class does not lock the mutex a second time.
            clock = s->clock;
        }
        int64_t now = clock();
        DailyDoor::Answer answer = claim ? s->dailyDoor.Claim(req.body, now) : s->dailyDoor.Status(now);
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    };
    state->server->Get(
        "/api/public/daily-door/status",
        [dailyDoor](const httplib::Request& req, httplib::Response& res) { dailyDoor(req, res, false); });
    state->server->Post(
        "/api/public/daily-door/rewards",
        [dailyDoor](const httplib::Request& req, httplib::Response& res) { dailyDoor(req, res, true); });
    // The tournament's calls, for the holder of the player's token only.
    auto tournamentCall = [weak](std::function<std::string(State&, const httplib::Request&)> answer) {
        // Turns a function that builds JSON into a handler that records the request, locks, and
        // checks the token first. The function then runs with the mutex held: it may read State
        // directly but must not lock again.
        return [weak, answer](const httplib::Request& req, httplib::Response& res) {
            auto s = weak.lock();
            Record(*s, req);
            std::lock_guard lock(s->mutex);
            if (req.get_header_value("Authorization") != "Token " + s->playerToken) {
                res.status = 401;
                res.set_content(R"({"general_error":{"code":"UNAUTHORIZED","message":"unknown token"}})",
                                "application/json");
                return;
            }
            res.set_content(answer(*s, req), "application/json");
        };
    };
    // Gives the text as a complete JSON string with its quotes and escapes, which is why the raw
    // pieces around it stop short of the quotes.
    auto quoted = [](const std::string& text) { return tivra::ToJson(tivra::Value(text)); };
    state->server->Get("/api/public/me", tournamentCall([quoted](State& s, const httplib::Request&) {
                           return R"({"username":)" + quoted(s.playerName) + R"(,"avatar_url":""})";
                       }));
    state->server->Post("/api/public/tournaments/multiplayer/session",
                        tournamentCall([quoted](State& s, const httplib::Request&) {
                            // The port is 0 until SetTournamentServer() has named one.
                            return R"({"game_session_id":"local-session","ip":)" + quoted(s.tournamentAddress) +
                                   R"(,"port":)" + std::to_string(s.tournamentPort) + R"(,"dns_name":"localhost"})";
                        }));
    state->server->Get(
        R"(/api/public/entries/([^/]+))", tournamentCall([quoted](State& s, const httplib::Request& req) {
            // The id is echoed from the path, so whichever entry is asked for gets the one status
            // and score held in State.
            return R"({"id":)" + quoted(req.matches[1]) + R"(,"tournament_id":"local-tournament",)" + R"("score":)" +
                   quoted(s.entryScore) + R"(,"tournament_instance_status":)" + quoted(s.entryStatus) + "}";
        }));
    // Bundles from the content folder itself; streamed videos from its "gameAssets" folder.
    auto serveFiles = [weak](const std::string& below) {
        return [weak, below](const httplib::Request& req, httplib::Response& res) {
            auto s = weak.lock();
            Record(*s, req);
            std::filesystem::path folder;
            {
                std::lock_guard lock(s->mutex);
                // An unset content path stays empty. Joined with the subfolder it would become a
                // path relative to the working directory; left empty, it ends in the 404 below.
                folder = s->content.empty() ? s->content : s->content / below;
            }
            // Only plain names below the content folder; anything else is not there.
            std::string rest = req.matches[1];
            std::filesystem::path file = folder;
            size_t start = 0;
            // Checks the path one part at a time. For "game/hash" the first pass finds the slash
            // at 4, takes "game" and moves start to 5; the second finds no slash, takes "hash" and
            // leaves. Because of the <=, a trailing slash gives one last empty part, which goes
            // through the same check.
            while (start <= rest.size()) {
                size_t slash = rest.find('/', start);
                std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                if (!tivra::Paths::IsPlainFileName(part)) {
                    res.status = 404;
                    return;
                }
                file /= part;
                if (slash == std::string::npos) {
                    break;
                }
                start = slash + 1;
            }
            std::string body;
            if (folder.empty() || !tivra::ReadWholeFile(file, body)) {
                res.status = 404;
                return;
            }
            res.set_content(body, "application/octet-stream");
        };
    };
    // The players' pictures of the tournament records ("https://localhost/avatars/<id>").
    state->server->Get(R"(/avatars/(\d{1,10}))", [weak](const httplib::Request& req, httplib::Response& res) {
        auto s = weak.lock();
        Record(*s, req);
        // The pattern lets through one to ten digits, so std::stoul has a number to read. The cast
        // keeps the low 32 bits: where unsigned long has 64 bits, 4294967297 asks for picture 1.
        const std::vector<std::uint8_t> png = AvatarPng(static_cast<std::uint32_t>(std::stoul(req.matches[1])));
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    // The tournament's how-to-play pages: its manifest, tutorial and picture, plain names only.
    state->server->Get(R"(/gameAssets/supertournament/DynamicHtp/PN/([A-Za-z0-9_.-]+))",
                       [weak](const httplib::Request& req, httplib::Response& res) {
                           auto s = weak.lock();
                           Record(*s, req);
                           const std::string name = req.matches[1];
                           // A name that is refused and a name without a page both leave the body
                           // unset and end in the same 404.
                           std::optional<std::string> body =
                               tivra::Paths::IsPlainFileName(name) ? HtpFile(name) : std::nullopt;
                           if (!body) {
                               res.status = 404;
                               return;
                           }
                           res.set_content(*body, name.ends_with(".png")    ? "image/png"
                                                  : name.ends_with(".json") ? "application/json"
                                                                            : "text/plain");
                       });
    state->server->Get(R"(/GameAssetBundles/(.+))", serveFiles(""));
    // httplib takes the first pattern that matches, in the order of registration. This broad one
    // has to stay behind the how-to-play route above, whose paths it would match as well.
    state->server->Get(R"(/gameAssets/(.+))", serveFiles("gameAssets"));
    // Binding happens before the thread starts, so the port is known on return and a failure can
    // be thrown to the caller.
    state->port = state->server->bind_to_any_port("127.0.0.1");
    if (state->port <= 0) {
        throw std::runtime_error("the local services found no free port");
    }
    tivra::Http::TrustCertificate(certificate.certificatePem);
    // The thread works on the plain pointer. It stays valid because Stop() joins the thread before
    // it destroys the server.
    httplib::SSLServer* server = state->server.get();
    state->thread = std::thread([server] { server->listen_after_bind(); });
    // The running flag is set on the other thread. Waiting for it makes Running() true on return
    // and lets a Stop() right afterwards find a loop to end.
    while (!state->server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The order matters: stop() makes the loop return, join() waits until it has, and then the server
// can be destroyed. Without a server this returns at once, so the destructor may follow an
// explicit Stop().
void LocalServices::Stop() {
    if (!state->server) {
        return;
    }
    state->server->stop();
    if (state->thread.joinable()) {
        state->thread.join();
    }
    state->server.reset();
    state->port = 0;
}

bool LocalServices::Running() const {
    return state->server && state->server->is_running();
}

int LocalServices::Port() const {
    return state->port;
}

std::string LocalServices::BaseUrl() const {
    return "https://" + HostName();
}

// Holds the current port, so a name kept from before a restart may no longer lead to this server.
std::string LocalServices::HostName() const {
    return "127.0.0.1:" + std::to_string(state->port);
}

void LocalServices::ServeContent(std::filesystem::path folder) {
    std::lock_guard lock(state->mutex);
    state->content = std::move(folder);
}

// Replaces the earlier plan and does not add to it: FailNext(503, 2) followed by FailNext(500, 1)
// leaves one failure, a 500. A count of 0 cancels the plan.
void LocalServices::FailNext(int status, int count, std::string body) {
    std::lock_guard lock(state->mutex);
    state->failStatus = status;
    state->failCount = count;
    state->failBody = std::move(body);
}

// Replaces an earlier stall in the same way. A place is used up when a request arrives, not when
// its wait ends.
void LocalServices::StallNext(double seconds, int count) {
    std::lock_guard lock(state->mutex);
    state->stallSeconds = seconds;
    state->stallCount = count;
}

// Returns copies, so the result stays as it is while further requests come in. The empty prefix
// matches every path.
std::vector<LocalServices::Request> LocalServices::Received(const std::string& pathPrefix) const {
    std::lock_guard lock(state->mutex);
    std::vector<Request> found;
    for (const Request& r : state->received) {
        if (r.path.starts_with(pathPrefix)) {
            found.push_back(r);
        }
    }
    return found;
}

void LocalServices::ClearReceived() {
    std::lock_guard lock(state->mutex);
    state->received.clear();
}

std::string LocalServices::StoredSettings(const std::string& gameId) const {
    std::lock_guard lock(state->mutex);
    auto it = state->settings.find(gameId);
    return it == state->settings.end() ? "" : it->second;
}

const std::string& LocalServices::PlayerToken() const {
    return state->playerToken;
}

void LocalServices::SetPlayerToken(std::string token) {
    std::lock_guard lock(state->mutex);
    state->playerToken = std::move(token);
}

// Claims are kept in daily_door_claims.json inside the given folder.
void LocalServices::KeepDailyClaimsIn(const std::filesystem::path& dataFolder) {
    state->dailyDoor.UseFile(dataFolder / "daily_door_claims.json");
}

void LocalServices::ForgetDailyClaims() {
    state->dailyDoor.Forget();
}

void LocalServices::SetTournamentServer(std::string address, uint16_t port) {
    std::lock_guard lock(state->mutex);
    state->tournamentAddress = std::move(address);
    state->tournamentPort = port;
}

void LocalServices::SetEntryStatus(std::string status, std::string score) {
    std::lock_guard lock(state->mutex);
    state->entryStatus = std::move(status);
    state->entryScore = std::move(score);
}

void LocalServices::SetPlayerName(std::string name) {
    std::lock_guard lock(state->mutex);
    state->playerName = std::move(name);
}

// Takes effect with the next daily reward request. One that has already copied the old clock
// finishes with that.
void LocalServices::SetClock(std::function<int64_t()> utcMilliseconds) {
    std::lock_guard lock(state->mutex);
    state->clock = std::move(utcMilliseconds);
}

}  // namespace tivra_services
