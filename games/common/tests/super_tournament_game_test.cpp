// The live round's seam against a fake tournament client: single-player outside a tournament, the held start
// until the server's synchronised one, the other players announced once, and nothing in a loose tournament.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/tournament/super_tournament_game.h"

namespace Tivra3PrimeCommon {
namespace {

using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::PlayerData;
using TivProtoBroker::SuperTournamentData;
using TivProtoBroker::TournamentRoundData;

// Stands in for the tournament with plain fields a test can set, and records what the game sends.
// It starts hard-synchronised in round 1, with rounds 0 and 1 and players 7, 8 and 9, of whom 7 is
// the local one.
struct FakeClient : LiveRoundClient {
    FakeClient() {
        data.TimeSyncMode = ESuperTournamentTimeSyncMode::Hard;
        data.CurrentRound = 1;
        for (int round : {0, 1}) {
            data.Rounds[round] = std::make_shared<TournamentRoundData>(round, data.Context);
        }
        for (int id : {7, 8, 9}) {
            data.Players[id] = std::make_shared<PlayerData>(id, data.Context);
            data.Players[id]->Name = "P" + std::to_string(id);
        }
    }
    float ServerTime() const override { return serverTime; }
    // A hard sync moves the origin, so game time becomes server time less the start: a start of
    // 103 read at server time 103.05 gives 0.05.
    float GameTime() const override { return serverTime + offset; }
    void HardSyncGameTime(float start) override {
        offset = -start;
        syncs.push_back(start);
    }
    const SuperTournamentData& Data() const override { return data; }
    std::int32_t LocalPlayerId() const override { return 7; }
    void EnqueueHardSyncStartReady(std::int32_t round) override { ready.push_back(round); }
    void HandleLocalPlayerAction(std::int32_t action, float time,
                                 const TivProtoBroker::PlayerActionPayload& payload) override {
        actions.push_back({action, time});
    }
    void SendEarlyCompletedGameMessage() override { ++early; }
    int AddUpdateListener(std::function<void(const SuperTournamentData&)> listener) override {
        listeners[++lastListener] = std::move(listener);
        return lastListener;
    }
    void RemoveUpdateListener(int id) override { listeners.erase(id); }
    // Plays the server's push by handing each listener the live data. A listener must not remove
    // itself from inside the call, since erasing the entry being visited would break the loop.
    void Update() {
        for (auto& [id, listener] : listeners) {
            listener(data);
        }
    }
    // Replaces the round's player list in place; the listeners hear of it when Update is called.
    // The round has to be 0 or 1, as the lookup throws for any other.
    void RoundPlayers(int round, std::vector<std::int32_t> ids) {
        auto& r = *data.Rounds.at(round);
        r.Players.Clear();
        for (int id : ids) {
            r.Players.Add(id);
        }
    }

