/*
 * Plays tournament rounds with no game behind them. Each simulated client owns a tournament client
 * and is also its host: requests to load or leave only set flags, which its next Update turns into
 * calls, so a round passes through loading, playing and unloading on separate frames. The scene
 * component waits for the player's client to reach OpenLobby, decides once whether to make the
 * set, and from then on passes each one the frame's time and the player's play-now. A process-wide
 * list keeps plain pointers to the tournament clients for as long as their owners live.
 */
#include "tournament/mode/simulated_clients.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/player_data.h"

namespace TivSuperTournament {

using TivProtoBroker::PlayerData;

namespace {

// The pointers don't own anything: the SimulatedClient constructor adds one and its destructor
// takes it out.
std::vector<SuperTournamentClient*>& Registry() {
    static std::vector<SuperTournamentClient*> all;
    return all;
}

}  // namespace

// A maximum of zero or less leaves both ends of that range at their defaults. Otherwise the
// minimum is held between 0 and the maximum, so 500 to 300 becomes 300 to 300.
SimulatedPlay SimulatedPlay::From(const SuperTournamentDebugSettings& debug) {
    SimulatedPlay play;
    if (debug.BotScoreMax() > 0) {
        play.scoreMin = std::clamp(debug.BotScoreMin(), 0, debug.BotScoreMax());
        play.scoreMax = debug.BotScoreMax();
    }
    if (debug.BotScoreTimeMax() > 0) {
        play.timeMin = static_cast<float>(std::clamp(debug.BotScoreTimeMin(), 0, debug.BotScoreTimeMax()));
        play.timeMax = static_cast<float>(debug.BotScoreTimeMax());
    }
    if (debug.BotScoreUpdateCount() > 0) {
        play.scoreUpdates = debug.BotScoreUpdateCount();
    }
    return play;
}

// ---- one client ----

SimulatedClient::SimulatedClient(ClientHost& o, ClientSettings settings, int i, SimulatedPlay p, std::uint32_t seed)
    : owner(o), index(i), play(p), random(seed) {
    // The settings are a copy of the player's, so these three are overridden before they move into
    // the client.
    settings.simulated = true;
    settings.waitForTestConsole = false;
    settings.debugBots.reset();
    client = std::make_unique<SuperTournamentClient>(*this, std::move(settings));
    Registry().push_back(client.get());
}

SimulatedClient::~SimulatedClient() {
    // This runs before the members are destroyed, so client still holds the pointer to look for
    // and the list is never left with a dead one.
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), client.get()), all.end());
}

std::int32_t SimulatedClient::PlayerId() const {
    return client->LocalPlayerId();
}

void SimulatedClient::Log(const std::string& text) const {
    tivra::Log::Info("[Simulated client " + std::to_string(index) + "] " + text);
}

// One stage at most advances a frame, and the client's own update follows it, so the client sees
// the stage's effect in the same frame.
void SimulatedClient::Update(double realTime, float deltaTime, PlayerData* testState) {
    if (done) {
        return;
    }
    if (loading) {
        // The pretend game is up a frame after it was asked for, as a loaded scene would be.
        loading = false;
        // Set before OnRoundGameLoaded, so that RoundGameLoaded already answers true if the client
        // asks during that call.
        playing = true;
        BeginRound(testState);
        client->OnRoundGameLoaded();
    } else if (unloading) {
        unloading = false;
        client->GameUnloaded();
    } else if (playing) {
        Play(deltaTime, testState);
    }
    client->Update(realTime, deltaTime);
    // A tournament that can't go on is left as a player would leave it, outside the client's own frame.
    const EClientState state = client->ClientState();
    // leaving lets this through once, since the state can stay the same over later frames until
    // ReturnToHost sets done.
    if (!leaving && (leave || state == EClientState::Aborted || state == EClientState::Rejected ||
                     state == EClientState::ServerError)) {
        leaving = true;
        client->CompleteTournamentAndReturnToContainer(false, "Tournament Aborted");
    }
}

