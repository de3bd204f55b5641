// The tournament client against the local tournament server over TLS, on one virtual clock: whole tournaments,
// a cut link, and the faults the client must not fall into. A scripted server stands in where the local one would
// not misbehave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/certificate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "services/tournament_server.h"
#include "tournament/mode/client_component.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"

using namespace TivSuperTournament;
using namespace TivProtoBroker;
using tivra_services::TournamentServer;
using tivra_services::TournamentServerOptions;

namespace {

// Both the server's options and the client's settings take this token, so a test gets a refused
// join by changing it on the client's side alone.
const char* kToken = "local-token-5678";

// The scene around the client: answers at once, records what the client asked for, and plays each round's game
// as a player would: a score on the way, a final score, then the return.
struct FakeHost : ClientHost {
    void FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError) override {
        // The spaces around the name are there on purpose: the client is expected to show "Ada"
        // without them.
        onSuccess({"  Ada  ", "https://photos/ada.png"});
    }
    void FetchGameSession(const std::string& id, std::function<void(const GameSession&)> onSuccess,
                          BackendError onError) override {
        // Counted before the answer is chosen, so requests that fail are in the count as well.
        ++sessionRequests;
        if (sessionError) {
            onError(*sessionError, "no session");
            return;
        }
        // The address and port are read at the moment of the request, so a test can change them
        // between a failed attempt and its retry.
        onSuccess({"session-1", ip, port, "localhost"});
    }
    void FetchEntryStatus(const std::string&, std::function<void(const EntryStatus&)> onSuccess,
                          BackendError) override {
        ++statusChecks;
        onSuccess({"entry-1", "t-1", "", entryStatus});
    }
    void ShowErrorWindow(const std::string& message, const std::string& code, const std::string& details,
                         std::function<void()> onRetry, const std::string& title) override {
        // The arguments come in another order than the members of Error, which is filled by
        // position.
        errors.push_back({code, details, message, title});
        // The newest window's callback replaces the one before, even when it is empty. So `retry`
        // being set means that the last window offered a retry, unless the test has taken the
        // callback out meanwhile.
        retry = std::move(onRetry);
    }
    void HideErrorWindowCodes(const std::vector<std::string>& codes) override {
        for (const auto& code : codes) {
            hidden.push_back(code);
        }
    }
    void ShowSafeExit(const std::string& title, const std::string&, const std::string&,
                      TivSuperTournament::SuperTournamentEndReason reason) override {
        safeExits.push_back(title);
        safeExitReasons.push_back(reason);
    }
    void RequestStartRecord(std::function<void(std::uint32_t)> onReady) override {
        ++startRecords;
        // The answer comes inside the call itself, so the client must already be ready for it when
        // it asks.
        onReady(4242);
    }
    void SubmitFinalScore(std::int32_t score, bool aborted) override { submitted.push_back({score, aborted}); }
    void ReturnToHost(bool isError, const std::string& error) override { returned.push_back({isError, error}); }
    // Every name but this one is taken as present; the test of a game that the build lacks relies
    // on it.
    bool HasGame(const std::string& name) override { return name != "missinggametivra3prime"; }
    std::optional<float> ConfiguredGameTime(const std::string&) override { return configuredTime; }
    void ShowGlobalMessage(const std::string& text, float seconds) override { messages.push_back(text); }
    void CloseCalloutsUnlessLost() override { ++calloutCloses; }
    void StopReplayRecording() override { ++replayStops; }
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return values; }
    void RestoreScreenSleep() override { ++sleepRestores; }
    void ApplyQualitySettings() override { ++qualityApplied; }
    bool IsWrappingUp() const override { return wrapping; }
    void StartWrapItUp(float, float) override {
        // Nothing in this host sets the flag back, so after the first wrap-up the client is told
        // that one is still running.
        wrapping = true;
        ++wrapUps;
    }
    void QueueAnalyticsEvent(const std::string& name, const tivra::Value& event) override {
        analytics.push_back({name, event});
    }
    // The game counts as loaded as soon as it is asked for, while `loading` leaves the result to
    // the next call of Play. The frame count starts again for each round.
    void LoadRoundGame(const std::string& name, std::uint32_t seed, float remaining) override {
        loads.push_back({name, seed, remaining});
        loaded = true;
        loading = true;
        playedFrames = 0;
    }
    // Adds nothing to `loads`, so that list has one element for each round asked for, however
    // often its load was repeated.
    void RetryRoundGameLoad() override {
        ++retries;
        loaded = true;
        loading = true;
    }
    bool RoundGameLoaded() const override { return loaded; }
    // The cut is only noted and the game stays loaded. A client that asked for the cut on every
    // frame would therefore show up as a longer list.
    void CutRoundGame(bool soft, std::int32_t score) override { cuts.push_back(soft); }
    void EnsureExitGame() override {
        ++exitGames;
        loaded = false;
    }

    // One frame of the round's game: after `framesToPlay` it reports its score and returns.
    void Play(SuperTournamentClient& client) {
        // This branch ends the call either way, so the frame in which a game comes up is not
        // counted as a played one.
        if (loading) {
            // The scene comes up a frame after it was asked for, or its bundles fail.
            loading = false;
            // A load fails only while both an error text and a number of failures are set. With
            // one failure, the first load reports the error and the retry comes up as usual.
            if (!loadError.empty() && failLoads > 0) {
                --failLoads;
                // Cleared before the client hears of the error, so that it finds no loaded game if
                // it asks from within that call.
                loaded = false;
                client.OnPrimeError(loadError);
            } else {
                client.OnRoundGameLoaded();
            }
            return;
        }
        // The order of the conditions matters: frames are counted only while a game is loaded and
        // plays by itself. With `autoplay` off the round stays open until the test ends it.
        if (!loaded || !autoplay || ++playedFrames < framesToPlay) {
            return;
        }
        // The round's number is taken from the loads so far, and the last score is used again when
        // the list runs out. With scores {50} the second load would also get 50, and an empty list
        // gives 0.
        const int round = static_cast<int>(loads.size()) - 1;
        const std::int32_t score = scores.empty() ? 0 : scores[std::min<std::size_t>(round, scores.size() - 1)];
        // A final score of 1000 is preceded by 500, so the client sees both a running and a final
        // value.
        client.ScoreChanged(score / 2);
        client.HandleSubmitScore(score);
        // The client decides whether the game may return. If it refuses, the game stays loaded and
        // is not reported as unloaded.
        if (client.HandleReturnToContainerPre()) {
            loaded = false;
            client.GameUnloaded();
        }
    }

    // ShowErrorWindow fills this by position, so the order of the four texts must not change
    // without it.
    struct Error {
        std::string code, details, message, title;
    };
    struct Load {
        std::string game;
        std::uint32_t seed;
        float remaining;
    };
    std::string ip = "127.0.0.1";
    uint16_t port = 0;
    std::optional<std::string> sessionError;
    std::string entryStatus = "IN_PROGRESS";
    int sessionRequests = 0;
    int statusChecks = 0;
    int startRecords = 0;
    int exitGames = 0;
    std::vector<Error> errors;
    std::function<void()> retry;
    std::vector<std::string> hidden;
    std::vector<std::string> safeExits;
    std::vector<TivSuperTournament::SuperTournamentEndReason> safeExitReasons;
    std::vector<std::pair<std::int32_t, bool>> submitted;
    std::vector<std::pair<bool, std::string>> returned;
    std::vector<Load> loads;
    std::vector<bool> cuts;
    bool loaded = false;
    bool loading = false;
    // How many loads are still to fail; each failure takes one off.
    int failLoads = 0;
    std::string loadError;
    int retries = 0;
    bool autoplay = true;
    int framesToPlay = 30;
    int playedFrames = 0;
    std::vector<std::int32_t> scores;
    std::vector<std::pair<std::string, tivra::Value>> analytics;
    // The length of the game itself, in seconds. The test of the soft close depends on these 90
    // seconds being more or less than what the round has left.
    std::optional<float> configuredTime = 90.0f;
    std::vector<std::string> messages;
    int calloutCloses = 0;
    int replayStops = 0;
    // The host's value store, which remembers every int key written.
    struct Values : Tivra3PrimeAPI::Tivra3PrimeValueStore {
        using Tivra3PrimeValueStore::SetInt;
        // The names are collected because the client makes them up itself and a test can't know
        // them beforehand. The value still goes on to the base store, so it can be read back under
        // each collected name.
        void SetInt(const std::string& name, int32_t value) override {
            keys.insert(name);
            Tivra3PrimeValueStore::SetInt(name, value);
        }
        std::set<std::string> keys;
    } values;
    int sleepRestores = 0;
    int qualityApplied = 0;
    bool wrapping = false;
    int wrapUps = 0;
};

ClientSettings Settings(const tivra::Certificate& certificate) {
    ClientSettings settings;
    // The client trusts just the certificate made for this test, and the server name has to be the
    // one that certificate was made for, or the TLS handshake fails.
    settings.tls.trustAnchorPem = certificate.certificatePem;
    settings.tls.serverName = "localhost";
    settings.userId = "user-1";
    settings.tournamentInstanceId = "fifty-7";
    settings.tournamentEntryInstanceId = "entry-1";
    settings.authToken = kToken;
    settings.gameName = "klondiketivra3prime";
    // With four players and a cutoff of 50 percent, two go on after the first round, so a winner
    // plays two rounds. Several tests count loads and results by this.
    settings.playerMax = 4;
    settings.playerMin = 2;
    settings.openDuration = 60;
    settings.cutoffPercent = 50;
    settings.roundDuration = 90;
    return settings;
}

