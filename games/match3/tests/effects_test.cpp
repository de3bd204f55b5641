// The board's effects come from the scene's pool and go back to it after their time: a second burst reuses the
// objects of the first.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/world/board_actions.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

TEST(Match3Effects, BurstsComeFromThePoolAndGoBack) {
    tivra::LogCapture log;
    {
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(10);
        GameProtoWorld* world = GameProtoWorld::Find();
        BoardEffects& fx = *world->VFXManager.TryGet();
        ASSERT_TRUE(fx.pools);
        auto effectObjects = [&fx] {
            int n = 0;
            std::function<void(tivra::SceneObject&)> count = [&](tivra::SceneObject& o) {
                for (size_t i = 0; i < o.ChildCount(); ++i) {
                    tivra::SceneObject& c = *o.Child(i);
                    n += c.GetComponent<BoardEffect>() ? 1 : 0;
                    count(c);
                }
            };
            count(fx.pools->Owner());
            count(fx.Owner());
            return n;
        };
        for (int burst = 0; burst < 2; ++burst) {
            fx.SpawnBasicExplosion({1, 1}, 1);
            fx.SpawnBlackHole({2, 2});
            fx.SpawnLightningRow(3, tivra::Color::White(), 0.5f);
            EXPECT_EQ(fx.Live(), 3);
            player.Step(40);  // the bolt's half second and the explosion's 0.6 s are up, not the black hole's 2.5
            EXPECT_EQ(fx.Live(), 1);
            player.Step(120);
            EXPECT_EQ(fx.Live(), 0);
            EXPECT_EQ(effectObjects(), 3) << "burst " << burst;
        }
        // One still out as the session ends goes with its pool, quietly.
        fx.SpawnBlackHole({2, 2});
        player.Step(2);
    }
    EXPECT_FALSE(log.Contains("destroying pool object"));
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