void SimulatedClient::BeginRound(PlayerData* testState) {
    elapsed = 0;
    updatesSent = 0;
    // The distributions need an upper bound no lower than the lower one, which std::max ensures
    // for both ranges.
    std::uniform_real_distribution<float> time(play.timeMin, std::max(play.timeMin, play.timeMax));
    std::uniform_int_distribution<std::int32_t> score(play.scoreMin, std::max(play.scoreMin, play.scoreMax));
    duration = time(random);
    finalScore = score(random);
    updates = play.scoreUpdates;
    if (testState) {
        // A tester's card decides the score and how often it is sent.
        PlayerData::BotStateData& state = testState->BotState;
        // An unlocked card or a negative FinalScore keeps the drawn score, while the update count
        // below applies with or without the lock.
        if (state.IsLocked && state.FinalScore >= 0) {
            finalScore = state.FinalScore;
        }
        if (state.ScoreUpdateCount > 0) {
            updates = state.ScoreUpdateCount;
        }
        state.ScoresSubmitted = 0;
        state.TimeAccum = 0;
        state.TimeMin = play.timeMin;
        state.TimeMax = play.timeMax;
    }
    // With 12 s left, a drawn 30 s becomes 11 s; with under 2 s left the play still gets 1 s. Zero
    // or less leaves the draw as it is.
    if (remainingTime > 0) {
        // A late start has only the rest of the round.
        duration = std::min(duration, std::max(1.0f, remainingTime - 1.0f));
    }
    // Play divides by this count, so it can't be zero.
    updates = std::max(1, updates);
    Log("plays " + std::to_string(finalScore) + " over " + std::to_string(static_cast<int>(duration)) + " s");
}

void SimulatedClient::Play(float deltaTime, PlayerData* testState) {
    elapsed += deltaTime;
    // The score grows in even steps, the last of them the final score.
    const auto due = static_cast<std::int32_t>(std::floor(std::min(1.0f, elapsed / duration) * updates));
    // A score of 1000 in 3 updates over 30 s sends 333 once 10 s have passed, 666 after 20 s and
    // 1000 at the end. A long frame that passes several steps sends each in turn. The product is
    // taken in 64 bits, as a large score times the step could overflow 32.
    while (updatesSent < due) {
        ++updatesSent;
        client->ScoreChanged(static_cast<std::int32_t>(static_cast<std::int64_t>(finalScore) * updatesSent / updates));
    }
    if (testState) {
        testState->BotState.ScoresSubmitted = updatesSent;
        testState->BotState.TimeAccum = elapsed;
    }
    if (elapsed >= duration) {
        Finish(finalScore);
    }
}

void SimulatedClient::Finish(std::int32_t score) {
    // Cleared first, so a CutRoundGame arriving during the calls below finds nothing to finish and
    // the score isn't submitted twice.
    playing = false;
    client->HandleSubmitScore(score);
    client->SendCompletedGameMessage(ESendCompletedGameMessageReason::ClientBot);
    // When the client agrees to leave the round, GameUnloaded follows on the next Update, not from
    // inside this call.
    if (client->HandleReturnToContainerPre()) {
        unloading = true;
    }
}

// ---- what the client asks ----

void SimulatedClient::FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError) {
    // The name is made up here and answered before the call returns; only sessions and entry
    // statuses are passed on to the owner.
    UserData user;
    user.username = "SIM " + std::to_string(index);
    onSuccess(user);
}

void SimulatedClient::FetchGameSession(const std::string& id, std::function<void(const GameSession&)> onSuccess,
                                       BackendError onError) {
    owner.FetchGameSession(id, std::move(onSuccess), std::move(onError));
}

void SimulatedClient::FetchEntryStatus(const std::string& entryId, std::function<void(const EntryStatus&)> onSuccess,
                                       BackendError onError) {
    owner.FetchEntryStatus(entryId, std::move(onSuccess), std::move(onError));
}

void SimulatedClient::ShowErrorWindow(const std::string& message, const std::string& code, const std::string& details,
                                      std::function<void()>, const std::string&) {
    // Nobody is there to press a button: the client stops where it is.
    Log("error " + code + ": " + message + " " + details);
}

void SimulatedClient::ShowSafeExit(const std::string& title, const std::string&, const std::string&,
                                   SuperTournamentEndReason) {
    Log(title);
    // Only noted here, because the client may be in the middle of its own update; Update acts on
    // it once that has returned.
    leave = true;
}

void SimulatedClient::RequestStartRecord(std::function<void(std::uint32_t seed)> onReady) {
    // Drawn from this client's own generator, with 0 left out of the range.
    std::uniform_int_distribution<std::uint32_t> seed(1, 0xffffffffu);
    onReady(seed(random));
}