// A client and the local tournament server, pumped together a frame at a time.
struct Tournament {
    // The certificate is made first because the server's options and the client's settings both
    // need it. Bots get their scores by number modulo 3 in every round, so bots 0, 1 and 2 score
    // 100, 200 and 300 and bot 4 scores 200 again. The list needs at least three elements, since
    // `at` throws beyond its end.
    explicit Tournament(std::vector<std::int32_t> botScores = {100, 200, 300})
        : certificate(tivra::MakeLoopbackCertificate()) {
        TournamentServerOptions options;
        options.tls.certificatePem = certificate.certificatePem;
        options.tls.privateKeyPem = certificate.privateKeyPem;
        options.playerToken = kToken;
        options.botScore = [botScores](const std::string&, int, int bot) { return botScores.at(bot % 3); };
        server = std::make_unique<TournamentServer>(options);
        // Port 0 lets the system pick a free one, which is why the host learns the port only after
        // the server listens.
        EXPECT_TRUE(server->Listen(*tivra::Endpoint::Parse("127.0.0.1", 0)));
        host.port = server->Port();
        settings = Settings(certificate);
    }

    // The client is made and started on first use. A test must therefore change the settings, the
    // host and the delegates before its first call of this or of a method that steps frames.
    SuperTournamentClient& Client() {
        if (!client) {
            client = std::make_unique<SuperTournamentClient>(host, settings, &delegates);
            client->StartProcess();
        }
        return *client;
    }

    void Frame() {
        // The step comes first so that the client, the server and the link all see the same time
        // in one frame.
        now += 1.0 / 60;
        Client().Update(now, 1.0f / 60);
        host.Play(*client);
        server->Update(now);
        // There is no driver before the client has an address to connect to, nor after it has
        // closed its link, and then the server is updated alone.
        if (client->Driver()) {
            // A failing ASSERT leaves only this method, not the test that called it; the test is
            // still marked failed.
            ASSERT_TRUE(tivra::TlsDriver::PumpTogether({&server->Driver(), client->Driver()}, now));
        }
    }

    // A frame of the client alone, as while the server has stopped answering.
    void ClientFrame() {
        now += 1.0 / 60;
        Client().Update(now, 1.0f / 60);
        if (client->Driver()) {
            // Only the client's end of the link is served, so its timers run on while the server
            // neither reads nor sends.
            client->Driver()->Update(now);
        }
    }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
        }
    }

    // The condition is looked at before each frame and once more after the last one, so one that
    // already holds costs no time. The limit is in seconds of the shared clock, not of real time:
    // the default of 300 is about 18000 frames.
    bool RunUntil(const std::function<bool()>& condition, double limit = 300) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }

    // This is the server's own record and not the client's copy. It is dereferenced without a
    // check, so the tournament must already exist on the server, as it does once the client has
    // joined.
    const SuperTournamentData& Held() { return *server->Tournament(settings.tournamentInstanceId); }

    tivra::Certificate certificate;
    std::unique_ptr<TournamentServer> server;
    FakeHost host;
    ClientSettings settings;
    GameDelegates delegates;
    // Declared after the host, the settings and the delegates, because members are destroyed in
    // reverse order and the client holds a reference to the host and a pointer to the delegates.
    std::unique_ptr<SuperTournamentClient> client;
    double now = 500;
};

}  // namespace

TEST(TournamentClient, PlaysATournamentOfFourToItsEndAndHandsBackTheRankScore) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> scores;
        EClientState end;
        std::int32_t rankScore;
        std::size_t rounds;
    };
    // 1000 beats the bots' 100, 200 and 300 in both rounds and gives the best rank score of four
    // players, 4. A 50 is the lowest of the four, so the player goes out in the first round with
    // rank score 1.
    for (const Case& c : {Case{"won", {1000, 1000}, EClientState::FinalWinner, 4, 2},
                          Case{"lowest in the first round", {50}, EClientState::MissedCut, 1, 1}}) {
        SCOPED_TRACE(c.name);
        Tournament t;
        t.host.scores = c.scores;
        SuperTournamentClient& client = t.Client();
        ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }))
            << EnumName(client.ClientState()) << " " << EnumName(client.ConnectionState()) << " "
            << (t.host.errors.empty() ? "" : t.host.errors[0].code + " " + t.host.errors[0].details);
        EXPECT_EQ(client.ConnectionState(), EConnectionState::Connected);
        EXPECT_EQ(client.LocalPlayerName(), "Ada");
        EXPECT_EQ(t.host.replayStops, 0);
        ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == c.end; }));
        // The player is done: the gameplay video stops and the screen may sleep again, once.
        EXPECT_EQ(t.host.replayStops, 1);
        EXPECT_EQ(t.host.sleepRestores, 1);
        EXPECT_TRUE(client.HasServerTime());
        // Both sides run on the fixture's clock, so the client's estimate of the server's time
        // must come out close to that clock itself.
        EXPECT_NEAR(client.ServerTime(), t.now, 0.05);
        ASSERT_EQ(t.host.loads.size(), c.rounds);
        for (std::size_t i = 0; i < c.rounds; ++i) {
            EXPECT_EQ(t.host.loads[i].game, "klondiketivra3prime");
            // The game must get the seed in the server's record of that very round.
            EXPECT_EQ(t.host.loads[i].seed, t.Held().Rounds.at(static_cast<int>(i))->Seed);
        }
        // Each round's score went to the server once, and the scene's quality came back after each.
        EXPECT_EQ(t.server->ActedOn(12), static_cast<int>(c.rounds));
        EXPECT_EQ(t.host.qualityApplied, static_cast<int>(c.rounds));
        // The screens wrapped the first round's results up as the second came.
        if (c.end == EClientState::FinalWinner) {
            EXPECT_EQ(t.host.wrapUps, 1);
        }

        client.CompleteTournamentAndReturnToContainer(false, "");
        client.CompleteTournamentAndReturnToContainer(false, "");  // a second press does nothing
        ASSERT_TRUE(t.RunUntil([&] { return !t.host.returned.empty(); }, 10));
        // One more second gives the second press time to submit or to return again before the
        // counts are checked.
        t.Run(1);
        EXPECT_EQ(t.host.startRecords, 1);
        ASSERT_EQ(t.host.submitted.size(), 1u);
        // The pair is the rank score and the aborted flag; what goes to the host is the place in
        // the tournament and not the points of a round.
        EXPECT_EQ(t.host.submitted[0], (std::pair<std::int32_t, bool>{c.rankScore, false}));
        ASSERT_EQ(t.host.returned.size(), 1u);
        EXPECT_FALSE(t.host.returned[0].first);
        EXPECT_EQ(t.server->ActedOn(22), 1);
        // The text after the check is evaluated only when the check fails, and then the list has a
        // first element to read.
        EXPECT_TRUE(t.host.errors.empty()) << t.host.errors[0].code;
        // The two reports go to the host as the player leaves.
        ASSERT_EQ(t.host.analytics.size(), 2u);
        EXPECT_EQ(t.host.analytics[0].first, "Zovuvaza Tournament Completed");
        EXPECT_EQ(t.host.analytics[1].first, "Zovuvaza Emoji Report");
        const tivra::Value& report = t.host.analytics[0].second;
        EXPECT_EQ(report["Total Players"], tivra::Value(4));
        EXPECT_EQ(report["End Reason"], tivra::Value("success"));
        EXPECT_EQ(report["Avg Round Duration"].IsString(), true);
    }
}

TEST(TournamentClient, ALinkCutMidRoundReconnectsAndTheCompletedMessageArrivesOnce) {
    Tournament t;
    t.host.scores = {1000, 1000};
    // The test plays the game by hand here, because the link has to be cut between the final score
    // and the server's answer to it.
    t.host.autoplay = false;
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::PlayingGame; }));
    // The game ends, and the link goes before the server could acknowledge the completed game.
    client.ScoreChanged(400);
    // 400 and 1000 are different so that the two stored values can be told apart without knowing
    // the names of their keys.
    client.HandleSubmitScore(1000);
    // The round's two scores sit in the host's value store under two keys of 22 characters.
    std::map<std::int32_t, std::string> stored;
    for (const std::string& key : t.host.values.keys) {
        EXPECT_EQ(key.size(), 22u) << key;
        // Turned round into value and key: the names can't be foreseen, but the values can. A name
        // without a value would appear as -1.
        stored[t.host.values.GetInt(key, -1)] = key;
    }
    ASSERT_EQ(t.host.values.keys.size(), 2u);
    EXPECT_TRUE(stored.contains(400) && stored.contains(1000));
    ASSERT_TRUE(client.HandleReturnToContainerPre());
    t.host.loaded = false;
    client.GameUnloaded();
    // No frame has run since the score was handed in, so the client can't have taken in an
    // acknowledgement and has to keep the message for the next link.
    t.server->DropAllLinks();
    ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::Disconnected; }, 2));
    ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::Connected; }, 5));
    EXPECT_EQ(t.host.statusChecks, 1);     // in a round the entry's status is asked first
    EXPECT_EQ(t.host.sessionRequests, 1);  // and the same endpoint is used again
    // An empty queue means that the server has acknowledged everything, so the message for the
    // completed game has arrived by now.
    ASSERT_TRUE(t.RunUntil([&] { return client.WaitingOutgoing() == 0; }, 5));
    EXPECT_EQ(t.server->ActedOn(12), 1);
    ASSERT_TRUE(
        t.RunUntil([&] { return client.ClientRound() == 1 || client.ClientState() == EClientState::PreGame; }, 30));
    // Checked again once the tournament has moved on, as a late repeat would only show here.
    EXPECT_EQ(t.server->ActedOn(12), 1);
    EXPECT_TRUE(std::find(t.host.hidden.begin(), t.host.hidden.end(), "NCO001") != t.host.hidden.end());
}

TEST(TournamentClient, AGameTheBuildLacksLeavesTheTournamentInsteadOfLoadingForEver) {
    Tournament t;
    // The one name that FakeHost says it doesn't have.
    t.settings.gameName = "missinggametivra3prime";
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return !t.host.returned.empty(); }));
    EXPECT_TRUE(t.host.loads.empty());
    EXPECT_EQ(t.host.returned[0], (std::pair<bool, std::string>{true, "GAME_MISSING"}));
    EXPECT_EQ(client.ClientState(), EClientState::Exiting);
}

