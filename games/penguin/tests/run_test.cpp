// The run itself, ticked frame by frame on the shared clock in a scene that holds only its hazard bodies: a car or a
// plough meeting a waiting penguin in the frame its reach does, an orca's blow hole lifting a penguin and setting
// it down, babies on the line (one that a vehicle takes leaves it, the other closes up and keeps following, and the
// run goes on), and the spectator's choice among the rivals still alive.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/value.h"
#include "engine/gfx/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/rules/level.h"
#include "games/penguin/rules/levels.h"
#include "games/penguin/world/camera_controller.h"
#include "games/penguin/world/dash_game_logic.h"
#include "games/penguin/world/game_logic.h"
#include "games/penguin/world/hazard_triggers.h"
#include "games/penguin/world/infinite_dash_game_logic.h"
#include "games/penguin/world/infinite_game_logic.h"
#include "games/penguin/world/last_man_standing_game_logic.h"

namespace Tivra3PrimeGlaciby {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kRing = GameConstants::FullWidth;

struct PenguinRun : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }
    // The physics that finds what meets the characters, in a scene of its own.
    // An earlier run's bodies go with its scene.
    static HazardTriggers* Hazards() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hazards");
        return scene.CreateObject("Hazards")->AddComponent<HazardTriggers>();
    }

    // A run of the glacier with two babies on the line, standing on row 3, after the safe starting rows.
    struct Run {
        std::unique_ptr<GameDataLocker> config;
        std::unique_ptr<GameLogic> logic;
        float now = 0;

        void Tick(int frames) {
            for (int i = 0; i < frames; ++i) {
                now += kDt;
                logic->Tick(kDt, now);
            }
        }
        void Hop() {
            logic->HandleCharacterMovementInput({0, 1}, false);
            Tick(10);
        }
    };
    static Run Fresh(uint32_t seed, RunEvents events = {}) {
        Run run;
        run.config = std::make_unique<GameDataLocker>(tivra::ParseJson(R"({"GM": 0})"));
        run.config->SetDefaults(tivra::ParseJson(R"({"PGI": 0, "ESR": 0})"), ShippedTuning());
        run.logic = GameLogic::Create(*run.config, ShippedTuning(), seed, std::move(events));
        run.logic->SetHazardSensor(Hazards());
        run.logic->Initialize(6);
        return run;
    }
    static Run Start(uint32_t seed) {
        Run run = Fresh(seed);
        run.logic->StartGame(0);
        run.logic->DoAction(ECharacterAction::AddFollower);
        run.logic->DoAction(ECharacterAction::AddFollower);
        for (int k = 0; k < 3; ++k) {
            run.Hop();
        }
        return run;
    }
};

// The first seed whose row 4, the first drawn at random, is a road with two rows of open snow after it.
std::optional<uint32_t> SeedWithARoadAtRowFour() {
    for (uint32_t seed = 1; seed < 400; ++seed) {
        const PenguinRun::Run run = PenguinRun::Fresh(seed);
        const PlaygroundController& ground = run.logic->Ground();
        const RowLayout* road = ground.Row(4);
        auto open = [&ground](int row) {
            const RowLayout* r = ground.Row(row);
            return r && r->kind == RowKind::Land && r->GetTileType(6) == ETileType::Normal;
        };
        if (road && road->kind == RowKind::Road && open(5) && open(6)) {
            return seed;
        }
    }
    return std::nullopt;
}

// What meets the babies of the line, and nothing the penguin.
class BabyContact : public tivra::Component, public HazardSensor {
public:
    HazardContacts contacts;
    void Sense(const GameLogic&, float) override {}
    HazardContacts Of(int character) const override {
        return character == GameLogic::kLocalCharacter ? HazardContacts{} : contacts;
    }
};

