// What the load makes ready for the first frame of play.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/rules/config.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/tests/launch_fixture.h"
#include "games/pool/ui/menu_intro.h"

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

// The menu's opening starts its chord and the neon's hum a quarter of a second in: read in the bundle's order, the
// two were decoded in the frame that played them (9 to 11 ms of the main thread, the start screen's slowest frame).
TEST_F(PoolWarmUp, TheOpeningsSoundsAreReadBeforeItPlaysThem) {
    tivra::Value join = tivra::Value::MakeObject();
    join["GM"] = kEightBallMode;
    tivra::Value start = tivra::Value::MakeObject();
    start["Seed"] = 5;
    player.Launch("pooltivra3prime", join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    auto bundle = tivra::Bundles::Find("pooltivra3prime_scene");
    ASSERT_TRUE(bundle);
    MenuIntro* intro = FindInScenes<MenuIntro>();
    ASSERT_TRUE(intro && intro->playSound && intro->playLoopingSound);
    std::vector<std::string> played, unread;
    auto heard = [&](const std::string& key) {
        played.push_back(key);
        if (bundle->HasSound(key) && !bundle->HasRead(key)) {
            unread.push_back(key);
        }
    };
    intro->playSound = [heard, play = intro->playSound](const std::string& key) {
        heard(key);
        play(key);
    };
    intro->playLoopingSound = [heard, play = intro->playLoopingSound](const std::string& key, SoundCallback done) {
        heard(key);
        play(key, std::move(done));
    };
    player.Step(150);
    EXPECT_FALSE(intro->Running());
    EXPECT_GE(played.size(), 4u);
    EXPECT_TRUE(std::find(played.begin(), played.end(), "neon_hum") != played.end());
    EXPECT_TRUE(unread.empty()) << "first of those read as it played: " << (unread.empty() ? "" : unread[0]);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