    SuperTournamentData data;
    float serverTime = 100;
    float offset = 0;
    std::vector<float> syncs;
    std::vector<std::int32_t> ready;
    std::vector<std::pair<std::int32_t, float>> actions;
    int early = 0;
    std::map<int, std::function<void(const SuperTournamentData&)>> listeners;
    int lastListener = 0;
};

// A round's game with the seam, and what it heard.
struct Round {
    // The client is made active before the component is added, so the game can find it from its
    // first moment, and both events are subscribed before the first frame runs. The listeners hold
    // this, so a Round must stay where it was built.
    explicit Round(FakeClient* client) {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        LiveRoundClient::SetActive(client);
        object = tivra::Engine::Get().Scenes().CreateScene("Round").CreateObject("World");
        game = object->AddComponent<SuperTournamentGame>();
        game->RemotePlayerAdded.Add([this](const PlayerData& p) { announced.push_back(p.Id); });
        game->SuperTournamentUpdated.Add([this](const SuperTournamentData&) { ++updates; });
        Step();
    }
    // The engine goes first, while the client is still the active one, so a dying game can still
    // take its listener off. Tests declare the client before the Round, which keeps it alive until
    // this has run.
    ~Round() {
        tivra::Engine::Get().Reset();
        LiveRoundClient::SetActive(nullptr);
    }
    void Step(int frames = 1) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    tivra::SceneObject* object;
    SuperTournamentGame* game;
    std::vector<std::int32_t> announced;
    int updates = 0;
};

TEST(SuperTournamentGame, OutsideATournamentPlaysAloneAndSendsNothing) {
    Round round(nullptr);
    EXPECT_EQ(round.game->State(), SuperTournamentGame::EState::SinglePlayer);
    EXPECT_FALSE(round.game->IsMP());
    EXPECT_TRUE(round.game->IsGoodToPlay());
    // With the constructor's frame this makes 31 frames of a sixtieth, about 0.52 s, enough to
    // clear the 0.4 below.
    round.Step(30);
    EXPECT_FLOAT_EQ(round.game->GameTime(), static_cast<float>(tivra::Time::Now()));
    EXPECT_GT(round.game->GameTime(), 0.4f);
    // With no client these calls have to return quietly; OnStartRecordReady, which raises an
    // update in a synchronised tournament, raises none here.
    round.game->HandleLocalPlayerAction(3, {});
    round.game->SendEarlyCompletedGameMessage();
    round.game->OnStartRecordReady();
    EXPECT_TRUE(round.announced.empty());
    EXPECT_EQ(round.updates, 0);
}

TEST(SuperTournamentGame, HoldsTheClockAtZeroUntilTheServersSynchronisedStart) {
    // A start of 0 means none has been given, 103 is a real one. Both runs see the same server
    // times, so only the start tells them apart.
    for (float start : {0.0f, 103.0f}) {
        FakeClient client;
        Round round(&client);
        EXPECT_EQ(client.ready, std::vector<std::int32_t>{1}) << "ready for the current round, once";
        EXPECT_EQ(round.game->State(), SuperTournamentGame::EState::PreMultiplayer);
        client.data.Rounds.at(1)->HardSyncStartTime = start;
        client.serverTime = 103.0f;  // not yet past it
        round.Step();
        // The client's own game time reads 103 here, since no sync has moved its offset, yet the
        // game reports 0 until it has started.
        EXPECT_FLOAT_EQ(round.game->GameTime(), 0.0f);
        EXPECT_FALSE(round.game->IsGoodToPlay());
        EXPECT_TRUE(round.game->IsMP());
        client.serverTime = 103.05f;
        round.Step();
        if (start <= 0) {
            // A start that never came keeps the game waiting.
            EXPECT_EQ(round.game->State(), SuperTournamentGame::EState::PreMultiplayer);
            EXPECT_TRUE(client.syncs.empty());
            continue;
        }
        EXPECT_EQ(round.game->State(), SuperTournamentGame::EState::Multiplayer);
        EXPECT_EQ(client.syncs, std::vector<float>{103.0f});
        EXPECT_NEAR(round.game->GameTime(), 0.05f, 1e-4f);
        EXPECT_TRUE(round.game->IsGoodToPlay());
        round.game->HandleLocalPlayerAction(4, {});
        ASSERT_EQ(client.actions.size(), 1u);
        EXPECT_EQ(client.actions[0].first, 4);
        EXPECT_NEAR(client.actions[0].second, 0.05f, 1e-4f);
        round.game->SendEarlyCompletedGameMessage();
        EXPECT_EQ(client.early, 1);
    }
}

TEST(SuperTournamentGame, AnnouncesEachOtherPlayerOfItsRoundOnceAndOnlyInASynchronisedTournament) {
    FakeClient client;
    client.RoundPlayers(1, {7, 8});
    Round round(&client);
    client.Update();
    EXPECT_TRUE(round.announced.empty()) << "before the game has seeded itself";
    round.game->OnStartRecordReady();
    // Player 7 is the local one and is passed over. The call also raises the first update, and the
    // count of 1 shows that the earlier push was not counted.
    EXPECT_EQ(round.announced, std::vector<std::int32_t>{8});
    EXPECT_EQ(round.updates, 1);
    client.RoundPlayers(1, {7, 8, 9});
    client.Update();
    client.Update();
    EXPECT_EQ(round.announced, (std::vector<std::int32_t>{8, 9}));
    // One from OnStartRecordReady and one for each push: an update is passed on even when it
    // brings no new player.
    EXPECT_EQ(round.updates, 3);
    // Another round's update says nothing to this game.
    client.data.CurrentRound = 0;
    client.RoundPlayers(0, {7, 8, 9});
    client.Update();
    EXPECT_EQ(round.updates, 3);
    // The game's scene goes: it listens no more.
    tivra::Destroy(round.object);
    round.Step();
    EXPECT_TRUE(client.listeners.empty());

    FakeClient loose;
    loose.data.TimeSyncMode = ESuperTournamentTimeSyncMode::Loose;
    loose.RoundPlayers(1, {7, 8});
    // A second Round resets the shared engine, so nothing of the first Round's scene may be used
    // from here on.
    Round looseRound(&loose);
    looseRound.game->OnStartRecordReady();
    loose.Update();
    EXPECT_TRUE(looseRound.announced.empty());
    EXPECT_EQ(looseRound.updates, 0);
}

TEST(SuperTournamentGame, NeverCallsAClientThatHasGone) {
    // An error of the round ends the tournament: its client clears itself as the active one and may be gone before
    // the round's scene is. The game then plays on its own clock and reaches for the client no more.
    FakeClient client;
    client.RoundPlayers(1, {7, 8});
    Round round(&client);
    ASSERT_EQ(client.listeners.size(), 1u);
    LiveRoundClient::SetActive(nullptr);
    EXPECT_EQ(round.game->SuperTournamentClient(), nullptr);
    // The start of 50 lies behind the server's 100, so a game still in touch with its client would
    // sync on the next frame.
    client.data.Rounds.at(1)->HardSyncStartTime = 50.0f;
    round.Step();
    EXPECT_TRUE(client.syncs.empty());
    // The fake is still alive in this test, so a stray call would show in its records rather than
    // crash.
    round.game->OnStartRecordReady();
    round.game->HandleLocalPlayerAction(4, {});
    round.game->SendEarlyCompletedGameMessage();
    EXPECT_FLOAT_EQ(round.game->GameTime(), 0.0f) << "still waiting for a start that will not come";
    tivra::Destroy(round.object);
    round.Step();
    EXPECT_TRUE(round.announced.empty());
    EXPECT_TRUE(client.actions.empty());
    EXPECT_EQ(client.early, 0);
    EXPECT_EQ(client.listeners.size(), 1u) << "the gone client's listeners are not touched";
}

}  // namespace
}  // namespace Tivra3PrimeCommon