// A car, a train or the water's edge takes the babies it meets; a snow plough pushes only the penguin, and passes
// the babies by.
TEST_F(PenguinRun, APloughPassesTheBabiesACarATrainOrTheEdgeWouldTake) {
    struct Case {
        const char* what;
        HazardContacts contacts;
        int left;
    };
    for (const Case& c : {Case{"plough", {.plough = true}, 2}, Case{"car", {.car = true}, 0},
                          Case{"train", {.train = true}, 0}, Case{"edge", {.edge = true}, 0}}) {
        SCOPED_TRACE(c.what);
        // What the round hears of the penguin.
        auto sent = std::make_shared<std::vector<ECharacterAction>>();
        RunEvents events;
        events.localAction = [sent](ECharacterAction action, tivra::Vec3, Vector2Int, Vector2Int) {
            sent->push_back(action);
        };
        Run run = Fresh(1, std::move(events));
        run.logic->StartGame(0);
        run.logic->DoAction(ECharacterAction::AddFollower);
        run.logic->DoAction(ECharacterAction::AddFollower);
        ASSERT_EQ(run.logic->FollowerCount(), 2);
        auto* sensor =
            tivra::Engine::Get().Scenes().CreateScene("Sensor").CreateObject("Sensor")->AddComponent<BabyContact>();
        sensor->contacts = c.contacts;
        run.logic->SetHazardSensor(sensor);
        run.Tick(2);
        EXPECT_EQ(run.logic->FollowerCount(), c.left);
        EXPECT_FALSE(run.logic->Local().IsDead());
        // Each baby lost is told to the round, as each one taken on was, so that the rivals' lines match.
        EXPECT_EQ(std::count(sent->begin(), sent->end(), ECharacterAction::AddFollower), 2);
        EXPECT_EQ(std::count(sent->begin(), sent->end(), ECharacterAction::RemoveFollower), 2 - c.left);
    }
}

// The player's penguin refuses what its state forbids and tells the round nothing of a refusal: a hop off the
// glacier (it still turns to face it), a second fall, a set-down after a fall, a fall after the cash-out. A late
// hop catches up but lasts half a hop at least, and the babies fall after their leader half a second apart.
TEST_F(PenguinRun, TheLocalPenguinRefusesWhatItsStateForbidsAndSendsNothingForIt) {
    auto sent = std::make_shared<std::vector<ECharacterAction>>();
    RunEvents events;
    events.localAction = [sent](ECharacterAction action, tivra::Vec3, Vector2Int, Vector2Int) {
        sent->push_back(action);
    };
    Run run = Fresh(1, std::move(events));
    run.logic->StartGame(0);
    LocalPlayerCharacterController& penguin = run.logic->Local();
    ASSERT_EQ(penguin.CurrentGridPosition(), (Vector2Int{6, 0}));
    const ActionResult off = penguin.DoAction(ECharacterAction::MoveBackward);
    EXPECT_FALSE(off.Success);
    EXPECT_EQ(off.TargetTile, (Vector2Int{6, -1}));
    EXPECT_FLOAT_EQ(penguin.Yaw(), 180) << "it turns to face the hop it cannot take";
    EXPECT_TRUE(sent->empty());

    const ActionResult late = penguin.DoAction(ECharacterAction::MoveForward, {.fastForwardTime = 1});
    ASSERT_TRUE(late.Success);
    EXPECT_FLOAT_EQ(penguin.MovementDuration(), ShippedTuning().CharacterMovementDuration * 0.5f);
    run.Tick(10);
    ASSERT_EQ(penguin.CurrentGridPosition(), (Vector2Int{6, 1}));
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(penguin.DoAction(ECharacterAction::AddFollower).Success);
    }
    sent->clear();
    ASSERT_TRUE(penguin.DoAction(ECharacterAction::DeathByCarCollision).Success);
    EXPECT_FALSE(penguin.DoAction(ECharacterAction::DeathByDrown).Success);
    EXPECT_FALSE(penguin.DoAction(ECharacterAction::BlowHoleEnd).Success);
    EXPECT_EQ(*sent, std::vector<ECharacterAction>{ECharacterAction::DeathByCarCollision});
    ASSERT_EQ(penguin.Leaving().size(), 3u);
    const auto fallen = [&penguin] {
        return std::count_if(penguin.Leaving().begin(), penguin.Leaving().end(),
                             [](const FollowerController& f) { return f.DeathShown(); });
    };
    // 0.45 s, 0.55 s, 1.05 s and 1.55 s after the fall.
    for (const auto& [frames, shown] : {std::pair{27, 0}, std::pair{6, 1}, std::pair{30, 2}, std::pair{30, 3}}) {
        run.Tick(frames);
        EXPECT_EQ(fallen(), shown) << run.now;
    }

    Run cashed = Fresh(1);
    cashed.logic->StartGame(0);
    ASSERT_TRUE(cashed.logic->Local().DoAction(ECharacterAction::ExtractionComplete).Success);
    EXPECT_FALSE(cashed.logic->Local().DoAction(ECharacterAction::DeathByCarCollision).Success);
    EXPECT_FALSE(cashed.logic->Local().IsDead());
}