// The rounds of this test are never finished: the player leaves while the game is still loaded, so
// the client itself has to get rid of the game before it says goodbye to the server.
TEST(TournamentClient, LeavingDuringARoundUnloadsTheGameFirstAndRefusesItsReturn) {
    Tournament t;
    t.host.autoplay = false;
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::PlayingGame; }));
    client.CompleteTournamentAndReturnToContainer(false, "");
    // Checked without a frame in between: the game is told to go inside the call and not on some
    // later update.
    EXPECT_EQ(t.host.exitGames, 1);
    EXPECT_FALSE(t.host.loaded);
    // The game, unloading, tries to return and to submit: neither reaches the server.
    EXPECT_FALSE(client.HandleReturnToContainerPre());
    ASSERT_TRUE(t.RunUntil([&] { return !t.host.returned.empty(); }, 10));
    EXPECT_EQ(t.server->ActedOn(12), 0);
    EXPECT_EQ(t.server->ActedOn(22), 1);
    ASSERT_EQ(t.host.submitted.size(), 1u);
    EXPECT_EQ(t.host.submitted[0].first, 1);  // out first of four
}

TEST(TournamentClient, AnEntryTooLargeForAnEmptyBatchGoesAloneAndBlocksNothing) {
    Tournament t;
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }));
    t.Run(1.2);
    auto big = std::make_shared<MSG_ClientLocalPlayerAction>();
    auto huge = std::make_shared<MSG_ClientCompletedSuperTournamentGame>();
    huge->RoundIndex = 5;  // no such round: the server acts on it and changes nothing
    // The 2000 letters make this entry larger than a batch takes, even when nothing else is in it.
    huge->AchievementsRaw = std::vector<std::string>{std::string(2000, 'a')};
    client.EnqueueOutgoingMessage(EPBMessageType::ClientCompletedSuperTournamentGame, huge);
    int acked = 0;
    // Queued right behind the large entry: its callback runs only if that one doesn't hold up the
    // queue.
    client.EnqueueOutgoingMessage(EPBMessageType::ClientLocalPlayerAction, big, [&] { ++acked; });
    ASSERT_TRUE(t.RunUntil([&] { return client.WaitingOutgoing() == 0; }, 5));
    EXPECT_EQ(acked, 1);
    // Both entries are counted by the server, so the large one was really sent and not dropped to
    // free the queue.
    EXPECT_EQ(t.server->ActedOn(12), 1);
    EXPECT_EQ(t.server->ActedOn(27), 1);
}

// A server that takes links and, as told, answers the handshake and nothing else, or not even that.
struct MuteServer {
    explicit MuteServer(const tivra::Certificate& certificate, bool answerHandshake)
        : answerHandshake(answerHandshake) {
        tivra::TlsSettings settings;
        settings.certificatePem = certificate.certificatePem;
        settings.privateKeyPem = certificate.privateKeyPem;
        driver = std::make_unique<tivra::TlsDriver>(settings);
        EXPECT_TRUE(driver->Listen(*tivra::Endpoint::Parse("127.0.0.1", 0)));
    }
    void Update(double now) {
        // The driver first takes in what has arrived, then links are accepted and read. It is
        // updated once more at the end, after the replies have been queued.
        driver->Update(now);
        // Accept gives back a handle that isn't created when no link is waiting, which ends the
        // loop.
        for (auto link = driver->Accept(); link.IsCreated(); link = driver->Accept()) {
            links.push_back(link);
        }
        for (auto link : links) {
            for (tivra::LinkEvent event; driver->PopEvent(link, event);) {
                if (event.type != tivra::LinkEvent::Type::Data) {
                    continue;
                }
                ByteReader reader(event.packet);
                auto header = ProtoBrokerGlobals::ReadMessageHeader(reader);
                if (header.type == EPBMessageType::ClientHandshake) {
                    // Counted whether or not an answer follows, so a test can tell a repeated
                    // handshake from a single one on a silent server.
                    ++handshakes;
                    if (answerHandshake) {
                        ByteWriter writer(64);
                        ProtoBrokerGlobals::WriteMessageHeader(writer, EPBMessageType::ServerHandshake, 0);
                        driver->Send(link, tivra::Pipeline::Reliable, writer.Bytes());
                    }
                }
                if (header.type == EPBMessageType::ClientMessageBatch) {
                    ++batches;
                }
                if (script) {
                    // Called for each data message, the handshake and the batches included, after
                    // the built-in handling. The header has already been read, so the reader
                    // stands at the start of the body.
                    script(link, header.type, reader);
                }
            }
        }
        driver->Update(now);
    }
    bool answerHandshake;
    std::unique_ptr<tivra::TlsDriver> driver;
    std::vector<tivra::ConnectionHandle> links;
    int handshakes = 0;
    int batches = 0;
    // Answers further messages as a test needs.
    std::function<void(tivra::ConnectionHandle, EPBMessageType, ByteReader&)> script;
};

// The clock is set from five answers to the client's own counter, stale answers ignored; an entry's
// acknowledgement acts once however often it comes; an idle link is poked every five seconds, and a local action
// goes out within the fast interval.
TEST(TournamentClient, SetsItsClockFromFiveAnswersActsOnAnAcknowledgementOncePokesAndSendsActionsFast) {
    tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
    MuteServer server(certificate, true);
    // The answers are handed out by the client's counter. The 100 stands for one very slow answer,
    // which must not pull the result away.
    const std::vector<double> diffs = {5.0, 1.0, 3.0, 100.0, 2.0};
    std::vector<std::int32_t> countersAsked;
    std::map<std::int32_t, EPBMessageType> entriesSeen;
    double now = 100;
    std::optional<double> actionSeenAt;
    server.script = [&](tivra::ConnectionHandle link, EPBMessageType type, ByteReader& reader) {
        auto send = [&](EPBMessageType replyType, auto&& body) {
            ByteWriter writer(256);
            ProtoBrokerGlobals::WriteMessageHeader(writer, replyType, 0);
            body(writer);
            // Sent without the reliable pipeline, so the client may not count on order or on a
            // single delivery of these replies.
            server.driver->Send(link, tivra::Pipeline::Unreliable, writer.Bytes());
        };
        if (type == EPBMessageType::ClientTimeSync) {
            const auto sync = MSG_ClientTimeSync::Read(reader);
            countersAsked.push_back(sync.TimeSyncCounter);
            // A late answer to the previous request, which would pull the mean far down, then the real one.
            MSG_ServerTimeSync stale;
            // For the first request, with counter 0, the late answer carries -1, a counter the
            // client never asked with.
            stale.TimeSyncCounter = sync.TimeSyncCounter - 1;
            stale.ServerClientTimeDiff = -1000;
            MSG_ServerTimeSync reply;
            reply.TimeSyncCounter = sync.TimeSyncCounter;
            reply.ServerClientTimeDiff = diffs[std::min<std::size_t>(sync.TimeSyncCounter, diffs.size() - 1)];
            send(EPBMessageType::ServerTimeSync, [&](ByteWriter& w) { stale.Write(w); });
            send(EPBMessageType::ServerTimeSync, [&](ByteWriter& w) { reply.Write(w); });
        }
        if (type == EPBMessageType::ClientMessageBatch) {
            std::vector<std::int32_t> ids;
            // A batch is a 16-bit count followed by its entries: a 32-bit id, a 16-bit type, a
            // 16-bit length and that many bytes. The loop also ends on a failed read, so a count
            // that is too high can't keep it going.
            for (std::uint16_t count = reader.ReadU16BE(); count > 0 && !reader.HasFailedReads(); --count) {
                const std::int32_t id = reader.ReadI32BE();
                const auto entryType = static_cast<EPBMessageType>(reader.ReadU16BE());
                // The payload isn't needed here but has to be read, or the next entry would start
                // in the middle of it.
                reader.ReadString(reader.ReadU16BE());
                // `emplace` keeps the first entry under an id, so a batch that is sent again
                // doesn't add to the pokes counted later.
                entriesSeen.emplace(id, entryType);
                if (entryType == EPBMessageType::ClientLocalPlayerAction && !actionSeenAt) {
                    // Only the first arrival is kept; a repeat would make the action look slower
                    // than it was.
                    actionSeenAt = now;
                }
                ids.push_back(id);
                ids.push_back(id);
            }
            // Every id twice, and the whole acknowledgement twice.
            for (int copy = 0; copy < 2; ++copy) {
                send(EPBMessageType::ServerMessageBatchAck, [&](ByteWriter& w) {
                    w.WriteU16BE(static_cast<std::uint16_t>(ids.size()));
                    for (std::int32_t id : ids) {
                        w.WriteI32BE(id);
                    }
                });
            }
        }
    };
    FakeHost host;
    host.port = server.driver->ListeningPort();
    SuperTournamentClient client(host, Settings(certificate));
    client.StartProcess();
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            now += 1.0 / 60;
            client.Update(now, 1.0f / 60);
            server.Update(now);
            if (client.Driver()) {
                ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
            }
        }
    };
    run(3);
    ASSERT_TRUE(client.HasServerTime());
    // Exactly five requests in three seconds: the client stops asking once it has its answers.
    EXPECT_EQ(countersAsked, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // The mean of the three smallest of 5, 1, 3, 100 and 2.
    EXPECT_NEAR(client.ServerTime() - now, 2.0, 0.01);

    int acked = 0;
    const double enqueuedAt = now;
    client.HandleLocalPlayerAction(3, 1.5f, {});
    client.EnqueueOutgoingMessage(EPBMessageType::Poke, nullptr, [&] { ++acked; });
    run(0.2);
    ASSERT_TRUE(actionSeenAt);
    // The bound leaves room for the fast interval and for a few frames of a sixtieth of a second
    // on the way.
    EXPECT_LE(*actionSeenAt - enqueuedAt, 0.1);
    run(1.5);
    // Each acknowledgement names the id twice and comes twice, so the callback had four chances to
    // run.
    EXPECT_EQ(acked, 1);
    EXPECT_EQ(client.WaitingOutgoing(), 0u);

    // Idle for twelve seconds: two pokes, one about every five seconds.
    const auto pokes = [&] {
        return std::count_if(entriesSeen.begin(), entriesSeen.end(),
                             [](const auto& entry) { return entry.second == EPBMessageType::Poke; });
    };
    // The poke queued by hand above is already in the map, so only those that are added from here
    // on count.
    const auto pokesBefore = pokes();
    run(12);
    // Pokes due about every five seconds fit twice into twelve: after some 5 and 10 seconds, with
    // the third due at 15.
    EXPECT_EQ(pokes() - pokesBefore, 2);
}

