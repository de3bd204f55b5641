// The round's SDK: the records it gives the round's game, the score it takes once, what it lets reach the host,
// and its one hand-back of the round, which waits for the link.

#include "tournament/mode/round_sdk.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tournament/mode/tests/host_sdk.h"

namespace TivSuperTournament {
namespace {

using namespace Tivra3PrimeAPI;
using Testing::HostSdk;

// Runs the round's SDK between an owner that notes every call it gets and a host SDK that counts
// what reaches it. The wrapper takes a join and a start record, starts the game after a short
// wait, sends scores, achievements and errors to the owner, and lets chosen analytics events
// through to the host. Time is virtual, so its waits move on only when a test steps frames.
// Handing the round back depends on the owner's connection state and on its consent.
class Runner : public tivra::Component {};

// A test steers the wrapper through the connection and leaving fields and reads the outcome from
// the lists and counters.
struct Owner : RoundSdkOwner {
    EConnectionState ConnectionState() const override { return connection; }
    void ScoreChanged(std::int32_t score) override { changes.push_back(score); }
    void HandleSubmitScore(std::int32_t score) override { submitted.push_back(score); }
    void HandleAchievements(const std::vector<std::string>& stats) override {
        achievements.insert(achievements.end(), stats.begin(), stats.end());
    }
    // Counts every request, refused ones too. False, given while leaving, stops the hand-back
    // before anything is unloaded.
    bool HandleReturnToContainerPre() override {
        ++returns;
        return !leaving;
    }
    // Ends the unload at once by running the callback itself, so no real game scene has to go
    // first.
    void UnloadRoundGame(std::function<void()> afterUnload) override {
        ++unloads;
        afterUnload();
    }
    void GameUnloaded() override { ++unloaded; }
    void OnPrimeError(const std::string& error) override { errors.push_back(error); }
    // The runner must be set before a wrapper asks for it; Fixture does so in its constructor.
    tivra::Component& RoutineOwner() override { return *runner; }

    Runner* runner = nullptr;
    EConnectionState connection = EConnectionState::Connected;
    bool leaving = false;
    std::vector<std::int32_t> changes, submitted;
    std::vector<std::string> achievements, errors;
    int returns = 0, unloads = 0, unloaded = 0;
};

struct Stars : Tivra3Prime::AchievementStat {
    tivra::Value Fields() const override {
        tivra::Value v = tivra::Value::MakeObject();
        v["stars"] = tivra::Value(3);
        return v;
    }
};

struct Fixture {
    Fixture() {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        // Created after the reset, which would otherwise take the scene away and leave the pointer
        // dangling.
        owner.runner =
            tivra::Engine::Get().Scenes().CreateScene("Tournament").CreateObject("Client")->AddComponent<Runner>();
    }
    // This body runs before the members are destroyed, so the scene goes while the owner and host
    // still exist. The tests declare their wrappers after the fixture, and so those go before it.
    ~Fixture() { tivra::Engine::Get().Reset(); }