TEST_F(PenguinRun, ABabyAVehicleTakesLeavesTheLineAndTheOtherClosesUp) {
    const std::optional<uint32_t> seed = SeedWithARoadAtRowFour();
    ASSERT_TRUE(seed);
    // Waits on the snow before the road for longer each time, then crosses it in two quick hops, until a vehicle
    // misses the leader and meets a baby a beat behind it.
    for (int wait = 0; wait < 600; wait += 2) {
        Run run = Start(*seed);
        ASSERT_EQ(run.logic->Local().CurrentGridPosition().y, 3);
        ASSERT_EQ(run.logic->FollowerCount(), 2);
        run.Tick(wait);
        run.Hop();
        if (run.logic->Local().IsDead() || run.logic->Local().CurrentGridPosition().y != 4) {
            continue;
        }
        run.Hop();
        int hitAt = -1;
        for (int f = 0; f < 60 && hitAt < 0 && !run.logic->Local().IsDead(); ++f) {
            run.Tick(1);
            if (run.logic->FollowerCount() < 2) {
                hitAt = f;
            }
        }
        if (run.logic->Local().IsDead() || hitAt < 0 || run.logic->FollowerCount() != 1) {
            continue;
        }
        const GameLogic& game = *run.logic;
        EXPECT_EQ(game.Local().CurrentGridPosition().y, 5);
        EXPECT_FALSE(game.GameOverStarted()) << "a baby's loss does not end the run";
        ASSERT_EQ(game.Local().Leaving().size(), 1u);
        EXPECT_TRUE(game.Local().Leaving()[0].IsDead());
        // The one left closes up into the first slot and still takes its leader's next hop.
        EXPECT_EQ(game.Local().Followers()[0].PositionIndex(), 0);
        run.Hop();
        run.Tick(30);
        EXPECT_EQ(game.Local().Followers()[0].CurrentGridPosition().y, 6);
        // The lost baby stays on the road for 2.5 s from its hit, then goes.
        run.Tick(105);
        EXPECT_EQ(game.Local().Leaving().size(), 1u);
        run.Tick(8);
        EXPECT_TRUE(game.Local().Leaving().empty());
        EXPECT_EQ(game.FollowerCount(), 1);
        // A baby taken on after that starts clean in the lost one's slot: no hops of the lost one's queue, alive,
        // and not inside the car that took the other.
        run.logic->DoAction(ECharacterAction::AddFollower);
        ASSERT_EQ(game.FollowerCount(), 2);
        const FollowerController& fresh = game.Local().Followers()[1];
        EXPECT_EQ(fresh.PositionIndex(), 1);
        EXPECT_EQ(fresh.CurrentGridPosition(), game.Local().CurrentGridPosition());
        EXPECT_TRUE(fresh.PendingMovements().empty());
        EXPECT_FALSE(fresh.IsMoving() || fresh.IsDead() || fresh.IsRescued() || fresh.IsExtracted());
        EXPECT_LT(fresh.RemoveIn(), 0);
        run.Tick(30);
        EXPECT_EQ(game.FollowerCount(), 2);
        EXPECT_TRUE(game.Local().Leaving().empty());
        return;
    }
    FAIL() << "no wait on seed " << *seed << " lets a vehicle take a baby and spare its leader";
}

