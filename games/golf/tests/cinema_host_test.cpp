// The cinematics through the host: the opening holds the camera at the start screen, the round takes it back once
// the player starts, and the opening and avatar rigs are gone for good.

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/presentation/golfer.h"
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

// On the tropical skin a tap on one of the two golfers of the avatar choice picks it, as its button does; a tap on
// the sky between picks nothing.
TEST(GolfCinematics, TappingAGolferOfTheAvatarChoicePicksIt) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "_CATB"}, {"NH", 1}, {"SKIN", "PN"}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    ASSERT_TRUE(SkipOpening(player));
    player.Step(60);
    auto* rigs = Find<CinemaRigWrapper>();
    ASSERT_NE(rigs, nullptr);
    ASSERT_TRUE(rigs->CinemaRigAvatarSelect.TryGet());
    const CinemaRig_AvatarSelect& pair = *rigs->CinemaRigAvatarSelect;
    const tivra::Camera* camera = tivra::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The player's touches count from the top left, the camera's pixels from the lower left.
    auto tapOn = [&](const tivra::Ref<tivra::SceneObject>& golfer) {
        const Vec2 at = camera->WorldToScreen(golfer->Position() + Vec3(0, 1.0f, 0));
        ASSERT_EQ(pair.GolferAt(*camera, at), golfer == pair.LeftGolfer ? 0 : 1);
        player.Tap(std::pair<float, float>{at.x, camera->PixelRect().height - at.y});
        // The camera swings to the one picked before the next tap.
        player.Step(40);
    };
    tapOn(pair.RightGolfer);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 1);
    tapOn(pair.LeftGolfer);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 0);
    const Vec2 sky = camera->WorldToScreen(pair.RightGolfer->Position() + Vec3(0, 6, 0));
    EXPECT_EQ(pair.GolferAt(*camera, sky), -1);
    player.Tap(std::pair<float, float>{sky.x, camera->PixelRect().height - sky.y});
    player.Step(2);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 0);

    // The right one picked and the round begun, the round's golfer is it, and the other character is gone.
    tapOn(pair.RightGolfer);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning(3000));
    const auto* view = Find<CourseView>();
    ASSERT_TRUE(view && view->golfer.TryGet());
    const Golfer* round = view->golfer->GetComponent<Golfer>();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->AvatarType(), GolferAvatarTuning::EType::Orvel);
    const auto characters = round->AllCharacters();
    EXPECT_EQ(characters[size_t(GolferAvatarTuning::EType::Tilvane)], nullptr);
    EXPECT_NE(characters[size_t(GolferAvatarTuning::EType::Orvel)], nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
