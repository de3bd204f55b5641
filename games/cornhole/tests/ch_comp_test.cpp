// Cornhole's components find their root on creation; one placed outside any says so in the log and keeps working.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {
namespace {

TEST(CornholeComponents, OneOutsideTheRootLogsItsNameAndKeepsWorking) {
    tivra::Engine::Get().Reset();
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
    stray->RoundIndex.Changed.Add([&](int) { ++heard; });
    stray->RoundIndex.Set(2);
    EXPECT_EQ(stray->RoundIndex.Get(), 2);
    EXPECT_EQ(heard, 1);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