// A penguin waiting on the road is met in the very frame a vehicle's reach, 0.45 beyond its end cells, touches the
// penguin's 0.3 either side: a car runs it over, a plough pushes it back a row.
TEST_F(PenguinRun, AVehicleMeetsAWaitingPenguinInTheFrameItsReachDoes) {
    const std::optional<uint32_t> seed = SeedWithARoadAtRowFour();
    ASSERT_TRUE(seed);
    for (int wait = 0; wait < 600; wait += 5) {
        Run run = Start(*seed);
        run.Tick(wait);
        run.Hop();
        const GameLogic& game = *run.logic;
        if (game.Local().IsDead() || game.Local().CurrentGridPosition().y != 4 || game.Local().PushPending()) {
            continue;
        }
        const RowLayout& road = *game.Ground().Row(4);
        const float px = game.Local().Position().x;
        for (int f = 0; f < 600; ++f) {
            const float next = run.now + kDt;
            const Vehicle* first = nullptr;
            for (const Vehicle& v : road.vehicles) {
                const float x = road.VehicleX(v, next);
                if (px + 0.3f > x - 0.45f && px - 0.3f < x + float(v.size - 1) + 0.45f) {
                    first = &v;
                    break;
                }
            }
            run.Tick(1);
            const bool met = game.Local().IsDead() || game.Local().PushPending() || game.Local().Pushing();
            ASSERT_EQ(met, first != nullptr) << "frame " << f << " after landing";
            if (first) {
                EXPECT_EQ(first->size == 5, !game.Local().IsDead()) << "a plough pushes, anything else runs over";
                return;
            }
        }
    }
    FAIL() << "the penguin never stood on the road of seed " << *seed;
}

// The gap between the penguin's side and the reach of the nearest vehicle coming at it along the road, at `time`.
float OncomingGap(const RowLayout& road, float px, float time, const Vehicle** which = nullptr) {
    float best = 1e9f;
    for (const Vehicle& v : road.vehicles) {
        const float x = road.VehicleX(v, time);
        const float gap =
            road._currentObstacleSpeed > 0 ? (px - 0.3f) - (x + float(v.size - 1) + 0.45f) : (x - 0.45f) - (px + 0.3f);
        if (gap >= 0 && gap < best) {
            best = gap;
            if (which) {
                *which = &v;
            }
        }
    }
    return best;
}

// A penguin standing in the way of a vehicle, a cell or so ahead of its front, that hops forward off the road has
// dodged it: the hop plays the near-miss sound, and a car honked once as its front met the penguin. The same hop
// with the nearest vehicle far off is a plain hop.
TEST_F(PenguinRun, AHopOutOfAVehiclesWayJustAheadOfItsFrontIsANearMiss) {
    const std::optional<uint32_t> seed = SeedWithARoadAtRowFour();
    ASSERT_TRUE(seed);
    constexpr const char* kDodge = "SoundPlayerCharacterDodgeObstacle";
    bool dodged = false, plain = false;
    for (int wait = 0; wait < 600 && !(dodged && plain); wait += 3) {
        std::vector<std::string> sounds;
        Run run = Fresh(*seed, {.sound = [&](const std::string& key, float) { sounds.push_back(key); }});
        run.logic->StartGame(0);
        for (int k = 0; k < 3; ++k) {
            run.Hop();
        }
        run.Tick(wait);
        run.Hop();
        const GameLogic& game = *run.logic;
        if (game.Local().IsDead() || game.Local().CurrentGridPosition().y != 4 || game.Local().PushPending() ||
            game.Local().Pushing()) {
            continue;
        }
        const RowLayout& road = *game.Ground().Row(4);
        const float px = game.Local().Position().x;
        // Far off: hop at once. Else the nearest vehicle's front has yet to meet the penguin.
        const float landed = OncomingGap(road, px, run.now);
        const bool far = landed > 4;
        if ((far && plain) || (!far && landed < 1.6f)) {
            continue;
        }
        sounds.clear();
        const Vehicle* coming = nullptr;
        if (!far) {
            // Wait for the nearest vehicle to come within a cell of the penguin, unless it meets it first.
            for (int f = 0; f < 600 && !game.Local().IsDead() && OncomingGap(road, px, run.now, &coming) > 1.0f; ++f) {
                run.Tick(1);
            }
            if (dodged || game.Local().IsDead() || OncomingGap(road, px, run.now, &coming) < 0.5f) {
                continue;
            }
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("SoundCarHonk")), coming->size == 5 ? 0 : 1)
                << "a car honks once as its front meets the penguin; a plough does not";
        }
        run.logic->HandleCharacterMovementInput({0, 1}, false);
        run.Tick(12);
        ASSERT_FALSE(game.Local().IsDead());
        ASSERT_EQ(game.Local().CurrentGridPosition().y, 5);
        const bool near = std::count(sounds.begin(), sounds.end(), std::string(kDodge)) == 1;
        EXPECT_EQ(near, !far) << "wait " << wait;
        (far ? plain : dodged) = true;
    }
    EXPECT_TRUE(dodged) << "no wait let the penguin dodge a vehicle";
    EXPECT_TRUE(plain) << "no wait found the road clear";
}

