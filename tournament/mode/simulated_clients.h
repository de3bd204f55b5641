#pragma once
// The test console's simulated clients: under the debug tools, players that play beside the player on this device.
// Each is a tournament client of its own with its own link and entry, which joins the player's tournament once the
// player has joined, follows the player's play-now, and plays every round it is in without a game: its score grows in
// a few updates over a play time and lands on a final score, both drawn from the debug settings' ranges, or on the
// score a tester set on its card (its record's test-bot state).

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "tournament/mode/client_host.h"

namespace TivProtoBroker {
class PlayerData;
}

namespace TivSuperTournament {

class STWorld;
class SuperTournamentClient;
class SuperTournamentDebugSettings;

// The ranges a simulated client plays by: the debug settings', or these where a range is unset.
struct SimulatedPlay {
    std::int32_t scoreMin = 200;
    std::int32_t scoreMax = 2000;
    float timeMin = 20;
    float timeMax = 60;
    std::int32_t scoreUpdates = 3;
    static SimulatedPlay From(const SuperTournamentDebugSettings& debug);
};

// One simulated client: the host of its own tournament client. The player's scene answers its backend calls.
class SimulatedClient : public ClientHost {
public:
    // `owner` answers the backend; `settings` are the player's client's, with this client's own entry.
    SimulatedClient(ClientHost& owner, ClientSettings settings, int index, SimulatedPlay play, std::uint32_t seed);
    ~SimulatedClient() override;

    SuperTournamentClient& Client() { return *client; }
    std::int32_t PlayerId() const;
    // One frame. `testState` is this client's record in the player's tournament record, when it holds one.
    void Update(double realTime, float deltaTime, TivProtoBroker::PlayerData* testState);
    // Whether it has left (its tournament ended or failed).
    bool Done() const { return done; }

    // ---- ClientHost ----
    void FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError onError) override;
    void FetchGameSession(const std::string& tournamentInstanceId, std::function<void(const GameSession&)> onSuccess,
                          BackendError onError) override;
    void FetchEntryStatus(const std::string& entryId, std::function<void(const EntryStatus&)> onSuccess,
                          BackendError onError) override;
    void ShowErrorWindow(const std::string& message, const std::string& code, const std::string& details,
                         std::function<void()> onRetry, const std::string& title) override;
    void HideErrorWindowCodes(const std::vector<std::string>& codes) override {}
    void ShowSafeExit(const std::string& title, const std::string& message, const std::string& button,
                      SuperTournamentEndReason endReason) override;
    void RequestStartRecord(std::function<void(std::uint32_t seed)> onReady) override;
    void SubmitFinalScore(std::int32_t rankScore, bool aborted) override;
    void ReturnToHost(bool isError, const std::string& errorMessage) override;
    void LoadRoundGame(const std::string& gameName, std::uint32_t seed, float remainingTime) override;
    bool RoundGameLoaded() const override { return playing; }
    void RetryRoundGameLoad() override;
    void CutRoundGame(bool soft, std::int32_t workingScore) override;
    void EnsureExitGame() override;

private:
    void Log(const std::string& text) const;
    void BeginRound(TivProtoBroker::PlayerData* testState);
    void Play(float deltaTime, TivProtoBroker::PlayerData* testState);
    void Finish(std::int32_t score);

    ClientHost& owner;
    int index;
    SimulatedPlay play;
    std::mt19937 random;
    std::unique_ptr<SuperTournamentClient> client;
    bool done = false;
    bool leave = false;
    bool leaving = false;
    // The round being played: loaded (the client hears it next frame), its time and the score it lands on.
    bool loading = false;
    bool playing = false;
    bool unloading = false;
    float remainingTime = 0;
    float elapsed = 0;
    float duration = 0;
    std::int32_t finalScore = 0;
    std::int32_t updates = 0;
    std::int32_t updatesSent = 0;
};

// The simulated clients of a tournament scene, made once the player has joined.
class SimulatedClients : public tivra::Component {
public:
    tivra::Ref<STWorld> world;

    // Every simulated client of this process (the local stand-ins pump their links).
    static std::vector<SuperTournamentClient*> All();
    // Whether a player of the tournament is one of this device's simulated clients.
    bool IsSimulated(std::int32_t playerId) const;
    std::size_t Count() const { return clients.size(); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Begin(STWorld& w, SuperTournamentClient& player, int count);

    bool begun = false;
    std::vector<std::unique_ptr<SimulatedClient>> clients;
};

}  // namespace TivSuperTournament