// A local action right behind another waits for the fast interval: a twentieth of a second, a quarter on the web
// player.
TEST(TournamentClient, ActionsFollowEachOtherAtTheirPlatformsFastInterval) {
    struct Case {
        std::uint16_t platform;
        double interval;
    };
    // Platform 17 is the case that has to wait the quarter of a second, and 11 takes the short
    // interval.
    for (const Case& c : {Case{11, 0.05}, Case{17, 0.25}}) {
        SCOPED_TRACE(c.platform);
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        MuteServer server(certificate, true);
        double now = 100;
        std::map<std::int32_t, double> actionSeenAt;
        server.script = [&](tivra::ConnectionHandle, EPBMessageType type, ByteReader& reader) {
            if (type != EPBMessageType::ClientMessageBatch) {
                return;
            }
            for (std::uint16_t count = reader.ReadU16BE(); count > 0 && !reader.HasFailedReads(); --count) {
                reader.ReadI32BE();
                const auto entryType = static_cast<EPBMessageType>(reader.ReadU16BE());
                const std::string payload = reader.ReadString(reader.ReadU16BE());
                // The reader only looks into `payload` and copies nothing, so the string has to
                // live as long as `body` is read.
                ByteReader body(std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));
                if (entryType == EPBMessageType::ClientLocalPlayerAction) {
                    // Stored under the action's own id with the time of its first arrival, so a
                    // batch sent again changes nothing.
                    actionSeenAt.emplace(MSG_ClientLocalPlayerAction::Read(body).ActionId, now);
                }
            }
        };
        FakeHost host;
        host.port = server.driver->ListeningPort();
        ClientSettings settings = Settings(certificate);
        settings.applicationPlatform = c.platform;
        SuperTournamentClient client(host, settings);
        client.StartProcess();
        auto run = [&](double seconds) {
            // Steps of 1/240 second make the short interval 12 steps long. At 60 frames a second a
            // single frame would take up most of the tolerance of 0.02.
            for (double t = 0; t < seconds; t += 1.0 / 240) {
                now += 1.0 / 240;
                client.Update(now, 1.0f / 240);
                server.Update(now);
                if (client.Driver()) {
                    ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
                }
            }
        };
        run(3);
        ASSERT_EQ(client.ConnectionState(), EConnectionState::Connected);
        client.HandleLocalPlayerAction(1, 0, {});
        // One step lets the first action go out, so that the second finds the interval freshly
        // started and has to wait all of it.
        run(1.0 / 240);
        client.HandleLocalPlayerAction(2, 0, {});
        run(0.6);
        // Both must be present before they are read below, as `operator[]` would put in a 0 for a
        // missing one.
        ASSERT_TRUE(actionSeenAt.contains(1) && actionSeenAt.contains(2));
        EXPECT_NEAR(actionSeenAt[2] - actionSeenAt[1], c.interval, 0.02);
    }
}

// What a refused join shows depends on the server's code: a closed tournament has its own title and text, a
// version or inactivity refusal the server's reason, anything else the generic text; none offers a retry.
TEST(TournamentClient, ARefusedJoinShowsTheTextItsCodeCallsFor) {
    const std::string generic = "Something went wrong on our end. \nPlease try again or check back later.";
    struct Case {
        std::string code;
        std::string message;
        std::string title;
    };
    // The server sends the same reason each time, so the message shows which rule applied. GRJ505
    // and GRJ508 show that reason, GRJ002 has its own title and text, and GRJ003 falls back to the
    // generic text.
    for (const Case& c :
         {Case{"GRJ002", "The tournament continued while you were away, but your last score was locked in.",
               "Time ran out!"},
          Case{"GRJ505", "Update the app to play", ""}, Case{"GRJ508", "Update the app to play", ""},
          Case{"GRJ003", generic, ""}}) {
        SCOPED_TRACE(c.code);
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        MuteServer server(certificate, true);
        server.script = [&](tivra::ConnectionHandle link, EPBMessageType type, ByteReader&) {
            // The join travels inside a batch, so the refusal goes out on the first batch and not
            // on the handshake or a time sync.
            if (type != EPBMessageType::ClientMessageBatch) {
                return;
            }
            MSG_ServerRejectJoinSuperTournament reject;
            reject.ErrorCode = c.code;
            reject.RejectReason = "Update the app to play";
            ByteWriter writer(256);
            ProtoBrokerGlobals::WriteMessageHeader(writer, EPBMessageType::ServerRejectJoinSuperTournament, 0);
            reject.Write(writer);
            server.driver->Send(link, tivra::Pipeline::Reliable, writer.Bytes());
        };
        FakeHost host;
        host.port = server.driver->ListeningPort();
        SuperTournamentClient client(host, Settings(certificate));
        client.StartProcess();
        double now = 100;
        // At most 300 frames, five seconds on the clock; the check after the loop tells whether
        // the refusal arrived.
        for (int i = 0; i < 300 && client.ClientState() != EClientState::Rejected; ++i) {
            now += 1.0 / 60;
            client.Update(now, 1.0f / 60);
            server.Update(now);
            if (client.Driver()) {
                ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
            }
        }
        ASSERT_EQ(client.ClientState(), EClientState::Rejected);
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors[0].code, c.code);
        // The server's reason is always in the details, also where the message is a fixed text.
        EXPECT_EQ(host.errors[0].details, "Update the app to play");
        EXPECT_EQ(host.errors[0].message, c.message);
        EXPECT_EQ(host.errors[0].title, c.title);
        EXPECT_FALSE(host.retry);
    }
}

// A server that never acknowledges the quit: the player leaves after three seconds all the same, once however
// often Complete is pressed, and with no record of the player nothing is submitted in their name.
TEST(TournamentClient, LeavesOnceThreeSecondsAfterAnUnacknowledgedQuit) {
    tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
    // Once the handshake is done this server acknowledges no batch, so the quit stays unanswered.
    // The join is never accepted either, which is why the client has no record of its player.
    MuteServer server(certificate, true);
    FakeHost host;
    host.port = server.driver->ListeningPort();
    SuperTournamentClient client(host, Settings(certificate));
    client.StartProcess();
    double now = 100;
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            now += 1.0 / 60;
            client.Update(now, 1.0f / 60);
            server.Update(now);
            if (client.Driver()) {
                ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
            }
        }
    };
    run(2);
    ASSERT_EQ(client.ConnectionState(), EConnectionState::Connected);
    client.CompleteTournamentAndReturnToContainer(false, "");
    client.CompleteTournamentAndReturnToContainer(false, "");
    // Just short of the three seconds: an exit here would mean that the client had not waited for
    // the acknowledgement.
    run(2.9);
    EXPECT_TRUE(host.returned.empty()) << "still waiting for the acknowledgement";
    EXPECT_EQ(client.ClientState(), EClientState::PreExiting);
    // This call asks for an error exit while the first one is still waiting. The check for a plain
    // return below shows that the first call decides.
    client.CompleteTournamentAndReturnToContainer(true, "late");
    // Together with the 2.9 seconds before, 4.4 have now passed since the first press, well beyond
    // the limit.
    run(1.5);
    ASSERT_EQ(host.returned.size(), 1u);
    EXPECT_FALSE(host.returned[0].first);
    EXPECT_TRUE(host.submitted.empty());
    EXPECT_FALSE(client.Driver()) << "the link is closed";
    // Two more seconds for a second return to show itself, should any of the later presses have
    // started one.
    run(2);
    EXPECT_EQ(host.returned.size(), 1u);
}

// Quitting from the error window reports the error to the crash reporter, unless it was the round running out of
// time; either way the player leaves once, on the error road.
TEST(TournamentClient, QuittingFromAnErrorReportsItUnlessTimeRanOut) {
    struct Case {
        std::string code;
        bool reported;
    };
    for (const Case& c : {Case{"NCO001", true}, Case{"GTO003", false}}) {
        SCOPED_TRACE(c.code);
        std::vector<std::string> exceptions;
        // The sink collects only exceptions and refers to the local list, so it has to be removed
        // before the list goes out of scope.
        const int sink = tivra::Log::AddSink([&](tivra::LogLevel level, const std::string& text) {
            if (level == tivra::LogLevel::Exception) {
                exceptions.push_back(text);
            }
        });
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        FakeHost host;
        // StartProcess is never called: leaving from the error window needs neither a server nor a
        // link.
        SuperTournamentClient client(host, Settings(certificate));
        client.ErrorWindowQuitPressed("Failed to connect", c.code);
        // The second press must add neither a second report nor a second return, so both lists are
        // compared with at most one element.
        client.ErrorWindowQuitPressed("Failed to connect", c.code);
        for (double now = 100; now < 102 && host.returned.empty(); now += 1.0 / 60) {
            client.Update(now, 1.0f / 60);
        }
        // Taken out ahead of the first ASSERT, which could otherwise end the test and leave the
        // sink behind with references to locals that are gone.
        tivra::Log::RemoveSink(sink);
        const std::string text = "Zovuvaza Error " + c.code + ": Failed to connect";
        EXPECT_EQ(exceptions, c.reported ? std::vector<std::string>{text} : std::vector<std::string>{});
        ASSERT_EQ(host.returned.size(), 1u);
        EXPECT_EQ(host.returned[0], (std::pair<bool, std::string>{true, text}));
    }
}