    std::unique_ptr<Tivra3PrimeSuperTournament> Wrapper(tivra::Value join, tivra::Value start) {
        return std::make_unique<Tivra3PrimeSuperTournament>(host, owner, std::move(join), std::move(start),
                                                            "klondiketivra3prime");
    }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    std::shared_ptr<HostSdk> host = std::make_shared<HostSdk>();
    Owner owner;
};

// A key given twice keeps its last value, and an empty list gives an object without keys rather
// than a null value.
tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

}  // namespace

TEST(RoundSdk, GivesTheGameTheRoundsRecordsWithTheTournamentSwitchesAndItsSeedAQuarterSecondLater) {
    Fixture f;
    tivra::Value hostJoin = f.host->GetJoinRecord();
    auto wrapper = f.Wrapper(hostJoin, Record({{"Seed", tivra::Value("3000000000")}}));
    for (const char* key : {"SUPERTOURNAMENT", "SKIPRULES", "SKIPEND", "SKIPSTART"}) {
        ASSERT_TRUE(wrapper->GetJoinRecord().Has(key)) << key;
        EXPECT_EQ(wrapper->GetJoinRecord()[key], tivra::Value(1)) << key;
    }
    EXPECT_EQ(f.host->GetJoinRecord()["SKIPEND"], tivra::Value(0)) << "the host's record stays as it was";
    EXPECT_EQ(wrapper->GetGameName(), "klondiketivra3prime");
    EXPECT_EQ(wrapper->GetGameId(), "tournament-game-id");
    // There is no random source until the game has started, so asking early throws.
    EXPECT_THROW(wrapper->GetRandom(), std::runtime_error);

    std::optional<tivra::Value> started;
    wrapper->StartGame([&](const tivra::Value& record) { started = record; });
    // 14 frames are about 0.233 s and 16 about 0.267 s, one on each side of the wait. Frame 15
    // would fall on 0.25 s itself, where rounding could decide.
    f.Step(14);
    EXPECT_FALSE(started) << "not before 0.25 s";
    f.Step(2);
    ASSERT_TRUE(started);
    // The seed came as text above 2147483647, so it has to be read as an unsigned number.
    EXPECT_EQ(wrapper->GetRandom().GetSeed(), 3000000000u);
    EXPECT_EQ(f.host->hostStarts, 0) << "nothing goes to the host";
    // Both calls must return the same object, so that its sequence carries on between calls.
    EXPECT_EQ(&wrapper->GetUnsafeRandom(), &wrapper->GetUnsafeRandom());
    EXPECT_EQ(wrapper->GetFrictionlessReentryPrice("0.00"), "0.00");
    EXPECT_EQ(wrapper->GetFrictionlessReentryPrice(""), "0");
    EXPECT_FALSE(wrapper->IsFrictionlessReentryAllowed());
}

TEST(RoundSdk, MergesAnAdditionalDataObjectAndStartsUnmergedWithAnythingElse) {
    struct Case {
        const char* name;
        tivra::Value additional;
        std::uint32_t seed;
        bool merged;
    };
    // The object's Seed of 7 replaces the record's 11, and its Bonus lands at the top level. An
    // array is valid JSON but has no keys to merge, so it counts as a failure like the broken text
    // and the bare number: the game still starts, with 11.
    for (const Case& c :
         {Case{"an object", tivra::Value(R"({"Seed": 7, "Bonus": 2})"), 7, true},
          Case{"an array", tivra::Value("[1, 2]"), 11, false}, Case{"no JSON", tivra::Value("{oops"), 11, false},
          Case{"no text", tivra::Value(5), 11, false}}) {
        // A new fixture for each case resets the engine, so no wait is carried over from the one
        // before.
        Fixture f;
        auto wrapper = f.Wrapper(Record({}), Record({{"Seed", tivra::Value(11)}, {"additionalData", c.additional}}));
        std::optional<tivra::Value> started;
        wrapper->StartGame([&](const tivra::Value& record) { started = record; });
        f.Step(20);
        ASSERT_TRUE(started) << c.name;
        EXPECT_EQ(wrapper->GetRandom().GetSeed(), c.seed) << c.name;
        EXPECT_EQ(started->Has("Bonus"), c.merged) << c.name;
    }
}

TEST(RoundSdk, TakesTheScoreOnceAndKeepsInputsAndMostGenericEventsFromTheHost) {
    Fixture f;
    auto wrapper = f.Wrapper(Record({}), Record({{"Seed", tivra::Value(11)}}));
    wrapper->GetIRS()->ReportInput("click", "1", "2");
    // A running score is passed on as it is, -3 included; only the final score is raised to 0.
    wrapper->GetIRS()->ReportScoreUpdate(-3);
    EXPECT_EQ(f.owner.changes, std::vector<std::int32_t>{-3});
    Tivra3Prime::AchievementStats stats = {std::make_shared<Stars>()};
    // These three ways of ending a game share one submission. The first wins with 0, and the later
    // 900 and 800 are dropped.
    wrapper->FinishGame(-5, std::nullopt, std::nullopt, false, stats);
    wrapper->CompleteGame(900);
    wrapper->AbortGame(800);
    EXPECT_EQ(f.owner.submitted, std::vector<std::int32_t>{0}) << "negative scores go as 0, and once";
    EXPECT_EQ(f.owner.achievements, std::vector<std::string>{R"({"stars":3})"});
    EXPECT_EQ(f.host->hostScores, 0);

    // Of these generic events only the StartRecordRequest one is held back; the other two reach
    // the host in the order queued.
    for (const char* name : {"GamePerformance", "GameFunnel: StartRecordRequest", "GameFunnel: HideLoadScreen"}) {
        wrapper->GetAnalytics().QueueGenericEvent(name, {});
    }
    wrapper->GetAnalytics().QueueEvent("game_summary", {});
    EXPECT_EQ(f.host->analytics.events,
              (std::vector<std::string>{"generic GamePerformance", "generic GameFunnel: HideLoadScreen",
                                        "event game_summary"}));
    EXPECT_THROW(wrapper->PlaySameTournamentAgain(), std::runtime_error);
    // The error goes to the tournament, which owns the round, and the host's count stays at 0.
    wrapper->OnError("ASSETS_FAILED_TO_LOAD", true);
    EXPECT_EQ(f.owner.errors, std::vector<std::string>{"ASSETS_FAILED_TO_LOAD"});
    EXPECT_EQ(f.host->hostErrors, 0);
}

TEST(RoundSdk, HandsTheRoundBackOnceTheLinkIsUpAndOnlyOnce) {
    Fixture f;
    f.owner.connection = EConnectionState::ReconnectingB_ConnectToGameServer;
    auto wrapper = f.Wrapper(Record({}), Record({}));
    wrapper->ReturnToContainer();
    // A second request during the wait joins the first instead of queuing another hand-back.
    wrapper->ReturnToContainer();
    f.Step(30);
    EXPECT_EQ(f.owner.returns, 0) << "waits for the link";
    f.owner.connection = EConnectionState::Connected;
    // Two frames are enough for the waiting hand-back to notice the link and run to its end, since
    // the owner unloads at once.
    f.Step(2);
    EXPECT_EQ(f.owner.returns, 1);
    EXPECT_EQ(f.owner.unloads, 1);
    EXPECT_EQ(f.owner.unloaded, 1);
    wrapper->ReturnToContainer();
    f.Step(2);
    EXPECT_EQ(f.owner.returns, 1) << "a later return is refused";
    EXPECT_EQ(f.host->hostReturns, 0);

    // Once the tournament is leaving it refuses the return, and nothing is unloaded twice.
    Fixture leaving;
    // Building this second fixture has reset the shared engine and removed the first one's scene,
    // so the first must not be stepped from here on.
    leaving.owner.leaving = true;
    auto refused = leaving.Wrapper(Record({}), Record({}));
    refused->ReturnToContainer();
    leaving.Step(2);
    EXPECT_EQ(leaving.owner.returns, 1);
    EXPECT_EQ(leaving.owner.unloads, 0);
}

}  // namespace TivSuperTournament
