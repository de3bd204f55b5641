// The load makes ready what a run draws: the rows, their pieces and the penguins exist only once a run starts, yet
// the frames that first show them build none of the 3D pass's programs.

#include <gtest/gtest.h>

#include "engine/gfx/gpu.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/world_3d.h"
#include "games/penguin/tests/host_fixture.h"

namespace Tivra3PrimeGlaciby {
namespace {

using namespace Testing;

int LitProgramsBuilt() {
    int n = 0;
    for (const tivra::pass3d::Program& p : tivra::pass3d::S().litPrograms) {
        n += p.id != 0;
    }
    return n;
}

struct PenguinWarmUp : ::testing::Test {
    void SetUp() override { Register(); }
};

TEST_F(PenguinWarmUp, TheRunsFramesBuildNoProgramTheLoadLeftOut) {
    Player player;
    // A drawn frame opens the display, so that the load finds the driver ready.
    player.Session().Step(1, true);
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}, {"ESR", 0}})));
    if (!tivra::gpu::Ready()) {
        GTEST_SKIP() << "no display to draw with";
    }
    player.Session().Step(30, true);
    const int ready = LitProgramsBuilt();
    EXPECT_GT(ready, 2) << "the load drew the run's models";
    EXPECT_NE(tivra::pass3d::S().blobProgram.id, 0u) << "and the blob shadow under a penguin";

    ASSERT_TRUE(player.Tap("PLAY"));
    player.Session().Step(60, true);
    ASSERT_GT(tivra::World3D::LastMeshesDrawn(), 20) << "the glacier is drawn";
    // The run under way: the penguin hops on, and the rows ahead come into view.
    for (int i = 0; i < 12; ++i) {
        player.Tap(std::pair<float, float>{300, 640});
        player.Session().Step(20, true);
    }
    EXPECT_EQ(LitProgramsBuilt(), ready) << "a program was first built in a frame of the run";
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