TEST(TournamentClient, AnUnansweredHandshakeOrJoinShowsTheConnectWindowAfter61Seconds) {
    for (bool answerHandshake : {false, true}) {
        SCOPED_TRACE(answerHandshake ? "the join goes unanswered" : "the handshake goes unanswered");
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        MuteServer server(certificate, answerHandshake);
        FakeHost host;
        host.port = server.driver->ListeningPort();
        SuperTournamentClient client(host, Settings(certificate));
        client.StartProcess();
        double now = 100;
        auto frame = [&] {
            // Each frame is a tenth of a second, so the 600 frames below are 60 seconds and the 15
            // after them bring it to 61.5. The window must come between the two.
            now += 0.1;
            client.Update(now, 0.1f);
            server.Update(now);
            if (client.Driver()) {
                ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
            }
        };
        for (int i = 0; i < 600; ++i) {
            frame();
        }
        EXPECT_TRUE(host.errors.empty()) << host.errors[0].code << " " << host.errors[0].details;
        // In a whole minute the client has sent a single handshake; it doesn't repeat it by
        // itself.
        EXPECT_EQ(server.handshakes, 1);
        for (int i = 0; i < 15; ++i) {
            frame();
        }
        ASSERT_FALSE(host.errors.empty());
        EXPECT_EQ(host.errors[0].code, "NGS004");
        EXPECT_NE(host.errors[0].details.find("TIMEOUT"), std::string::npos) << host.errors[0].details;
        // The window comes again each frame with a count one higher, until the player acts.
        const std::size_t shown = host.errors.size();
        frame();
        EXPECT_EQ(host.errors.size(), shown + 1);
        EXPECT_NE(host.errors.back().details.find("(" + std::to_string(shown + 1) + " attempts)"), std::string::npos)
            << host.errors.back().details;
        // Retry is a fresh handshake, and a fresh join where the server took the first handshake.
        ASSERT_TRUE(host.retry);
        const int batchesBefore = server.batches;
        host.retry();
        // Emptied after the retry, so that the check below sees only windows that came up during
        // the new attempt.
        host.errors.clear();
        // Three seconds, much less than the time limit, so no new window may appear unless the old
        // timer is still running.
        for (int i = 0; i < 30; ++i) {
            frame();
        }
        EXPECT_EQ(server.handshakes, 2);
        EXPECT_TRUE(host.errors.empty());
        if (answerHandshake) {
            EXPECT_EQ(client.ClientState(), EClientState::JoiningSuperTournament);
            // The count is compared with the one before the retry, since the first join has
            // already been sent in batches of its own.
            EXPECT_GT(server.batches, batchesBefore);
        }
    }
}

TEST(TournamentClient, NamesItselfToALiveRoundsGameWhichHearsTheSynchronisedStart) {
    Tournament t;
    t.settings.gameName = "penguintivra3prime";
    t.settings.timeSyncMode = ESuperTournamentTimeSyncMode::Hard;
    t.host.autoplay = false;
    SuperTournamentClient& client = t.Client();
    // Calling `Client()` has already made and started the client, so this shows that being started
    // is not enough to be named.
    EXPECT_EQ(Tivra3PrimeCommon::LiveRoundClient::Active(), nullptr);
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::PlayingGame; }));
    Tivra3PrimeCommon::LiveRoundClient* live = Tivra3PrimeCommon::LiveRoundClient::Active();
    // The game reaches the client only through this static pointer, which must be the very client
    // of the tournament and not a copy.
    ASSERT_EQ(live, &client);
    int updates = 0;
    const int listener = live->AddUpdateListener([&](const SuperTournamentData&) { ++updates; });
    // Nobody has a start time yet. The server sets one only after the game has said for this round
    // that it is ready, and it arrives with a later update of the record.
    live->EnqueueHardSyncStartReady(live->Data().CurrentRound);
    ASSERT_TRUE(t.RunUntil([&] { return live->Data().CurrentRoundData()->HardSyncStartTime > 0; }, 3));
    const float start = live->Data().CurrentRoundData()->HardSyncStartTime;
    // The start is given in the server's time and lies at most about three seconds ahead, so that
    // a player can be told of it before it comes.
    EXPECT_GT(start, live->ServerTime());
    EXPECT_LT(start, live->ServerTime() + 3.1f);
    EXPECT_GT(updates, 0);
    live->HardSyncGameTime(start);
    t.Run(3.2);
    // Game time counts from the agreed start: with a start 3 seconds ahead, the 3.2 seconds just
    // run leave 0.2.
    EXPECT_NEAR(live->GameTime(), 0.2f, 0.1f);
    // The listener writes to `updates`, which is declared after the tournament and so is gone
    // before the client is destroyed.
    live->RemoveUpdateListener(listener);
    // The game unloads: the client is no longer named.
    ASSERT_TRUE(client.HandleReturnToContainerPre());
    t.host.loaded = false;
    client.GameUnloaded();
    EXPECT_EQ(Tivra3PrimeCommon::LiveRoundClient::Active(), nullptr);
}

// A server that plays a tournament record of the test's making: it answers the handshake, the time syncs and the
// join, acknowledges every batch and patches its record out.
struct ScriptedServer {
    explicit ScriptedServer(const tivra::Certificate& certificate) {
        tivra::TlsSettings settings;
        settings.certificatePem = certificate.certificatePem;
        settings.privateKeyPem = certificate.privateKeyPem;
        driver = std::make_unique<tivra::TlsDriver>(settings);
        EXPECT_TRUE(driver->Listen(*tivra::Endpoint::Parse("127.0.0.1", 0)));
        // A value in the record goes out with a patch once it is marked dirty, so each change here
        // is followed by its mark.
        data.ProfilePhotoBasis = "https://photos/";
        data.SetDirty_ProfilePhotoBasis();
    }
    void Send(tivra::ConnectionHandle link, EPBMessageType type, const BaseMessage* message, double now) {
        ByteWriter writer(4096);
        ProtoBrokerGlobals::WriteMessageHeader(writer, type, static_cast<float>(now));
        // A null message sends just the header, which is all the answer to a handshake needs.
        if (message) {
            message->Write(writer);
        }
        driver->Send(link, tivra::Pipeline::Reliable, writer.Bytes());
    }
    void Update(double now) {
        driver->Update(now);
        for (auto link = driver->Accept(); link.IsCreated(); link = driver->Accept()) {
            links.push_back(link);
        }
        for (auto link : links) {
            for (tivra::LinkEvent event; driver->PopEvent(link, event);) {
                if (event.type != tivra::LinkEvent::Type::Data) {
                    continue;
                }
                ByteReader reader(event.packet);
                auto header = ProtoBrokerGlobals::ReadMessageHeader(reader);
                if (header.type == EPBMessageType::ClientHandshake) {
                    Send(link, EPBMessageType::ServerHandshake, nullptr, now);
                } else if (header.type == EPBMessageType::ClientTimeSync) {
                    auto sync = MSG_ClientTimeSync::Read(reader);
                    MSG_ServerTimeSync reply;
                    // The server's time minus the time the client sent, which is what the client
                    // has to add to its own clock.
                    reply.ServerClientTimeDiff = now - sync.ClientServerTime;
                    reply.TimeSyncCounter = sync.TimeSyncCounter;
                    Send(link, EPBMessageType::ServerTimeSync, &reply, now);
                } else if (header.type == EPBMessageType::ClientPatchAck) {
                    auto ack = MSG_ClientPatchAck::Read(reader);
                    // The patch was kept under its id when it was sent. Its acknowledgement marks
                    // in the table what the client now has; an unknown id is passed over.
                    if (auto it = sent.find(ack.PatchId); it != sent.end()) {
                        table.ApplyPatch(it->second, true);
                    }
                } else if (header.type == EPBMessageType::ClientMessageBatch) {
                    Batch(link, reader, now);
                }
            }
            DataPatch patch;
            patch.Id = nextPatch;
            ByteWriter writer(4096);
            ProtoBrokerGlobals::WriteMessageHeader(writer, EPBMessageType::ServerDataPatch, static_cast<float>(now));
            // Each update tries one patch per link, and it goes out only if there was something to
            // send. The number moves on only then, so the ids have no gaps. Record and table are
            // shared by all links, which suits tests with one client.
            if (ProtoBrokerAuto::SendPatch(data, table, patch, writer, {}, static_cast<float>(now))) {
                table.AdvanceTransmitTimes(patch, static_cast<float>(now));
                sent[nextPatch++] = patch;
                driver->Send(link, tivra::Pipeline::Reliable, writer.Bytes());
            }
        }
        driver->Update(now);
    }
    void Batch(tivra::ConnectionHandle link, ByteReader& reader, double now) {
        const std::uint16_t count = reader.ReadU16BE();
        ByteWriter ack(4096);
        ProtoBrokerGlobals::WriteMessageHeader(ack, EPBMessageType::ServerMessageBatchAck, static_cast<float>(now));
        // The answer has as many ids as the batch had entries, so the count can be written before
        // the entries are read.
        ack.WriteU16BE(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::int32_t id = reader.ReadI32BE();
            const auto type = static_cast<EPBMessageType>(reader.ReadU16BE());
            reader.Seek(reader.Position() + reader.ReadU16BE());
            ack.WriteI32BE(id);
            if (type == EPBMessageType::ClientJoinSuperTournament) {
                MSG_ServerAcceptJoinSuperTournament accept;
                accept.ApproxLobbyTimeRemaining = 1;
                // The acceptance is sent while the batch is still being read, so it goes ahead of
                // the acknowledgement on the same pipeline.
                Send(link, EPBMessageType::ServerAcceptJoinSuperTournament, &accept, now);
            }
        }
        driver->Send(link, tivra::Pipeline::Reliable, ack.Bytes());
    }
    // A live tournament whose round 0 holds only the given player, with these close times.
    void LiveRound(std::int32_t player, float softClose) {
        data.State = SuperTournamentData::EState::Live;
        data.TimeSyncMode = ESuperTournamentTimeSyncMode::Hard;
        data.CurrentRound = 0;
        data.PlayerMin = 1;
        data.GameName = "klondiketivra3prime";
        data.Players[player] = std::make_shared<PlayerData>(player, data.Context);
        data.Players[player]->Name = "Ada";
        data.Players[player]->SetDirty_Name();
        auto round = std::make_shared<TournamentRoundData>(0, data.Context);
        round->Seed = 7;
        // The three lists belong together by position: element 0 of each is about the same player.
        // Every one of them gets its element marked, or the client would receive lists of
        // different lengths.
        round->Players.Add(player);
        round->PlayerScores.Add(0);
        round->PlayerStates.Add(TournamentRoundData::EPlayerRoundState::Idle);
        round->Players.MarkDirty(0);
        round->PlayerScores.MarkDirty(0);
        round->PlayerStates.MarkDirty(0);
        round->RoundSoftCloseTime = softClose;
        // The hard close follows five seconds after the soft one, so 101 gives 106. An unset soft
        // close leaves the hard one unset too.
        round->RoundHardCloseTime = softClose > 0 ? softClose + 5 : 0;
        round->SetDirty_Seed();
        round->SetDirty_RoundSoftCloseTime();
        round->SetDirty_RoundHardCloseTime();
        data.Rounds[0] = round;
        // The round and the player mark their own fields. This loop marks those of the tournament
        // itself, with the keys of its two maps, without which the client would not learn that the
        // new elements exist.
        for (std::int32_t key : {SuperTournamentData::VARKEY_State, SuperTournamentData::VARKEY_TimeSyncMode,
                                 SuperTournamentData::VARKEY_CurrentRound, SuperTournamentData::VARKEY_PlayerMin,
                                 SuperTournamentData::VARKEY_GameName, SuperTournamentData::VARKEY_Players_KEYS,
                                 SuperTournamentData::VARKEY_Rounds_KEYS}) {
            data.SetDirty(key);
        }
    }

