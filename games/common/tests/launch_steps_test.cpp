// The world's weak handles and the launch's once-only steps: an interface reference empties with the object behind
// it, a callback reaches its owner only while it lives, the end of play is handed over once however many ways lead
// to it, the start record is asked for once, and a turned screen gets its shape back.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/common/world/game_contract.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/common/world/legacy_launch.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/screen_turn.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeCommon {
namespace {

struct Shown {
    virtual ~Shown() = default;
    virtual int Shows() { return 0; }
};

struct Screens : tivra::Component, Shown {
    int Shows() override { return 7; }
    void Record(const tivra::Value&) { ++records; }
    int records = 0;
};

// What a game's scene root is: a `ProtoWorld` that hears the launch; a component that hears none is not one.
struct HearingWorld : TivProto::ProtoWorld, Tivra3PrimeAPI::ITivra3GameLifecycle {};
static_assert(GameSceneRoot<HearingWorld>);
static_assert(!GameSceneRoot<Screens>);
static_assert(!GameConfig<Screens>);

struct LaunchSteps : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Steps");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    tivra::Scene* scene = nullptr;
};

TEST_F(LaunchSteps, AnInterfaceReferenceEmptiesWithTheObjectBehindIt) {
    auto* screens = scene->CreateObject("Screens")->AddComponent<Screens>();
    const InterfaceRef<Shown> byObject = screens;
    Shown* asInterface = screens;
    const InterfaceRef<Shown> byInterface = asInterface;
    EXPECT_EQ(byObject->Shows(), 7);
    EXPECT_EQ(byInterface.TryGet(), asInterface);
    EXPECT_EQ(PresentationOrNone(byObject).Shows(), 7);

    tivra::Destroy(&screens->Owner());
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(byObject);
    EXPECT_EQ(byInterface.TryGet(), nullptr);
    EXPECT_THROW(byObject->Shows(), tivra::EmptyRefError);
    EXPECT_EQ(PresentationOrNone(byObject).Shows(), 0) << "a world without its screens presents nothing";

    Shown plain;
    EXPECT_FALSE(InterfaceRef<Shown>(&plain)) << "an implementer that is no scene object gives no reference";
}

TEST_F(LaunchSteps, ACallbackReachesItsOwnerOnlyWhileItLives) {
    auto* screens = scene->CreateObject("Screens")->AddComponent<Screens>();
    auto shows = WhileAlive(screens, [](Screens& s, int times) { return s.Shows() * times; });
    auto allowed = WhileAlive(screens, [](Screens& s) { return s.records == 0; }, true);
    auto record = WhileAlive(screens, [](Screens& s) { s.Record({}); });
    record();
    EXPECT_EQ(screens->records, 1);
    EXPECT_EQ(shows(2), 14);
    EXPECT_FALSE(allowed()) << "the owner's own answer while it lives";

    tivra::Destroy(&screens->Owner());
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    record();
    EXPECT_EQ(shows(2), 0) << "a value-initialised answer once the owner is gone";
    EXPECT_TRUE(allowed()) << "the given answer once the owner is gone";
}

TEST_F(LaunchSteps, TheEndIsHandedOverAndTheStartAskedForOnce) {
    EndHandOver end;
    int shown = 0;
    EXPECT_TRUE(end.Take(true, {}, [&shown] { ++shown; }));
    EXPECT_FALSE(end.Take(true, {}, [&shown] { ++shown; }));
    EXPECT_FALSE(end.Take(false, {}, [&shown] { ++shown; })) << "nor back to the host after the end screen";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(end.Taken());

    // Without an SDK nothing is asked, but the one request is spent all the same.
    ASSERT_EQ(Tivra3PrimeAPI::Tivra3Prime::Instance(), nullptr);
    auto* owner = scene->CreateObject("Root")->AddComponent<Screens>();
    StartRequest start;
    EXPECT_FALSE(start.Asked());
    EXPECT_TRUE(start.Ask(owner, &Screens::Record));
    EXPECT_FALSE(start.Ask(owner, &Screens::Record));
    EXPECT_TRUE(start.Asked());
    EXPECT_EQ(owner->records, 0);
}

// An SDK that keeps what the launch steps ask of it.
struct HostSdk : TivProto::Tivra3PrimeTest {
    std::vector<StartRecordCallback> asked;
    std::optional<int> finished;
    std::vector<SubScore> lines;
    bool aborted = false;
    int returned = 0;

