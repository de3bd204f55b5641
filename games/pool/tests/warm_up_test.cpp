// What the load makes ready for the first frame of play.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/rules/config.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/tests/launch_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using PoolWarmUp = PoolLaunchFixture;

// The balls' pictures are drawn in the load and kept until the rack takes them: racking the balls drew sixteen
// pictures in the first frame of play.
TEST_F(PoolWarmUp, TheBallsPicturesAreMadeInTheLoadAndTheRackTakesThem) {
    tivra::Value start = tivra::Value::MakeObject();
    start["Seed"] = 5;
    Launch(kEightBallMode, start);
    std::vector<std::weak_ptr<tivra::Texture>> made;
    for (int id = 0; id < kBallPictures; ++id) {
        made.push_back(BallTexture(id));
        EXPECT_FALSE(made.back().expired()) << "ball " << id << "'s picture is kept from the load";
    }
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    int racked = 0;
    for (BallInfo* ball : world->Owner().GetScene()->FindComponents<BallInfo>(true)) {
        const auto* renderer = ball->Owner().GetComponent<tivra::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->material);
        ASSERT_GE(ball->id, 0);
        ASSERT_LT(ball->id, kBallPictures);
        EXPECT_EQ(renderer->material->texture, made[size_t(ball->id)].lock()) << "ball " << ball->id;
        racked++;
    }
    EXPECT_EQ(racked, 16);
}

// The bundle's sounds and tunes are read one a frame on the menu, so that the first frames of play (the rack's
// sound, the ambience, the game's tune) wait on no decode: the ambience took about 7 ms of the frame it started in.
TEST_F(PoolWarmUp, TheSoundsAreReadOnTheMenuBeforePlayNeedsThem) {
    tivra::Value start = tivra::Value::MakeObject();
    start["Seed"] = 5;
    Launch(kEightBallMode, start);
    auto bundle = tivra::Bundles::Find("pooltivra3prime_scene");
    ASSERT_TRUE(bundle);
    std::vector<std::string> clips = bundle->SoundNames();
    for (const std::string& tune : bundle->MusicNames()) {
        clips.push_back(tune);
    }
    ASSERT_GT(clips.size(), 60u);
    EXPECT_FALSE(bundle->HasRead("results")) << "the tunes come last, a frame each";
    player.Step(int(clips.size()));
    for (const std::string& clip : clips) {
        EXPECT_TRUE(bundle->HasRead(clip)) << clip;
    }
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