    std::unique_ptr<tivra::TlsDriver> driver;
    std::vector<tivra::ConnectionHandle> links;
    SuperTournamentData data;
    VarTable table;
    std::map<std::uint16_t, DataPatch> sent;
    std::uint16_t nextPatch = 1;
};

TEST(TournamentClient, AnUnsetSoftCloseNeitherShortensNorCutsNorWarns) {
    struct Case {
        const char* name;
        float softCloseFromNow;  // 0: unset
        float remaining;
        bool cut;
        bool warned;  // the game's own 90 s are more than the round has left
    };
    // In the second case the round is over before the game loads. The game is still given 10
    // seconds, which is less than its own 90, so the player is warned and then cut. With 200
    // seconds ahead there is more than 90 left and nothing happens.
    for (const Case& c : {Case{"unset", 0, 0, false, false}, Case{"already passed", -5, 10, true, true},
                          Case{"far ahead", 200, 0, false, false}}) {
        SCOPED_TRACE(c.name);
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        ScriptedServer server(certificate);
        FakeHost host;
        host.autoplay = false;
        host.port = server.driver->ListeningPort();
        ClientSettings settings = Settings(certificate);
        settings.timeSyncMode = ESuperTournamentTimeSyncMode::Hard;
        SuperTournamentClient client(host, settings);
        double now = 100;
        // The clock starts at 100, so "already passed" closes at 101 and "far ahead" at 306, while
        // 0 is handed on as it is, since it means unset.
        server.LiveRound(client.LocalPlayerId(), c.softCloseFromNow == 0 ? 0.0f : 100 + 6 + c.softCloseFromNow);
        client.StartProcess();
        // A fixed 20 seconds and no early end: a cut that comes twice, or one that should not come
        // at all, has time to show.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            now += 1.0 / 60;
            client.Update(now, 1.0f / 60);
            host.Play(client);
            server.Update(now);
            if (client.Driver()) {
                ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
            }
        }
        ASSERT_EQ(host.loads.size(), 1u);
        EXPECT_EQ(host.loads[0].seed, 7u);
        if (c.softCloseFromNow > 100) {
            EXPECT_GT(host.loads[0].remaining, 100.0f) << "the rest of the round, whole seconds";
            // The exact rest depends on when the game was loaded, so only the lower bound and the
            // missing fraction are checked.
            EXPECT_EQ(host.loads[0].remaining, std::floor(host.loads[0].remaining));
        } else {
            EXPECT_EQ(host.loads[0].remaining, c.remaining);
        }
        // The host keeps the game loaded after a cut, so the client alone sees to it that there is
        // only one.
        EXPECT_EQ(host.cuts.size(), c.cut ? 1u : 0u);
        EXPECT_EQ(client.ClientWasSoftCut(), c.cut);
        EXPECT_EQ(host.messages, c.warned
                                     ? std::vector<std::string>{"ROUND ALREADY IN PROGRESS\nGAME TIME WILL BE AFFECTED"}
                                     : std::vector<std::string>{});
    }
}

TEST(TournamentClient, TakesAVariablePrizePoolFromTheAcceptance) {
    Tournament t;
    // The local server goes by the name of the instance: this one makes a tournament with a
    // variable prize.
    t.settings.tournamentInstanceId = "variable-3";
    SuperTournamentClient& client = t.Client();
    std::optional<SuperTournamentClient::VariablePrizeInfo> received;
    // Set before the first frame, because the data comes with the acceptance of the join.
    client.VariablePrizeDataReceived = [&](const SuperTournamentClient::VariablePrizeInfo& info) { received = info; };
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->PrizeValues, (std::vector<std::string>{"5", "10", "20", "25", "50", "100", "250"}));
    // Which prize is picked is left to the server. The test only asks that it is one of those
    // listed and that the client reports the same one.
    EXPECT_NE(std::find(received->PrizeValues.begin(), received->PrizeValues.end(), received->SelectedPrize),
              received->PrizeValues.end());
    EXPECT_EQ(client.GetVelmaroSelectedPrize(), received->SelectedPrize);
    EXPECT_EQ(client.VariablePrizeRankCount(), 1);
    EXPECT_EQ(client.Data().Type, ESuperTournamentType::VariablePrize);
}

// A progressive tournament's pool grows as players join; the client tells of each new value as it comes.
TEST(TournamentClient, TellsOfEachNewPrizePool) {
    Tournament t;
    // The name again decides the kind of tournament the local server makes.
    t.settings.tournamentInstanceId = "progressive-2";
    SuperTournamentClient& client = t.Client();
    std::vector<float> pools;
    client.PrizePoolChanged = [&](float pool) { pools.push_back(pool); };
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::PreGame; }));
    ASSERT_FALSE(pools.empty());
    // The pool may only grow, so the values must have been reported in the order in which they
    // came.
    EXPECT_TRUE(std::is_sorted(pools.begin(), pools.end()));
    EXPECT_GT(pools.back(), 0.0f);
    EXPECT_FLOAT_EQ(pools.back(), client.Data().PrizePool);
}

TEST(TournamentClient, TheDebugDisconnectsReconnectAfterAFifthOfASecondOrFiveMore) {
    struct Case {
        const char* name;
        bool longer;
        double after;
    };
    for (const Case& c : {Case{"plain", false, 0.2}, Case{"long", true, 5.2}}) {
        SCOPED_TRACE(c.name);
        Tournament t;
        int connects = 0;
        // Added before the client is made, so the first connection is counted as well; the
        // reconnect is the second.
        t.delegates.ConnectingToServer.Add([&](const std::string& address, std::uint16_t port) {
            EXPECT_EQ(address, "127.0.0.1");
            EXPECT_EQ(port, t.server->Port());
            ++connects;
        });
        SuperTournamentClient& client = t.Client();
        ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }));
        EXPECT_EQ(connects, 1);
        c.longer ? t.delegates.EmitInjectDisconnectLong() : t.delegates.EmitInjectDisconnect();
        // The time is taken once the client has entered this state, so the wait before the new
        // connection is measured without the time needed to notice the cut.
        ASSERT_TRUE(t.RunUntil(
            [&] { return client.ConnectionState() == EConnectionState::ReconnectingB_ConnectToGameServer; }, 1));
        const double from = t.now;
        ASSERT_TRUE(t.RunUntil([&] { return connects == 2; }, 10));
        // 0.2 seconds for the plain disconnect and 0.2 plus 5 for the long one; the tolerance is
        // three frames.
        EXPECT_NEAR(t.now - from, c.after, 0.05);
        ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::Connected; }, 2));
    }
    // A round's start is told to the scene.
    Tournament t;
    int starts = 0;
    t.delegates.StartPlaying.Add([&] { ++starts; });
    t.host.scores = {1000, 1000};
    ASSERT_TRUE(t.RunUntil([&] { return t.Client().ClientState() == EClientState::FinalWinner; }));
    // A tournament won over two rounds starts two games, so the delegate fires for each round and
    // not just for the first.
    EXPECT_EQ(starts, 2);
}

TEST(TournamentClient, OffersThreeRetriesOfAGameWhoseBundlesFailAndLeavesOnAnyOtherError) {
    struct Case {
        const char* name;
        std::string error;
        int failures;
        int retriesOffered;  // windows with a retry
        bool plays;
    };
    // After one failure the first retry succeeds. Of four failures the first three windows offer a
    // retry and the fourth doesn't, so the game is given up. Another error opens no such window
    // and ends the tournament at once.
    for (const Case& c : {Case{"one failure", "ASSETS_FAILED_TO_LOAD", 1, 1, true},
                          Case{"four failures", "ASSETS_FAILED_TO_LOAD", 4, 3, false},
                          Case{"another error", "Unexpected failure in the game", 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        Tournament t;
        t.host.autoplay = false;
        t.host.loadError = c.error;
        t.host.failLoads = c.failures;
        SuperTournamentClient& client = t.Client();
        ASSERT_TRUE(t.RunUntil([&] { return !t.host.loads.empty(); }));
        // Six turns are more than the three retries allowed, so the loop ends because no retry is
        // offered and not because it has run out.
        for (int attempt = 0; attempt < 6; ++attempt) {
            t.Run(0.1);
            if (!t.host.retry || t.host.errors.empty() || t.host.errors.back().code != "GER001") {
                break;
            }
            // Taken out before it is called, because a new window would replace the stored
            // function while it is still running. Clearing the member makes a later window's offer
            // recognisable.
            auto retry = std::move(t.host.retry);
            t.host.retry = nullptr;
            retry();
        }
        int offered = 0, windows = 0;
        for (const auto& e : t.host.errors) {
            windows += e.code == "GER001";
            // A window counts as an offer by its text, so the fourth one is among the windows but
            // not among the offers.
            offered += e.code == "GER001" && e.message.find("try again") != std::string::npos;
        }
        EXPECT_EQ(offered, c.retriesOffered);
        EXPECT_EQ(client.ClientState() == EClientState::PlayingGame, c.plays);
        if (c.error != "ASSETS_FAILED_TO_LOAD") {
            EXPECT_EQ(windows, 0);
            ASSERT_EQ(t.host.returned.size(), 1u);
            EXPECT_EQ(t.host.returned[0], (std::pair<bool, std::string>{true, c.error}));
            // An error exit goes past the host's score submission, so the player gets no rank from
            // a game that broke.
            EXPECT_TRUE(t.host.submitted.empty()) << "no rank score on the error road";
        } else if (!c.plays) {
            EXPECT_EQ(windows, 4);
            EXPECT_EQ(client.ClientState(), EClientState::FailedLoadGame);
        }
    }
}

TEST(TournamentClient, ADebugServerOverrideConnectsWithoutAGameSession) {
    Tournament t;
    // The override takes the address and port from the settings, so the backend has no part in
    // connecting and is not asked even once.
    t.settings.serverOverride = 2;
    t.settings.overrideRemoteHostAddress = "127.0.0.1";
    t.settings.overrideRemoteHostPort = t.server->Port();
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }));
    EXPECT_EQ(t.host.sessionRequests, 0);
}