    void StartGame(StartRecordCallback ready) override { asked.push_back(std::move(ready)); }
    void FinishGame(int32_t score, std::optional<std::vector<Stat>>, std::optional<std::vector<SubScore>> subs,
                    bool abort, std::optional<AchievementStats>) override {
        finished = score;
        lines = subs.value_or(std::vector<SubScore>{});
        aborted = abort;
    }
    void ReturnToContainer() override { ++returned; }
};

// The legacy runtime's life cycle on the shared steps: its start screen and its skip path ask for one start record
// between them, which reaches its asker only while it lives; the score and its lines go to the host as given; the
// submit goes back to the container.
TEST_F(LaunchSteps, TheLegacyLifeCycleTakesTheSharedSteps) {
    auto sdk = std::make_shared<HostSdk>();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    struct NoSdkAfter {
        ~NoSdkAfter() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } noSdkAfter;
    Tivra3PrimeLegacy::HostRoad road;
    UseSharedLaunchSteps(road);
    auto* start = scene->CreateObject("Start")->AddComponent<Screens>();
    int heard = 0;
    road.AskStartRecord(*start, [&heard](const tivra::Value&) { ++heard; });
    road.AskStartRecord(*start, [&heard](const tivra::Value&) { heard += 10; });
    ASSERT_EQ(sdk->asked.size(), 1u) << "a second way to the start asks nothing";
    sdk->asked[0](tivra::Value::MakeObject());
    EXPECT_EQ(heard, 1);

    road.Finish(42, {}, {{"Streak", "3 x 2", 6}}, true, std::nullopt);
    ASSERT_EQ(sdk->finished, 42);
    ASSERT_EQ(sdk->lines.size(), 1u);
    EXPECT_EQ(sdk->lines[0].description, "3 x 2");
    EXPECT_EQ(sdk->lines[0].value, 6);
    EXPECT_TRUE(sdk->aborted);
    road.ReturnToHost();
    EXPECT_EQ(sdk->returned, 1);

    Tivra3PrimeLegacy::HostRoad later;
    UseSharedLaunchSteps(later);
    auto* gone = scene->CreateObject("Gone")->AddComponent<Screens>();
    later.AskStartRecord(*gone, [&heard](const tivra::Value&) { ++heard; });
    tivra::Destroy(&gone->Owner());
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    ASSERT_EQ(sdk->asked.size(), 2u) << "each launch's road asks once of its own";
    sdk->asked[1](tivra::Value::MakeObject());
    EXPECT_EQ(heard, 1) << "a record that comes after its asker has gone reaches nobody";
}

TEST_F(LaunchSteps, TheScreenTurnsToTheLayoutAndGetsItsShapeBackWithTheGame) {
    struct Shape {
        ~Shape() { tivra::Display::SetSize(540, 1170); }
    } restore;
    const auto size = [] { return std::pair(tivra::Display::Width(), tivra::Display::Height()); };

    tivra::Display::SetSize(540, 1170);
    ScreenTurn turn;
    turn.GiveBack();
    EXPECT_EQ(size(), std::pair(540, 1170)) << "a game that never turned leaves the shape alone";
    turn.TurnTo(true);
    EXPECT_EQ(size(), std::pair(1170, 540));
    turn.TurnTo(false);
    turn.TurnTo(true);
    turn.GiveBack();
    EXPECT_EQ(size(), std::pair(540, 1170)) << "the shape before the first turn, not the last";

    // Without an SDK the stored layout is portrait; it is read when the half second is up, and not at all once the
    // owner has gone.
    tivra::Display::SetSize(1170, 540);
    auto* owner = scene->CreateObject("World")->AddComponent<Screens>();
    ScreenTurn soon;
    soon.TurnSoon(owner, "LandscapeMode");
    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    EXPECT_EQ(size(), std::pair(1170, 540)) << "not before half a second";
    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    EXPECT_EQ(size(), std::pair(540, 1170));
    soon.GiveBack();
    EXPECT_EQ(size(), std::pair(1170, 540));

    ScreenTurn gone;
    gone.TurnSoon(owner, "LandscapeMode");
    tivra::Destroy(&owner->Owner());
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(size(), std::pair(1170, 540));
}

}  // namespace
}  // namespace Tivra3PrimeCommon