// A train rumbles once a pass, as it first comes within 11 of the penguin: standing at the start with one rails row
// a few rows ahead (and none other in hearing), each pass of its train is heard once, while the train runs.
TEST_F(PenguinRun, EachPassOfATrainInHearingRumblesOnce) {
    std::optional<uint32_t> found;
    int railsRow = -1;
    for (uint32_t seed = 1; seed < 400 && !found; ++seed) {
        const Run probe = Fresh(seed);
        std::vector<int> rails;
        for (int r = 0; r <= 11; ++r) {
            if (const RowLayout* row = probe.logic->Ground().Row(r); row && row->kind == RowKind::Rails) {
                rails.push_back(r);
            }
        }
        if (rails.size() == 1 && rails[0] <= 7) {
            found = seed;
            railsRow = rails[0];
        }
    }
    ASSERT_TRUE(found);
    std::vector<float> heard;
    Run run;
    run = Fresh(*found, {.sound = [&](const std::string& key, float) {
        if (key == "SoundTrainMotion") {
            heard.push_back(run.now);
        }
    }});
    const RowLayout& rails = *run.logic->Ground().Row(railsRow);
    int passes = 0;
    bool wasActive = false;
    for (int f = 0; f < 60 * 40; ++f) {
        const size_t before = heard.size();
        run.Tick(1);
        const bool active = rails.TrainActive(run.now);
        passes += active && !wasActive;
        wasActive = active;
        if (heard.size() > before) {
            EXPECT_TRUE(active) << "heard at " << run.now << " with no train running";
        }
    }
    EXPECT_GE(passes, 2);
    EXPECT_EQ(int(heard.size()), passes) << "seed " << *found << ", rails at row " << railsRow;
}

// An orca's blow hole switches on round a penguin already standing on it and lifts it in that frame; when the
// blow ends the penguin is set down a quarter second later.
TEST_F(PenguinRun, ABlowHoleLiftsThePenguinOnItAndSetsItDownAfterTheBlow) {
    // A seed whose row 4 is moving water with an orca that passes the penguin's column in its idle time.
    constexpr uint32_t kSeed = 135;
    {
        const Run probe = Fresh(kSeed);
        const RowLayout* water = probe.logic->Ground().Row(4);
        ASSERT_TRUE(water && water->kind == RowKind::MovingWater &&
                    std::any_of(water->floatingTiles.begin(), water->floatingTiles.end(),
                                [](const FloatingTile& t) { return t.orca; }));
    }
    {
        const uint32_t seed = kSeed;
        for (int wait = 0; wait < 600; wait += 3) {
            Run run = Start(seed);
            run.Tick(wait);
            run.Hop();
            const GameLogic& game = *run.logic;
            const RowLayout& row = *game.Ground().Row(4);
            const int ring = ((game.Local().CurrentGridPosition().x % kRing) + kRing) % kRing;
            const FloatingTile* tile = row.FloatingTileAt(ring);
            if (game.Local().IsDead() || game.Local().CurrentGridPosition().y != 4 || !tile || !tile->orca ||
                ring != (row._currentWaterSpeed < 0 ? tile->firstCell : tile->firstCell + 2) ||
                row.OrcaBlowing(*tile, run.now)) {
                continue;
            }
            // Standing on the hole: lifted in the first frame of the blow, unless carried off first.
            bool lifted = false;
            for (int f = 0; f < 400 && !game.Local().IsDead() && !lifted; ++f) {
                const bool blows = row.OrcaBlowing(*tile, run.now + kDt);
                run.Tick(1);
                lifted = game.Local().IsSuspendedOnAir();
                ASSERT_EQ(lifted, blows && !game.Local().IsDead()) << "frame " << f;
            }
            if (!lifted) {
                continue;
            }
            int blowFrames = 0;
            while (row.OrcaBlowing(*tile, run.now + kDt)) {
                run.Tick(1);
                ++blowFrames;
                ASSERT_TRUE(game.Local().IsSuspendedOnAir());
            }
            EXPECT_NEAR(blowFrames, 1.5f * 60, 2) << "the blow lasts its length";
            run.Tick(int(0.25f * 60));
            EXPECT_TRUE(game.Local().IsSuspendedOnAir() || game.Local().IsDead());
            run.Tick(2);
            EXPECT_TRUE(!game.Local().IsSuspendedOnAir() || game.Local().IsDead()) << "set down 0.25 s after the blow";
            return;
        }
    }
    FAIL() << "no wait puts the orca's blow hole under the penguin";
}