// A join with a token the server doesn't know is refused: the error window has the server's code and no retry,
// the banners close, and the client waits for the player to leave.
TEST(TournamentClient, ARejectedJoinShowsTheCodeWithoutRetryAndClosesTheBanners) {
    Tournament t;
    t.settings.authToken = "someone-else";
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::Rejected; }, 30));
    ASSERT_FALSE(t.host.errors.empty());
    EXPECT_EQ(t.host.errors.back().code, "GRJ009");
    EXPECT_EQ(t.host.errors.back().message, "Something went wrong on our end. \nPlease try again or check back later.");
    EXPECT_FALSE(t.host.retry);
    EXPECT_EQ(t.host.calloutCloses, 1);
    // Two more seconds show that the client stays where it is and starts no new attempt by itself.
    t.Run(2);
    EXPECT_EQ(client.ClientState(), EClientState::Rejected);
}

TEST(TournamentClient, KeepsWhatComesDuringARoundsGameInABoundedQueueAndDropsItWithTheLink) {
    tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
    ScriptedServer server(certificate);
    FakeHost host;
    host.autoplay = false;
    host.port = server.driver->ListeningPort();
    ClientSettings settings = Settings(certificate);
    settings.timeSyncMode = ESuperTournamentTimeSyncMode::Hard;
    SuperTournamentClient client(host, settings);
    double now = 100;
    // With no close time the round can't end by itself while the queue is being filled.
    server.LiveRound(client.LocalPlayerId(), 0);
    client.StartProcess();
    auto frame = [&] {
        now += 1.0 / 60;
        client.Update(now, 1.0f / 60);
        host.Play(client);
        server.Update(now);
        if (client.Driver()) {
            ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
        }
    };
    // At most 12 seconds to get through the handshake, the join and the loading of the game.
    for (int i = 0; i < 60 * 12 && client.ClientState() != EClientState::PlayingGame; ++i) {
        frame();
    }
    ASSERT_EQ(client.ClientState(), EClientState::PlayingGame);
    // A message the client has no use for in a game: the server's emoji, which no type carries.
    for (int i = 0; i < 1030; ++i) {
        MSG_ServerSendEmoji emoji;
        emoji.EmojiIndex = i;
        // The times in the headers rise by one from a thousand seconds back, so no two of the
        // messages carry the same time.
        server.Send(server.links.at(0), static_cast<EPBMessageType>(20), &emoji, now - 1000 + i);
        // A frame after every hundred messages lets the link pass them on before many more are
        // piled up.
        if (i % 100 == 0) {
            frame();
        }
    }
    frame();
    frame();
    // 1030 messages were sent and exactly the cap is held, so the queue was full and the surplus
    // was not kept.
    EXPECT_EQ(client.QueuedIncoming(), SuperTournamentClient::IncomingMessageQueueSoftCap);
    client.CleanupConnection();
    // What was queued belongs to the link that is gone and must not be worked through on the next
    // one.
    EXPECT_EQ(client.QueuedIncoming(), 0u);
}

TEST(TournamentClient, AGameSessionThatKeepsFailingOffersRetryTwice) {
    struct Case {
        const char* code;
        std::string message;
    };
    for (const Case& c :
         {Case{"GAMELIFT_FLEET_CAPACITY_EXCEEDED", "Our servers are at capacity. \nPlease try again in a few minutes."},
          Case{"NGS003", "Something went wrong on our end. \nPlease try again or check back later."}}) {
        SCOPED_TRACE(c.code);
        Tournament t;
        // Every session request fails from the start, since the host gives this error for as long
        // as it is set.
        t.host.sessionError = c.code;
        t.Client();
        t.Run(0.1);
        for (int press = 0; press < 2; ++press) {
            ASSERT_TRUE(t.host.retry) << "press " << press;
            // The callback is taken out first, because the host answers at once and the next
            // window would replace it during the call. Once the member is empty, the last check
            // can tell that the third window offered nothing.
            auto retry = std::move(t.host.retry);
            t.host.retry = nullptr;
            retry();
            t.Run(0.1);
        }
        // The first request and two retries make three, each with a window of its own.
        EXPECT_EQ(t.host.sessionRequests, 3);
        ASSERT_EQ(t.host.errors.size(), 3u);
        EXPECT_FALSE(t.host.retry) << "no fourth request";
        EXPECT_EQ(t.host.errors[2].code, c.code);
        EXPECT_EQ(t.host.errors[2].message, c.message);
    }
}

TEST(TournamentClient, ALinkLostInARoundOfATournamentThatClosedEndsWithTimeRanOut) {
    Tournament t;
    t.host.autoplay = false;
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::PlayingGame; }));
    // The entry closes only after the round has begun, so the client learns of it from the status
    // it asks for after losing the link.
    t.host.entryStatus = "closed";
    t.server->DropAllLinks();
    ASSERT_TRUE(t.RunUntil([&] { return !t.host.safeExits.empty(); }, 3));
    EXPECT_EQ(t.host.safeExits[0], "Time ran out!");
    EXPECT_EQ(t.host.safeExitReasons[0], SuperTournamentEndReason::TimeOut);
    EXPECT_EQ(t.host.statusChecks, 1);
    EXPECT_EQ(client.EndReason(), SuperTournamentEndReason::TimeOut);
    // With an entry that may no longer play, the client must not go on and make a new link.
    EXPECT_NE(client.ConnectionState(), EConnectionState::Connected);
}

TEST(TournamentClient, ALinkLostBeforeTheLobbyReconnectsWithoutAskingTheBackend) {
    Tournament t;
    SuperTournamentClient& client = t.Client();
    // The link goes while the handshake is still open, so the player has no round to come back to.
    ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::WaitingForServerHandshake; }));
    t.server->DropAllLinks();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }, 5));
    EXPECT_EQ(t.host.statusChecks, 0);
    // The session from the first request is used again, so the backend isn't asked for another
    // one.
    EXPECT_EQ(t.host.sessionRequests, 1);
}

TEST(TournamentClient, RunsInASceneOnTheEnginesClocksAndClosesItsLinkWithTheScene) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    Tournament t;
    t.host.scores = {1000, 1000};
    auto* component = tivra::Engine::Get()
                          .Scenes()
                          .CreateScene("Tournament")
                          .CreateObject("SuperTournamentClient")
                          ->AddComponent<SuperTournamentClientComponent>();
    // The component makes the client here. The fixture lends only its server, host and settings;
    // its own stepping methods must not be used, as they would make a second client.
    SuperTournamentClient& client = component->Init(t.host, t.settings);
    client.StartProcess();
    auto frame = [&] {
        // The engine's frame updates the client through its component, so the test never calls the
        // client's Update itself.
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        t.host.Play(client);
        // The server and the pump have to run on the engine's time, as the client does, and not on
        // the fixture's own `now`.
        const double now = tivra::Time::RealtimeSinceStartup();
        t.server->Update(now);
        if (client.Driver()) {
            ASSERT_TRUE(tivra::TlsDriver::PumpTogether({&t.server->Driver(), client.Driver()}, now));
        }
    };
    for (int i = 0; i < 60 * 120 && client.ClientState() != EClientState::FinalWinner; ++i) {
        frame();
    }
    EXPECT_EQ(client.ClientState(), EClientState::FinalWinner);
    EXPECT_EQ(t.host.loads.size(), 2u);
    tivra::Destroy(&component->Owner());
    // A frame for the destruction to take effect. The reference to the client must not be used
    // from here on.
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    for (int i = 0; i < 30; ++i) {
        // Thirty updates, each a second further on, let the server work through the end of the
        // link.
        t.server->Update(tivra::Time::RealtimeSinceStartup() + i);
    }
    EXPECT_EQ(t.server->OpenLinks(), 0) << "the link went with the scene";
    tivra::Engine::Get().Reset();
}

// A game session whose address the driver cannot connect to: Retry asks whether the entry may still play before it
// asks the backend for a new session, and a tournament that closed meanwhile ends with the time-out exit.
TEST(TournamentClient, ARetryAfterAConnectionThatCouldNotBeMadeValidatesTheEntryFirst) {
    for (const char* status : {"IN_PROGRESS", "CLOSED"}) {
        SCOPED_TRACE(status);
        const bool playable = std::string(status) == "IN_PROGRESS";
        Tournament t;
        // The backend does answer with a session, but no connection can be made to this text, so
        // the failure lies between the session and the link.
        t.host.ip = "no such address";
        SuperTournamentClient& client = t.Client();
        t.Run(0.5);
        ASSERT_EQ(t.host.errors.size(), 1u);
        EXPECT_EQ(t.host.errors[0].code, "NCO003");
        ASSERT_TRUE(t.host.retry);
        EXPECT_EQ(t.host.statusChecks, 0);
        EXPECT_EQ(t.host.sessionRequests, 1);

        // Put right before the retry, so that the second session leads to the real server if the
        // client asks for one.
        t.host.ip = "127.0.0.1";
        t.host.entryStatus = status;
        auto retry = std::move(t.host.retry);
        retry();
        // No frame is needed before these checks, because the host answers inside the call. The
        // closed entry must stop the client there, with the session count still at 1.
        EXPECT_EQ(t.host.statusChecks, 1);
        EXPECT_EQ(t.host.sessionRequests, playable ? 2 : 1);
        if (playable) {
            EXPECT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }, 10));
            EXPECT_TRUE(t.host.safeExits.empty());
        } else {
            t.Run(2);
            EXPECT_EQ(t.host.safeExits, std::vector<std::string>{"Time ran out!"});
            EXPECT_EQ(client.EndReason(), SuperTournamentEndReason::TimeOut);
            EXPECT_EQ(t.server->OpenLinks(), 0);
        }
    }
}

