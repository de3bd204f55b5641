// The stance: what each game state shows of it, the lie's name by the shot's context, the track laid out for the
// club's range, and which changes count as the player's.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "games/golf/physics/authored_tunings.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/stance_slider.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {
namespace {

// LookFor takes only a state and returns a look, so this check needs no scene or running round. A
// whole Look is compared at once, so one wrong field fails the row, and the state's name in the
// message tells which row it was.
TEST(GolfStanceSlider, EachGameStateShowsItsLayout) {
    using L = StanceSlider::Look;
    // An empty field is a different answer from false: an empty optional does not equal one
    // holding false, so a LookFor that returned false where a row says kKeep would fail.
    constexpr std::nullopt_t kKeep = std::nullopt;
    struct Row {
        EState state;
        L look;  // show, putting, full, interactive
    };
    // Neighbouring rows often differ in one field, which is where an edit slips easily.
    // PuttingIdle and PuttingEngaged differ only in full, true against false, while PreShot and
    // PrePutt differ in putting and in whether interactive is set at all.
    const std::vector<Row> rows = {
        {EState::PlanningIdle, {true, false, true, true}},
        {EState::PlanningCameraDrag, {true, false, true, true}},
        {EState::PlanningAimPointDrag, {true, false, true, true}},
        {EState::ExecuteIdle, {true, false, false, false}},
        {EState::ExecuteEngaged, {true, false, false, false}},
        {EState::PreShot, {false, false, kKeep, false}},
        {EState::PuttingIdle, {true, true, true, kKeep}},
        {EState::PuttingCameraDrag, {true, true, true, kKeep}},
        {EState::PuttingEngaged, {true, true, false, kKeep}},
        {EState::PrePutt, {false, true, kKeep, kKeep}},
        {EState::LiveShot, {false, kKeep, false, false}},
        {EState::ShotIntro, {false, kKeep, kKeep, kKeep}},
        {EState::Fini, {false, kKeep, kKeep, kKeep}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StanceSlider::LookFor(row.state), row.look) << StateName(row.state);
    }
}

// The shot type is looked at before the surface: a tee shot and a putt have fixed words, no shot
// gives no text, and a strike takes the surface's verboseName in capitals.
TEST(GolfStanceSlider, TheLieReadsTeeTheSurfaceOrGreen) {
    struct {
        SurfaceTuningLibrary surfaces = MakeSurfaceTuningLibrary();
    } tunings;
    using T = EShotType;
    EXPECT_EQ(StanceSlider::LieText({T::Tee, ESurfaceType::Fairway}, tunings.surfaces), "TEE");
    EXPECT_EQ(StanceSlider::LieText({T::Putt, ESurfaceType::Green}, tunings.surfaces), "GREEN");
    EXPECT_EQ(StanceSlider::LieText({T::None, ESurfaceType::Fairway}, tunings.surfaces), std::nullopt);
    // The expected text is built from the library's own name, so renaming the surface in the
    // tuning does not break the test. The name must not be empty, or two empty strings would
    // compare equal and prove nothing.
    const std::string rough = tunings.surfaces.GetSurfaceTuning(ESurfaceType::Rough).verboseName;
    ASSERT_FALSE(rough.empty());
    std::string upper = rough;
    for (char& c : upper) {
        // toupper is undefined for a negative value other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(StanceSlider::LieText({T::Strike, ESurfaceType::Rough}, tunings.surfaces), upper);
    // An unhandled shot type must throw; falling through to the surface's name or to an empty
    // result would fail here.
    EXPECT_THROW(StanceSlider::LieText({T(7), ESurfaceType::Rough}, tunings.surfaces), std::out_of_range);
}

TEST(GolfStanceSlider, EveryLieAndClubHasItsPicture) {
    using T = EShotType;
    using S = ESurfaceType;
    const GolfTuningSet tunings;
    const SurfaceTuningLibrary& surfaces = tunings.surfaces;
    EXPECT_EQ(StanceSlider::LiePicture({T::Tee, S::Rough}, surfaces), "lie_tee") << "the tee, whatever lies under it";
    EXPECT_EQ(StanceSlider::LiePicture({T::Putt, S::Fringe}, surfaces), "lie_green") << "a putt shows the green's";
    EXPECT_EQ(StanceSlider::LiePicture({T::None, S::Fairway}, surfaces), std::nullopt);
    // A strike from out of bounds or from the invalid surface has no picture, and this comes back
    // as an empty optional, not as an empty string or an exception.
    EXPECT_EQ(StanceSlider::LiePicture({T::Strike, S::OutOfBounds}, surfaces), std::nullopt);
    EXPECT_EQ(StanceSlider::LiePicture({T::Strike, S::_INVALID}, surfaces), std::nullopt);
    // Each surface a ball can be played from has a picture of its own, its tuning's icon.
    std::vector<std::string> seen;
    // Walking the surfaces by number brings a newly added one under the check by itself, provided
    // kSurfaceCount grows with the enum.
    for (int i = 0; i < kSurfaceCount; ++i) {
        if (S(i) == S::OutOfBounds) {
            continue;
        }
        const std::optional<std::string> picture = StanceSlider::LiePicture({T::Strike, S(i)}, surfaces);
        // This has to be an ASSERT, since the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(picture) << SurfaceName(S(i));
        EXPECT_EQ(*picture, surfaces.GetSurfaceTuning(S(i)).icon);
        // Counted before the push, so a picture's first use finds 0; a repeat finds 1 and is
        // reported at the second surface that uses it.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), *picture), 0) << *picture;
        seen.push_back(*picture);
    }
    // A surface's icon changed in the tuning is the one shown.
    SurfaceTuningLibrary changed = surfaces;
    // The tunings are indexed by the surface's enum value. Only the copy is edited, so the new
    // icon can show up only if LiePicture reads the library it is handed.
    changed.surfaceTunings[size_t(S::Sand)].icon = "lie_beach";
    EXPECT_EQ(StanceSlider::LiePicture({T::Strike, S::Sand}, changed), "lie_beach");
    // Each club shows its own picture, and no two share one.
    std::vector<std::string> clubs;
    for (const ClubTuning& club : tunings.clubs.clubs) {
        const std::string picture = StanceSlider::ClubPicture(club);
        EXPECT_FALSE(picture.empty()) << club.name;
        EXPECT_EQ(std::count(clubs.begin(), clubs.end(), picture), 0) << picture;
        clubs.push_back(picture);
    }
    EXPECT_EQ(StanceSlider::ClubPicture(tunings.clubs.GetClub(0)), "club_driver");
}

// The engine is one global instance, so it is reset on both sides of a test: no scene is inherited
// from an earlier test and none is left for the next.
class GolfStanceSliderTrack : public ::testing::Test {
protected:
    void SetUp() override { tivra::Engine::Get().Reset(); }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

TEST_F(GolfStanceSliderTrack, TheRangeLaysOutTheTrackAndOnlyThePlayersChangesCountAsTheirs) {
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Stance");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    tivra::Ui bar = canvas.Child("Bar");
    tivra::Ref<tivra::Slider> slider = bar.Slider(-1, 1, 0);
    tivra::Ui low = bar.Child("Low"), high = bar.Child("High");
    auto* stance = canvas.Child("Stance").Object()->AddComponent<StanceSlider>();
    stance->SliderComp = slider;
    stance->HandleSlideAreaSub = tivra::Ref(slider->Owner().GetComponent<tivra::RectTransform>());
    stance->StanceBlockLow = tivra::Ref(&low.Rect());
    stance->StanceBlockHigh = tivra::Ref(&high.Rect());
    std::vector<float> accepted, players;
    // Both subscriptions come before the first frame and the first range, so an event raised by
    // either would land in these lists too.
    stance->hub->stanceSliderChanged.Subscribe([&](float v) { accepted.push_back(v); });
    stance->hub->stanceSliderUIChanged.Subscribe([&](float v) { players.push_back(v); });
    tivra::Engine::Get().StepFrames(1);

    stance->SetCurrentStanceRange({-0.6f, 0.6f});
    // Anchors are fractions of the track from -1 to 1, so a value v sits at (v + 1) / 2: -0.6
    // gives 0.2 and 0.6 gives 0.8. The low block ends where the slide area begins, and the high
    // block begins where it ends.
    EXPECT_FLOAT_EQ(stance->HandleSlideAreaSub->anchorMin.x, 0.2f);
    EXPECT_FLOAT_EQ(stance->HandleSlideAreaSub->anchorMax.x, 0.8f);
    EXPECT_FLOAT_EQ(low.Rect().anchorMax.x, 0.2f);
    EXPECT_FLOAT_EQ(high.Rect().anchorMin.x, 0.8f);
    EXPECT_NEAR(stance->Block(), -0.7f, 1e-6f);
    // A range that is no number is the whole track.
    stance->SetCurrentStanceRange({std::numeric_limits<float>::quiet_NaN(), 0.5f});
    EXPECT_EQ(stance->CurrentStanceRange(), tivra::Vec2(-1, 1));
    EXPECT_FALSE(low.Object()->ActiveSelf());

    // The player's drag: both events, the ticks' blend rounded to tenths, a half to the even one.
    slider->SetValue(0.25f);
    slider->SetValue(0.75f);
    // Exact equality also shows that neither the first frame nor the two range changes raised an
    // event.
    EXPECT_EQ(accepted, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(players, (std::vector<float>{0.25f, 0.75f}));
    // 0.75 is 7.5 tenths and goes to 8, while 0.25 below is 2.5 tenths and goes to 2, where
    // rounding halves up would give 0.3. Both values are exact in binary, so these are true ties.
    // The thumb's blend stays unrounded.
    EXPECT_NEAR(stance->TicksBlend(), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(stance->ThumbBlend(), 0.75f);
    slider->SetValue(0.25f);
    EXPECT_NEAR(stance->TicksBlend(), 0.2f, 1e-6f);
    // The shot's spin set by the round: accepted, but not the player's.
    stance->OnCurrentSpinChanged({0, -0.4f});
    EXPECT_FLOAT_EQ(slider->Value(), -0.4f);
    EXPECT_EQ(accepted.back(), -0.4f);
    EXPECT_EQ(players.back(), 0.25f);
    // The three are 0.25, 0.75 and 0.25 from the drags; the size would also catch a repeated 0.25,
    // which the last value alone would not.
    EXPECT_EQ(players.size(), 3u);
}

}  // namespace
}  // namespace Tivra3PrimeGolf

namespace Tivra3PrimeGolf::Testing {
namespace {

// The club and the lie in each skin's texts and in both layouts: the full plate while planning, the thin strip at
// address; the other skin's texts stay hidden, and every club text names the club in hand.
TEST(GolfStanceSlider, EachSkinAndLayoutShowsTheClubAndTheLie) {
    // Each skin gets its own launch and Player, so nothing shown for one carries over to the
    // other.
    for (const bool pn : {false, true}) {
        Register();
        Player player;
        ASSERT_TRUE(Launched(player, kGame,
                             Record({{"GM", "STANDARD"},
                                     {"PH", "Meadowbrook"},
                                     {"NH", 1},
                                     {"SKIPSTART", 1},
                                     {"SKIPRULES", 1},
                                     {"SKIN", pn ? "PN" : "ZW"}}),
                             Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
        TouchGolfer golfer{player};
        ASSERT_TRUE(golfer.UntilPlanning()) << pn;
        player.Step(4);
        auto* stance = Find<StanceSlider>();
        ASSERT_NE(stance, nullptr);
        std::string club = golfer.Game().CurrentClub().name;
        for (char& ch : club) {
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        }
        // All four texts must hold the name, hidden ones included; which of them is visible is
        // checked separately below.
        for (const auto& text :
             {stance->val_Club, stance->val_Club_Thin, stance->val_Club_PN, stance->val_Club_Thin_PN}) {
            EXPECT_EQ(text->Text(), club) << pn;
        }
        EXPECT_EQ(stance->val_Terrain->Text(), "TEE");
        EXPECT_EQ(stance->val_Terrain_Thin->Text(), "TEE");
        // Activity is asked of the whole hierarchy, so a text also counts as hidden when only a
        // parent of it is switched off.
        auto shown = [](const tivra::Ref<tivra::Label>& l) { return l->Owner().ActiveInHierarchy(); };
        EXPECT_TRUE(shown(pn ? stance->val_Club_PN : stance->val_Club)) << pn;
        EXPECT_FALSE(shown(pn ? stance->val_Club : stance->val_Club_PN)) << pn;
        EXPECT_FALSE(shown(stance->val_Club_Thin) || shown(stance->val_Club_Thin_PN))
            << "the full plate while planning";
        // The limit is on the golfer's own frame count, not on the turns of this loop; if it runs
        // out first, the assertion after the loop fails instead of the test hanging.
        while (golfer.Game().State() != EState::ExecuteIdle && golfer.frames < 900) {
            golfer.Act();
        }
        ASSERT_EQ(golfer.Game().State(), EState::ExecuteIdle);
        player.Step(2);
        EXPECT_TRUE(shown(pn ? stance->val_Club_Thin_PN : stance->val_Club_Thin)) << pn;
        EXPECT_FALSE(shown(pn ? stance->val_Club_Thin : stance->val_Club_Thin_PN)) << pn;
        EXPECT_TRUE(shown(stance->val_Terrain_Thin));
        EXPECT_FALSE(shown(stance->val_Club) || shown(stance->val_Club_PN) || shown(stance->val_Terrain))
            << "the thin strip at address";
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
