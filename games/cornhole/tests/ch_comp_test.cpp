// Cornhole's components find their root on creation; one placed outside any says so in the log and keeps working.
// The root's end stops every tween still running. A pooled one knows the root through the pools that made it.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "framework/pools/pools_manager.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {
namespace {

// Builds small scenes by hand on the engine singleton, with no game launched, and checks how a
// component's place in the hierarchy decides which CHWorld it gets. Each test resets the engine
// before it creates a scene and again at its end, since scenes and tweens live in that shared
// singleton and would otherwise reach the next test. The cases cover plain components, pooled ones
// and tweens, each pairing an object under the root with one outside it.
TEST(CornholeComponents, OneOutsideTheRootLogsItsNameAndKeepsWorking) {
    tivra::Engine::Get().Reset();
    // Must stand before the components are added, because the message is expected from their
    // creation.
    tivra::LogCapture log;
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Loose");
    tivra::SceneObject* root = scene.CreateObject("CHWorld");
    root->AddComponent<CHWorld>();
    GameState* inside = root->CreateChild("Inside")->AddComponent<GameState>();
    GameState* stray = scene.CreateObject("Stray")->AddComponent<GameState>();
    EXPECT_TRUE(log.Contains("Stray _World is null"));
    EXPECT_FALSE(log.Contains("Inside _World is null"));
    EXPECT_NE(inside->WorldOrNull(), nullptr);
    EXPECT_EQ(stray->WorldOrNull(), nullptr);
    int heard = 0;
    // The stray's state must still store a value and notify: one Set(2) gives a value of 2 and one
    // call.
    stray->RoundIndex.Changed.Add([&](int) { ++heard; });
    stray->RoundIndex.Set(2);
    EXPECT_EQ(stray->RoundIndex.Get(), 2);
    EXPECT_EQ(heard, 1);
    tivra::Engine::Get().Reset();
}

// Counts Init calls, so a spawn that initialises twice shows up as 2.
struct Probe : CHCompPooled {
    int inits = 0;
    void Init() override { ++inits; }
};

TEST(CornholeComponents, APooledOneFindsTheRootThroughItsPoolsAndNoneOutsideIt) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Field");
    tivra::SceneObject* root = scene.CreateObject("CHWorld");
    auto* world = root->AddComponent<CHWorld>();
    auto* pools = root->AddComponent<TivProto::PoolsManager>();
    // This pool sits on an object of its own with no CHWorld above it, so the same prefab spawned
    // here has no root to find.
    auto* loose = scene.CreateObject("Pools")->AddComponent<TivProto::PoolsManager>();
    const TivProto::PrefabPtr probe = TivProto::MakePrefab("Probe", [](tivra::SceneObject* parent) {
        tivra::SceneObject* o = parent->CreateChild("Probe");
        o->AddComponent<Probe>();
        return o;
    });
    TivProto::PoolRef<Probe> inside = pools->Spawn<Probe>(probe);
    TivProto::PoolRef<Probe> outside = loose->Spawn<Probe>(probe);
    ASSERT_TRUE(inside && outside);
    EXPECT_EQ(inside->World(), world);
    EXPECT_EQ(outside->World(), nullptr);
    EXPECT_EQ(inside->inits, 1) << "created once, initialised once";
    // OnValidate runs Init again on the live instance, taking the count from 1 to 2.
    inside->OnValidate();
    EXPECT_EQ(inside->inits, 2);
    tivra::Engine::Get().Reset();
}

TEST(CornholeComponents, TheRootsEndStopsEveryTweenOfItsSceneAndNoOther) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Field");
    tivra::SceneObject* root = scene.CreateObject("CHWorld");
    root->AddComponent<CHWorld>();
    float a = 0, b = 0;
    // Length 10 far outlasts the 14 frames stepped here, so a tween that disappears was stopped,
    // not finished. The setters write to locals by reference, so none may run after the test
    // returns.
    tivra::TweenFromTo<float>(root, 0, 1, 10, [&a](float v) { a = v; });
    tivra::TweenFromTo<float>(scene.CreateObject("Elsewhere"), 0, 1, 10, [&b](float v) { b = v; });
    // A scene of another's, as the tournament's lobby is beside a round's game.
    tivra::Scene& lobby = tivra::Engine::Get().Scenes().CreateScene("Lobby");
    float c = 0;
    tivra::TweenFromTo<float>(lobby.CreateObject("Standings"), 0, 1, 10, [&c](float v) { c = v; });
    tivra::Engine::Get().StepFrames(2);
    ASSERT_EQ(tivra::Engine::Get().Tweens().Count(), 3u);
    tivra::Destroy(root);
    tivra::Engine::Get().StepFrames(2);
    // Of three tweens, the root's own and Elsewhere's are gone, though Elsewhere is not a child of
    // the root; the lobby's remains.
    EXPECT_EQ(tivra::Engine::Get().Tweens().Count(), 1u);
    const float held = b;
    const float lobbyBefore = c;
    tivra::Engine::Get().StepFrames(10);
    EXPECT_EQ(b, held) << "the tween outside the root was stopped too";
    EXPECT_GT(c, lobbyBefore) << "another scene's tween runs on";
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