// Once the player is out, a lost link stays lost: no status check, no new link. A round's game still running
// then shows that time ran out; leaving submits the rank score the server had finalised.
TEST(TournamentClient, ALinkLostAfterTheCutIsNotMadeAgain) {
    for (bool gameRunning : {false, true}) {
        SCOPED_TRACE(gameRunning ? "a round's game still running" : "watching the standings");
        Tournament t;
        // A 50 is below all the bots, so the player is out after the first round and their place
        // is settled.
        t.host.scores = {50};
        SuperTournamentClient& client = t.Client();
        ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::MissedCut; }));
        if (gameRunning) {
            t.host.autoplay = false;
            // A running game is made up by hand, since the round's real one has gone by the time
            // the player is out. It doesn't play by itself and so stays until the test takes it
            // away.
            t.host.loaded = true;
        }
        t.server->DropAllLinks();
        ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::Disconnected; }, 2));
        // Longer than the time a reconnect takes to fail, so an attempt would have shown itself in
        // the state or in the counts.
        t.Run(15);
        EXPECT_EQ(client.ConnectionState(), EConnectionState::Disconnected);
        EXPECT_EQ(t.host.statusChecks, 0);
        EXPECT_EQ(t.host.sessionRequests, 1);
        EXPECT_EQ(t.server->OpenLinks(), 0);
        if (gameRunning) {
            ASSERT_FALSE(t.host.safeExits.empty());
            EXPECT_EQ(t.host.safeExits.back(), "Time ran out!");
            t.host.loaded = false;
        } else {
            EXPECT_TRUE(t.host.safeExits.empty());
        }

        client.CompleteTournamentAndReturnToContainer(false, "");
        ASSERT_TRUE(t.RunUntil([&] { return !t.host.returned.empty(); }, 5));
        ASSERT_EQ(t.host.submitted.size(), 1u);
        // Not marked as aborted: the place was final before the link was lost, and the client
        // still has it in its own copy.
        EXPECT_EQ(t.host.submitted[0], (std::pair<std::int32_t, bool>{1, false}));
    }
}

// The server stops answering while the client reconnects: after 10 s the reconnect has failed, and the link that
// completes once the server answers again is not used. Retry reconnects through the entry's status.
TEST(TournamentClient, ALinkThatCompletesAfterTheReconnectFailedIsNotUsed) {
    Tournament t;
    t.host.autoplay = false;
    SuperTournamentClient& client = t.Client();
    ASSERT_TRUE(t.RunUntil([&] { return client.ClientState() == EClientState::OpenLobby; }));
    t.server->DropAllLinks();
    ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::Disconnected; }, 2));
    const double until = t.now + 12;
    // Two seconds more than the reconnect is given, so the loop also ends if the state never
    // comes.
    while (client.ConnectionState() != EConnectionState::Reconnecting_Failed && t.now < until) {
        // From here the server is not served at all, though it still listens, so the client's new
        // link stays half made.
        t.ClientFrame();
    }
    ASSERT_EQ(client.ConnectionState(), EConnectionState::Reconnecting_Failed);
    ASSERT_FALSE(t.host.errors.empty());
    EXPECT_EQ(t.host.errors.back().code, "NCO001");
    EXPECT_EQ(t.host.statusChecks, 1);

    // The server answers again and takes the link the client had asked for.
    ASSERT_TRUE(t.RunUntil([&] { return t.server->OpenLinks() == 1; }, 5));
    // Three seconds in which the late link could be taken up by mistake; the state must stay at
    // failed and the lobby as it was.
    t.Run(3);
    EXPECT_EQ(client.ConnectionState(), EConnectionState::Reconnecting_Failed);
    EXPECT_EQ(client.ClientState(), EClientState::OpenLobby);

    auto retry = std::move(t.host.retry);
    ASSERT_TRUE(retry);
    retry();
    // The second check of the entry comes inside the retry, before any frame; the session already
    // known is kept.
    EXPECT_EQ(t.host.statusChecks, 2);
    ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() == EConnectionState::Connected; }, 5));
    EXPECT_EQ(t.host.sessionRequests, 1);
    EXPECT_TRUE(std::find(t.host.hidden.begin(), t.host.hidden.end(), "NCO001") != t.host.hidden.end());
}

// A data patch that cannot be applied is dropped without an acknowledgement or an update; the patches around it
// are acknowledged as they come.
TEST(TournamentClient, APatchThatFailsToApplyIsNotAcknowledged) {
    tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
    MuteServer server(certificate, true);
    std::vector<std::uint16_t> acked;
    bool sent = false;
    server.script = [&](tivra::ConnectionHandle link, EPBMessageType type, ByteReader& reader) {
        if (type == EPBMessageType::ClientPatchAck) {
            acked.push_back(MSG_ClientPatchAck::Read(reader).PatchId);
        }
        // The three patches go out once, on the first batch. Acknowledgements are taken in above
        // this line, so they are still noted afterwards.
        if (type != EPBMessageType::ClientMessageBatch || sent) {
            return;
        }
        sent = true;
        SuperTournamentData record;
        record.TournamentInstanceId = "fifty-7";
        record.SetDirty_TournamentInstanceId();
        VarTable table;
        auto send = [&](std::uint16_t id, std::size_t cut) {
            DataPatch patch;
            patch.Id = id;
            ByteWriter writer(1024);
            ProtoBrokerGlobals::WriteMessageHeader(writer, EPBMessageType::ServerDataPatch, 0);
            ASSERT_TRUE(ProtoBrokerAuto::SendPatch(record, table, patch, writer, {}, 0));
            // Taken as received at once, also for the patch that is cut short. So each later patch
            // carries only what has been changed since, and the third doesn't bring along what the
            // second lost.
            table.ApplyPatch(patch, true);
            std::vector<std::uint8_t> bytes = writer.Bytes();
            // Cut from the end, after the header and the patch were written in full, so the client
            // recognises the message and fails only while reading its contents.
            bytes.resize(bytes.size() - cut);
            server.driver->Send(link, tivra::Pipeline::Reliable, bytes);
        };
        send(1, 0);
        record.GameName = "klondiketivra3prime";
        record.SetDirty_GameName();
        send(2, 1);  // ends a byte early
        record.CutoffPercent = 50;
        record.SetDirty_CutoffPercent();
        send(3, 0);
    };
    FakeHost host;
    host.port = server.driver->ListeningPort();
    SuperTournamentClient client(host, Settings(certificate));
    int updates = 0;
    client.SuperTournamentUpdated = [&](SuperTournamentData&) { ++updates; };
    client.StartProcess();
    double now = 100;
    // Two acknowledgements are expected; the half second after this loop is there for a third one,
    // which must not come.
    for (int i = 0; i < 300 && acked.size() < 2; ++i) {
        now += 1.0 / 60;
        client.Update(now, 1.0f / 60);
        server.Update(now);
        if (client.Driver()) {
            ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
        }
    }
    for (int i = 0; i < 30; ++i) {
        now += 1.0 / 60;
        client.Update(now, 1.0f / 60);
        server.Update(now);
        ASSERT_TRUE(tivra::TlsDriver::PumpTogether({server.driver.get(), client.Driver()}, now));
    }
    EXPECT_EQ(acked, (std::vector<std::uint16_t>{1, 3}));
    // One update for each patch that was applied. The cut one counts for nothing, and the third is
    // applied although the second is missing.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(client.Data().TournamentInstanceId, "fifty-7");
    EXPECT_EQ(client.Data().CutoffPercent, 50);
}

// Leaving while the link is down submits the rank score last replicated, marked aborted since the server had not
// finalised it: a survivor of the first round of two, whose place is not decided yet.
TEST(TournamentClient, LeavingBeforeTheRankScoreIsFinalSubmitsItAsAborted) {
    Tournament t;
    t.host.scores = {1000, 1000};
    SuperTournamentClient& client = t.Client();
    // Reads the server's record of the player anew on each call, to be held against the client's
    // copy.
    auto me = [&] { return t.Held().Players.at(client.LocalPlayerId()); };
    // Through the first round, waiting for the second: the server has not decided the player's place.
    ASSERT_TRUE(t.RunUntil([&] { return t.host.loads.size() == 1 && client.ClientState() == EClientState::PreGame; }));
    // PreGame alone would already hold before the first round, hence the load in the condition
    // above. This second lets the server's last changes reach the client, so that both ranks agree
    // below.
    t.Run(1);
    EXPECT_FALSE(me()->IsRankScoreFinal);
    const std::int32_t replicated = client.Data().Players.at(client.LocalPlayerId())->RankScore;
    EXPECT_EQ(replicated, me()->RankScore);
    t.server->DropAllLinks();
    ASSERT_TRUE(t.RunUntil([&] { return client.ConnectionState() != EConnectionState::Connected; }, 2));
    client.CompleteTournamentAndReturnToContainer(false, "");
    ASSERT_TRUE(t.RunUntil([&] { return !t.host.returned.empty(); }, 5));
    EXPECT_EQ(t.server->ActedOn(22), 0);  // the quit never went
    ASSERT_EQ(t.host.submitted.size(), 1u);
    // The score is the one noted before the link went, since nothing newer could arrive, and the
    // flag tells the host that the place was not final.
    EXPECT_EQ(t.host.submitted[0], (std::pair<std::int32_t, bool>{replicated, true}));
}