void SimulatedClient::SubmitFinalScore(std::int32_t rankScore, bool aborted) {
    Log("leaves with rank score " + std::to_string(rankScore) + (aborted ? " (aborted)" : ""));
}

void SimulatedClient::ReturnToHost(bool isError, const std::string& errorMessage) {
    if (isError) {
        Log("ended: " + errorMessage);
    }
    // Update does nothing from now on, but the object stays in the scene's set until that is
    // destroyed, so pointers to its client remain valid.
    done = true;
}

// Only the time left matters to the pretend play; the next Update begins the round.
void SimulatedClient::LoadRoundGame(const std::string&, std::uint32_t, float remaining) {
    remainingTime = remaining;
    loading = true;
}

void SimulatedClient::RetryRoundGameLoad() {
    // remainingTime keeps the value from the last LoadRoundGame, so a retry plays by the same
    // limit.
    loading = true;
}

void SimulatedClient::CutRoundGame(bool soft, std::int32_t workingScore) {
    // The client's working score replaces the one drawn for the round. Outside play there is
    // nothing to cut, so a round still loading isn't stopped here.
    if (playing) {
        Finish(workingScore);
    }
}

void SimulatedClient::EnsureExitGame() {
    // Drops the round at whatever stage it is, without submitting a score.
    loading = playing = unloading = false;
}

// ---- the scene's set ----

std::vector<SuperTournamentClient*> SimulatedClients::All() {
    return Registry();
}

bool SimulatedClients::IsSimulated(std::int32_t playerId) const {
    return std::any_of(clients.begin(), clients.end(), [&](const auto& c) { return c->PlayerId() == playerId; });
}

void SimulatedClients::OnUpdate() {
    STWorld* w = world.TryGet();
    SuperTournamentClient* player = w ? w->Client() : nullptr;
    if (!player) {
        return;
    }
    if (!begun) {
        const SuperTournamentDebugSettings& debug = *w->settings.Debug;
        // They join once the player is in, so that the player's own settings (the console's among them) open it.
        if (player->ClientState() == EClientState::OpenLobby) {
            // Set even when no clients are wanted, so the choice is made once and later changes to
            // the settings don't start any.
            begun = true;
            if (debug.Kept() && debug.ClientBotCount() > 0) {
                Begin(*w, *player, debug.ClientBotCount());
            }
        }
        return;
    }
    const double now = tivra::Time::RealtimeSinceStartup();
    const float delta = tivra::Time::DeltaTime();
    for (auto& sim : clients) {
        SuperTournamentClient& c = sim->Client();
        // Repeated each frame until the client reports the request itself, so one created after
        // the player's press still follows it.
        if (player->PlayNowRequested() && !c.PlayNowRequested()) {
            c.PlayNow();
        }
        // The record comes from the player's client, so a tester's changes to it steer the play,
        // and progress is written back to it. It is null until the player's data lists this id.
        auto found = player->Data().Players.find(sim->PlayerId());
        sim->Update(now, delta, found == player->Data().Players.end() ? nullptr : found->second.get());
    }
}

void SimulatedClients::Begin(STWorld& w, SuperTournamentClient& player, int count) {
    const ClientSettings& base = player.Settings();
    // One place is kept for the player: with a playerMax of 4, a count of 10 gives 3 clients, and
    // a playerMax of 0 gives none.
    const int total = std::clamp(count, 0, std::max(0, base.playerMax - 1));
    tivra::Log::Info("Starting " + std::to_string(total) + " simulated clients");
    for (int i = 1; i <= total; ++i) {
        ClientSettings settings = base;
        // Each is an entry of its own: the server takes one player an entry.
        settings.tournamentEntryInstanceId = base.tournamentEntryInstanceId + "-sim-" + std::to_string(i);
        settings.userId = base.userId + "-sim-" + std::to_string(i);
        const auto seed = static_cast<std::uint32_t>(tivra::UnseededRandom::Range(1, 0x7fffffff));
        clients.push_back(
            std::make_unique<SimulatedClient>(w, std::move(settings), i, SimulatedPlay::From(*w.settings.Debug), seed));
        clients.back()->Client().StartProcess();
    }
}

void SimulatedClients::OnDestroy() {
    // The clients hold the world by reference as their owner, so they go with the scene, each
    // taking itself off the process-wide list.
    clients.clear();
}

}  // namespace TivSuperTournament