TEST_F(PenguinRun, TheModeNumberMakesItsOwnModeObject) {
    // Each mode scores and ends its own way: the object "GM" makes decides which.
    using Check = bool (*)(const GameLogic*);
    const std::pair<const char*, Check> cases[] = {
        {R"({"GM": 0})", [](const GameLogic* g) { return dynamic_cast<const InfiniteGameLogic*>(g) != nullptr; }},
        {R"({"GM": 1})", [](const GameLogic* g) { return dynamic_cast<const DashGameLogic*>(g) != nullptr; }},
        {R"({"GM": 2})",
         [](const GameLogic* g) { return dynamic_cast<const LastManStandingGameLogic*>(g) != nullptr; }},
        {R"({"GM": 3})", [](const GameLogic* g) { return dynamic_cast<const InfiniteDashGameLogic*>(g) != nullptr; }},
        {R"({"GM": 4})", [](const GameLogic* g) { return dynamic_cast<const InfiniteGameLogic*>(g) != nullptr; }},
        {R"({"GM": -1})", [](const GameLogic* g) { return dynamic_cast<const InfiniteGameLogic*>(g) != nullptr; }},
    };
    for (const auto& [join, isIt] : cases) {
        GameDataLocker config(tivra::ParseJson(join));
        config.SetDefaults(tivra::ParseJson(R"({"PGI": 0})"), ShippedTuning());
        const auto game = GameLogic::Create(config, ShippedTuning(), 3, RunEvents{});
        EXPECT_TRUE(isIt(game.get())) << join;
    }
}

TEST_F(PenguinRun, TheSpectatorStepsOverFallenRivalsBothWays) {
    auto config = std::make_unique<GameDataLocker>(tivra::ParseJson(R"({"GM": 2})"));
    config->SetDefaults(tivra::ParseJson(R"({"PGI": 1})"), ShippedTuning());
    auto owned = GameLogic::Create(*config, ShippedTuning(), 9, RunEvents{});
    GameLogic& game = *owned;
    game.Initialize(6);
    game.StartGame(0);
    for (int id = 1; id <= 4; ++id) {
        game.AddRemote(id, "rival", id);
    }
    // Rivals 2 and 4 (indices 1 and 3) fall; rival 3 (index 2) is the one furthest ahead.
    game.AddRemoteAction(2, {1, 0.1f, int(ECharacterAction::DeathByCarCollision), {2, 0, 0}, {2, 0}, {}});
    game.AddRemoteAction(4, {1, 0.1f, int(ECharacterAction::DeathByCarCollision), {4, 0, 0}, {4, 0}, {}});
    game.AddRemoteAction(3, {1, 0.1f, int(ECharacterAction::MoveForward), {3, 0, 0}, {3, 0}, {3, 1}});
    float now = 0;
    for (int f = 0; f < 30; ++f) {
        now += kDt;
        game.Tick(kDt, now);
    }
    ASSERT_TRUE(game.Remotes()[1]->IsDead());
    ASSERT_TRUE(game.Remotes()[3]->IsDead());
    game.SetSpectating();
    EXPECT_EQ(game.SpectatedRemote(), 2);
    const int nexts[] = {0, 2, 0};
    for (int expected : nexts) {
        game.SpectatorNext();
        EXPECT_EQ(game.SpectatedRemote(), expected);
    }
    game.SpectatorPrev();
    EXPECT_EQ(game.SpectatedRemote(), 2);
    game.SpectatorPrev();
    EXPECT_EQ(game.SpectatedRemote(), 0);
}

