// The cinematics through the host: the opening holds the camera at the start screen, the round takes it back once
// the player starts, and the opening and avatar rigs are gone for good.

#include <gtest/gtest.h>

#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfCinematics, TheOpeningHoldsTheCameraUntilTheRoundBegins) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(120);
    auto* rigs = Find<CinemaRigWrapper>();
    auto* camera = Find<GolfCamera>();
    ASSERT_NE(rigs, nullptr);
    ASSERT_NE(camera, nullptr);
    TouchGolfer golfer{player};
    ASSERT_EQ(golfer.Game().State(), EState::StartScreen);
    EXPECT_TRUE(rigs->HasPlayedOpeningCinematic());
    ASSERT_TRUE(rigs->CinemaRigOpening.TryGet());
    EXPECT_TRUE(rigs->CinemaRigOpening->Playing());
    EXPECT_TRUE(camera->Held());
    EXPECT_EQ(camera->CurrentView(), "cinema");
    // Skipped, the backdrop takes over at once and still holds the camera.
    rigs->SkipOpeningCinematic();
    player.Step(2);
    EXPECT_FALSE(rigs->CinemaRigOpening->Playing());
    ASSERT_TRUE(rigs->CinemaRigStartScreen.TryGet());
    EXPECT_TRUE(rigs->CinemaRigStartScreen->Playing());
    EXPECT_TRUE(camera->Held());
    ASSERT_TRUE(golfer.UntilPlanning(3000));
    EXPECT_TRUE(rigs->CharacterLocked());
    EXPECT_FALSE(rigs->CinemaRigOpening.TryGet());
    EXPECT_FALSE(rigs->CinemaRigAvatarSelect.TryGet());
    EXPECT_FALSE(rigs->CinemaRigStartScreen->Playing());
    EXPECT_FALSE(camera->Held());
    EXPECT_EQ(camera->CurrentView(), "overhead");
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
