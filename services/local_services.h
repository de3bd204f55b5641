#pragma once
// Local stand-ins for the maker's backend, telemetry and content services: one HTTPS server on the loopback
// address with a certificate made at start that only this process trusts. Tests can make it stall or fail.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tivra_services {

class LocalServices {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string Header(const std::string& name) const;
    };

    LocalServices();
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Listens on 127.0.0.1 at a free port and makes this process trust the server's certificate.
    void Start();
    void Stop();
    bool Running() const;
    int Port() const;
    // "https://127.0.0.1:PORT"
    std::string BaseUrl() const;
    // "127.0.0.1:PORT", as an API host name.
    std::string HostName() const;

    // Serves the files of a folder under /GameAssetBundles/, and those of its "gameAssets" folder under
    // /gameAssets/ (the streamed videos).
    void ServeContent(std::filesystem::path folder);

    // The next `count` requests answer `status` with that body.
    void FailNext(int status, int count = 1, std::string body = "");
    // The next `count` requests wait this long before they answer.
    void StallNext(double seconds, int count = 1);

    // Every request received, oldest first, or those whose path starts with the prefix.
    std::vector<Request> Received(const std::string& pathPrefix = "") const;
    void ClearReceived();

    // The synced settings record kept per game by the backend stand-in, as its wire text ("" when none).
    std::string StoredSettings(const std::string& gameId) const;

    // The daily reward programme answers only this player's token ("Authorization: Token ..."), made at
    // construction; its claims are kept in a file of the data folder when one is given.
    const std::string& PlayerToken() const;
    // Answers this token from now on (the host's own, when the stand-ins take the first load's).
    void SetPlayerToken(std::string token);
    void KeepDailyClaimsIn(const std::filesystem::path& dataFolder);
    void ForgetDailyClaims();
    // The tournament's calls (the player's own data, the game session, the entry's status) answer this player's
    // token only. The game session names this tournament server; the entry reports this status and score.
    void SetTournamentServer(std::string address, uint16_t port);
    void SetEntryStatus(std::string status, std::string score = "");
    void SetPlayerName(std::string name);

    // The time the daily reward programme goes by; the system clock by default. Called on the server's thread.
    void SetClock(std::function<int64_t()> utcMilliseconds);

    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace tivra_services