// Each death sounds its own way: a freeze creaks after its death sound, a feather burst makes none of its own.
// Every death buzzes the phone for a failure, the feather burst too; a hop buzzes it the least, a slide softly, and
// a blow hole's lift warns.
TEST_F(PenguinRun, EachDeathPlaysItsOwnSoundsAndEachMoveItsOwnBuzz) {
    using Buzz = Tivra3PrimeAPI::Tivra3VibrationType;
    const struct {
        ECharacterAction death;
        std::vector<std::string> sounds;
        std::vector<Buzz> buzzes;
    } cases[] = {
        {ECharacterAction::DeathByDrown, {"SoundPlayerCharacterDeathDrown"}, {Buzz::Failure}},
        {ECharacterAction::DeathByTrainCollision, {"SoundPlayerCharacterDeathRunOver"}, {Buzz::Failure}},
        {ECharacterAction::DeathByTimeout,
         {"SoundPlayerCharacterDeathFreeze", "SoundPlayerCharacterFreeze"},
         {Buzz::Failure}},
        {ECharacterAction::DeathByChasm, {"SoundPlayerCharacterDeathChasm"}, {Buzz::Failure}},
        {ECharacterAction::DeathByPoof, {}, {Buzz::Failure}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        std::vector<Buzz> felt;
        RunEvents events;
        events.sound = [&heard](const std::string& sound, float) {
            if (sound.find("Death") != std::string::npos || sound == "SoundPlayerCharacterFreeze") {
                heard.push_back(sound);
            }
        };
        events.vibrate = [&felt](Buzz kind) { felt.push_back(kind); };
        GameDataLocker config(tivra::ParseJson(R"({"GM": 0})"));
        config.SetDefaults(tivra::ParseJson(R"({"PGI": 1, "ESR": 0})"), ShippedTuning());
        auto owned = GameLogic::Create(config, ShippedTuning(), 5, std::move(events));
        GameLogic& logic = *owned;
        logic.Initialize(6);
        logic.StartGame(0);
        logic.HandleCharacterMovementInput({0, 1}, false);
        logic.Tick(kDt, kDt);
        ASSERT_EQ(felt, std::vector<Buzz>{Buzz::Tiny}) << "a hop";
        for (int i = 0; i < 30; ++i) {
            logic.Tick(kDt, kDt * float(i + 2));
        }
        logic.HandleCharacterMovementInput({0, 1}, true);
        logic.Tick(kDt, kDt * 32);
        ASSERT_EQ(felt.back(), Buzz::Soft) << "a slide";
        felt.clear();
        EXPECT_TRUE(logic.DoAction(ECharacterAction::BlowHoleStart));
        EXPECT_EQ(felt, std::vector<Buzz>{Buzz::Warning});
        felt.clear();
        EXPECT_TRUE(logic.DoAction(c.death));
        EXPECT_EQ(heard, c.sounds) << int(c.death);
        EXPECT_EQ(felt, c.buzzes) << int(c.death);
    }
}

// The input log hears the running score where the penguin falls: a car caught it late in a hop to row 3, so it
// holds 3, not the 2 of its last landing.
TEST_F(PenguinRun, AFallMidHopReportsTheScoreWhereThePenguinFell) {
    std::vector<int> reported;
    RunEvents events;
    events.telemetryScore = [&reported](const std::string& key, int value) {
        if (key == "score") {
            reported.push_back(value);
        }
    };
    Run run = Fresh(1, std::move(events));
    run.logic->StartGame(0);
    run.Hop();
    run.Hop();
    ASSERT_EQ(run.logic->Local().CurrentGridPosition().y, 2);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 2);
    run.logic->HandleCharacterMovementInput({0, 1}, false);
    run.Tick(6);
    ASSERT_TRUE(run.logic->Local().IsMoving());
    reported.clear();
    ASSERT_TRUE(run.logic->DoAction(ECharacterAction::DeathByCarCollision));
    EXPECT_EQ(reported, std::vector<int>{3});
}

