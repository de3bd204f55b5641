// The cinematic rigs: the opening's shots in order with the trail from the ninth and one end, the avatar camera's
// blends, the skins' golfer sets, and the end reactions.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf {
namespace {

// Builds each cinematic rig on a bare scene object, hooks a counter to its callback, then drives
// it by calling Step with fixed slices of time and reads its state back. The tests run no engine
// frames, so a rig's clock is the sum of the steps given to it, and frame counts convert straight
// to seconds. The engine is one shared instance, reset before and after each test so that no scene
// carries over. The root belongs to the scene made in SetUp and is good only until the next reset.
// Trigger lists are compared whole, so an extra, absent or misplaced trigger fails.
class GolfCinemaRigs : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Engine::Get().Reset();
        root = tivra::Engine::Get().Scenes().CreateScene("Rigs").CreateObject("CinemaRigs");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    static const std::vector<std::string>& CharacterTriggers(tivra::SceneObject* golfer) {
        return golfer->GetComponent<CinemaCharacterAnim>()->Triggers();
    }
    tivra::SceneObject* root = nullptr;
};

TEST_F(GolfCinemaRigs, TheOpeningPlaysItsShotsInStepAtTheTeeAndEndsOnce) {
    auto hole = testing::MakeTestHole();
    CinemaRig_Opening* rig = CinemaRig_Opening::Build(*root, ESkin::ZW);
    int ends = 0;
    rig->finishOpeningCinematic = [&ends] { ++ends; };
    EXPECT_FALSE(rig->Playing());
    rig->PlayCinematic(hole.get());
    ASSERT_TRUE(rig->Playing());
    EXPECT_EQ(rig->Owner().Position(), hole->CurrentTee().ballPoint);
    EXPECT_EQ(rig->CinemaRig_AnimCon.Controller(), &rig->OpeningController);
    EXPECT_FALSE(rig->BallTrail->ActiveSelf());
    // The camera works round the tee, not the origin.
    ASSERT_TRUE(rig->Camera());
    EXPECT_LT(Length(rig->Camera()->position - hole->CurrentTee().ballPoint), 40.0f);

    std::vector<int> trailShownAt;
    // The bound is 3600 frames, a minute of the rig's time, so an opening that doesn't end fails
    // the count below instead of hanging the test.
    for (int frame = 0; frame < 60 * 60 && ends == 0; ++frame) {
        rig->Step(1.0f / 60);
        // Only the first sighting is kept. A trail that shows too early records the wrong shot,
        // and one that stays hidden leaves the list empty; both fail the comparison.
        if (rig->BallTrail->ActiveSelf() && trailShownAt.empty()) {
            trailShownAt.push_back(rig->shotIndex);
        }
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rig->shotIndex, 10);
    EXPECT_EQ(trailShownAt, std::vector<int>{CinemaRig_Opening::kTrailShot});
    // The rig and its golfer heard the same triggers in the same order.
    std::vector<std::string> expected{"Play"};
    // Eleven entries in all: Play, then Shot1 to Shot10.
    for (int shot = 1; shot <= 10; ++shot) {
        expected.push_back("Shot" + std::to_string(shot));
    }
    EXPECT_EQ(rig->CinemaRig_AnimCon.Triggers(), expected);
    EXPECT_EQ(CharacterTriggers(rig->Golfer.TryGet()), expected);
    // Past the last shot nothing more ends.
    for (int frame = 0; frame < 600; ++frame) {
        rig->Step(1.0f / 60);
    }
    EXPECT_EQ(ends, 1);
    rig->Close();
    EXPECT_FALSE(rig->Playing());
}

TEST_F(GolfCinemaRigs, TheBallLeavesTheTeeAtTheStrikeAndTheTropicalSkinHasItsOwnCut) {
    CinemaRig_Opening* rig = CinemaRig_Opening::Build(*root, ESkin::PN);
    // No hole is given, so there is no tee to stand at, and the ball is checked by its position
    // local to its parent.
    rig->PlayCinematic(nullptr);
    EXPECT_EQ(rig->CinemaRig_AnimCon.Controller(), &rig->OpeningController_PN);
    // Through the look over the tee into the first shot, up to just before its strike: the ball waits on its tee.
    float t = 0;
    while (rig->shotIndex < 1) {
        rig->Step(0.01f);
        t += 0.01f;
    }
    // Stops about 0.05 s short of the strike, a margin wider than the one step of 0.01 s that each
    // loop can overrun. The 40 steps that follow add 0.4 s, which puts the ball roughly 0.35 s
    // into its flight.
    for (float s = 0; s < CinemaCharacterAnim::kStrikeTime - 0.05f; s += 0.01f) {
        rig->Step(0.01f);
    }
    EXPECT_LT(rig->ball->LocalPosition().z, 0.01f);
    for (int i = 0; i < 40; ++i) {
        rig->Step(0.01f);
    }
    EXPECT_GT(rig->ball->LocalPosition().z, 5.0f);
    EXPECT_GT(rig->ball->LocalPosition().y, 1.0f);
    // The time summed before the first shot, allowed two steps of error for the crossing and for
    // float rounding.
    EXPECT_NEAR(t, 2.0f, 0.02f);
}