// The follow camera on a run: a screen narrower than 9:16 widens the view to keep the twelve columns, a landscape
// one narrows it; the camera stands on its target at once, slides back onto the penguin as the blizzard's time runs
// out, hides the moving obstacles while asked, frames the end round where the penguin lies, and once the run is over
// stays still unless it watches a rival.
TEST_F(PenguinRun, TheFollowCameraFramesTheRunAndStopsAtItsEndUnlessItWatchesARival) {
    const struct {
        float aspect, multiplier;
    } shapes[] = {{0.5625f, 1}, {0.45f, 1.25f}, {0.75f, 1}, {16.0f / 9, 0.5625f}};
    for (const auto& shape : shapes) {
        EXPECT_FLOAT_EQ(CameraController::GetAspectBasedMultiplier(shape.aspect), shape.multiplier) << shape.aspect;
    }

    Run run = Fresh(5);
    tivra::SceneObject* o = tivra::Engine::Get().Scenes().CreateScene("View").CreateObject("Camera");
    auto* camera = o->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Orthographic;
    camera->orthographicSize = CameraController::kOrthographicSize;
    auto* follow = o->AddComponent<CameraController>();
    struct Marker : ICameraTarget {
        tivra::Vec3 at{0};
        tivra::Vec3 GetDeathTargetPosition() const override { return at; }
        tivra::Vec3 GetCameraTargetPosition() const override { return at; }
    } marker, rival;
    follow->Attach(*run.logic);
    follow->SetTarget(&run.logic->Local());
    follow->UpdateCamera(kDt);
    const tivra::Vec3 placed = follow->TargetPosition();
    EXPECT_EQ(o->Position(), placed) << "on its target at once";

    follow->SetMovingObstaclesVisibility(false);
    EXPECT_EQ(camera->cullingMask & GameConstants::MovingObstaclesLayerMask, 0u);
    follow->SetMovingObstaclesVisibility(true);
    EXPECT_NE(camera->cullingMask & GameConstants::MovingObstaclesLayerMask, 0u);

    // Standing still after the start, the blizzard's time runs out and the view slides back onto the penguin.
    run.logic->StartGame(0);
    run.Tick(60 * 5);
    EXPECT_LT(follow->BlizzardOffset().z, follow->_offset.z);
    EXPECT_GT(follow->BlizzardOffset().z, follow->_endOffset.z) << "on its way to the end offset, not there";
    EXPECT_LT(follow->TargetPosition().z, placed.z);

    // The end framed round where the penguin lies, closer in.
    marker.at = {3, 0, 7};
    follow->SetTarget(&marker);
    follow->SetEndOffsetIndex(CameraController::Drown);
    for (int f = 0; f < 600; ++f) {
        follow->UpdateCamera(kDt);
    }
    const tivra::Vec3 framed = marker.at + follow->_offset + follow->_endOffsets[CameraController::Drown];
    EXPECT_NEAR(o->Position().x, framed.x, 1e-3f);
    EXPECT_NEAR(o->Position().z, framed.z, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize,
                CameraController::kOrthographicSize * 0.72f * follow->GetAspectBasedMultiplier(), 1e-3f);

    // Once the run is over the view stays where it was, whatever its target does.
    follow->SetEndOffsetIndex(-1);
    for (int f = 0; f < 60 * 60 && !run.logic->GameEnded(); ++f) {
        run.Tick(1);
    }
    ASSERT_TRUE(run.logic->GameEnded());
    const tivra::Vec3 still = o->Position();
    marker.at = {6, 0, 20};
    follow->UpdateCamera(kDt);
    EXPECT_EQ(o->Position(), still);

    // Watching a rival, it follows on after the end.
    rival.at = {8, 0, 30};
    follow->SetSpectatorTarget(&rival);
    EXPECT_EQ(follow->EndOffsetIndex(), -1);
    for (int f = 0; f < 600; ++f) {
        follow->UpdateCamera(kDt);
    }
    EXPECT_NEAR(o->Position().z, follow->TargetPosition().z, 1e-3f);
    EXPECT_NEAR(o->Position().z, rival.at.z + follow->_offset.z, 1.0f);

    // A screen turned to a narrower shape takes its view's size at once.
    const tivra::Vec2 screen = camera->TargetSize();
    ASSERT_GT(screen.x, 0);
    camera->viewport.width = 0.3f * screen.y / screen.x;
    ASSERT_GT(follow->GetAspectBasedMultiplier(), 1.5f);
    follow->UpdateCamera(kDt);
    EXPECT_NEAR(camera->orthographicSize, CameraController::kOrthographicSize * follow->GetAspectBasedMultiplier(),
                1e-3f);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