TEST_F(GolfCinemaRigs, AvatarBlendsRestartFromWhereTheyAreAndTakeHalfASecond) {
    CinemaRig_AvatarSelect* rig = CinemaRig_AvatarSelect::Build(*root, ESkin::PN);
    rig->OnLoadScreenHide();
    int selections = 0;
    rig->updateAvatarSelection = [&selections] { ++selections; };
    // The callback was attached after OnLoadScreenHide, so the one selection counted is raised by
    // this step.
    rig->Step(1.0f / 60);
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(rig->PN_AvatarSelect->ActiveSelf());
    EXPECT_FALSE(rig->ZW_Golfer->ActiveSelf());
    ASSERT_TRUE(rig->Camera());

    rig->SelectLeft();
    for (int i = 0; i < 12; ++i) {  // 0.2 s toward 1
        rig->Step(1.0f / 60);
    }
    // An even blend would stand at 0.2 / 0.5 = 0.4 here; the wide limits leave the easing free.
    const float reached = rig->curBlend;
    EXPECT_GT(reached, 0.05f);
    EXPECT_LT(reached, 0.95f);
    rig->SelectRight();
    rig->Step(1.0f / 60);
    EXPECT_LT(rig->curBlend, reached) << "the second blend starts where the first got to";
    EXPECT_GT(rig->curBlend, reached - 0.1f);
    // Counts from 1 because the single step above was the second blend's first frame: 1 + 26 = 27
    // frames, 0.45 s.
    for (int i = 1; i < 27; ++i) {  // 0.45 s in all
        rig->Step(1.0f / 60);
    }
    EXPECT_GT(rig->curBlend, 0.0f) << "still on its way at 0.45 s";
    // Brings the blend to 31 frames, about 0.517 s and just past its half second, so it must rest
    // on exactly 0 without overshooting.
    for (int i = 0; i < 4; ++i) {
        rig->Step(1.0f / 60);
    }
    EXPECT_EQ(rig->curBlend, 0.0f);
    EXPECT_FLOAT_EQ(rig->CinemaRig_AnimCon.GetFloat("AvatarBlend"), 0.0f);
    rig->Step(1.0f / 60);
    EXPECT_FALSE(rig->BlendRunning());
    // Each side was chosen once, so each golfer holds a single trigger; cutting the first blend
    // short adds none.
    EXPECT_EQ(CharacterTriggers(rig->LeftGolfer.TryGet()), std::vector<std::string>{"Par"});
    EXPECT_EQ(CharacterTriggers(rig->RightGolfer.TryGet()), std::vector<std::string>{"Par"});
}

TEST_F(GolfCinemaRigs, TheClassicSkinShowsOneGolferAndNeverThePair) {
    CinemaRig_AvatarSelect* rig = CinemaRig_AvatarSelect::Build(*root, ESkin::ZW);
    rig->OnLoadScreenHide();
    rig->Step(1.0f / 60);
    EXPECT_TRUE(rig->ZW_Golfer->ActiveSelf());
    EXPECT_FALSE(rig->PN_AvatarSelect->ActiveSelf());
    EXPECT_FALSE(rig->CinemaRig_AnimCon.GetBool("isAvatarSelect"));
    EXPECT_FALSE(rig->Camera()) << "the start screen's backdrop keeps the camera";
    // No pair: choosing a side has no golfer to cheer and swings nothing.
    rig->SelectLeft();
    rig->SelectRight();
    EXPECT_FALSE(rig->BlendRunning());
}

TEST_F(GolfCinemaRigs, TheEndRigPlaysTheReactionOfItsIndexAndEndsItsCinematic) {
    // Indices 5 and -1 have no reaction: the golfer hears nothing, yet the rig still plays and
    // must still end once.
    const std::pair<int, std::vector<std::string>> cases[] = {{0, {"UnderPar"}}, {1, {"Par"}}, {2, {"OverPar"}},
                                                              {3, {"Fail"}},     {5, {}},      {-1, {}}};
    for (const auto& [index, triggers] : cases) {
        // A new rig for each case, so its golfer's trigger list holds nothing from the case
        // before.
        CinemaRig_EndScreen* rig = CinemaRig_EndScreen::Build(*root, ESkin::ZW, 0);
        int ends = 0;
        rig->endCinematic = [&ends] { ++ends; };
        EXPECT_FALSE(rig->Playing());
        rig->PlaceAt({10, 12, 50}, {10, 12, -50});
        rig->PlayEndGameCinematic(index);
        EXPECT_TRUE(rig->Playing()) << index;
        EXPECT_EQ(CharacterTriggers(rig->Golfer.TryGet()), triggers) << index;
        // The camera stands on the fairway side of the flag, looking back at the golfer.
        ASSERT_TRUE(rig->Camera());
        EXPECT_LT(rig->Camera()->position.z, 50.0f) << index;
        // Four seconds of steps, in which the cinematic must end and must not end again.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            rig->Step(1.0f / 60);
        }
        EXPECT_EQ(ends, 1) << index;
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf
