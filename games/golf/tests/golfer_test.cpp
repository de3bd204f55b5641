// The golfer: the skin's characters, the one the avatar index chooses, the pose by shot state, the club in hand.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/golfer.h"
#include "games/golf/presentation/player_jig.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf {
namespace {

using T = GolferAvatarTuning::EType;
using A = Golfer::EAvatarAnimState;

class GolfGolfer : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Engine::Get().Reset();
        golfer = tivra::Engine::Get().Scenes().CreateScene("Golfer").CreateObject("Golfer")->AddComponent<Golfer>();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    Golfer* golfer = nullptr;
};

TEST_F(GolfGolfer, TheSkinOffersItsCharactersAndTheIndexChoosesAmongThem) {
    golfer->Initialize(ESkin::PN, 3, EState::Ready);
    EXPECT_EQ(golfer->ValidAvatarTypes(), (std::vector<T>{T::Tilvane, T::Orvel}));
    EXPECT_EQ(golfer->AvatarType(), T::Orvel);  // 3 modulo 2
    const auto all = golfer->AllCharacters();
    EXPECT_EQ(all[0], nullptr);
    ASSERT_NE(all[1], nullptr);
    ASSERT_NE(all[2], nullptr);
    EXPECT_FALSE(all[1]->ActiveSelf());
    EXPECT_TRUE(all[2]->ActiveSelf());
    golfer->OnPlayerAvatarIndexChanged(-2);
    EXPECT_EQ(golfer->AvatarType(), T::Tilvane);
    EXPECT_TRUE(all[1]->ActiveSelf());

    // A golfer of the avatar choice keeps what it was given.
    golfer->mode = Golfer::EMode::CharacterSelect;
    golfer->OnPlayerAvatarIndexChanged(1);
    EXPECT_EQ(golfer->AvatarType(), T::Tilvane);
}

TEST_F(GolfGolfer, TheClassicSkinShowsBrannocForEveryIndexAndHoldsTheWorkingClub) {
    golfer->Initialize(ESkin::ZW, 5, EState::Ready);
    EXPECT_EQ(golfer->AvatarType(), T::Brannoc);
    golfer->OnWorkingClubChanged(EClubVisState::Putter);
    tivra::SceneObject* swing = golfer->CurrentSwing();
    ASSERT_NE(swing, nullptr);
    EXPECT_TRUE(swing->FindDeep("club_Putter")->ActiveSelf());
    EXPECT_FALSE(swing->FindDeep("club_Driver")->ActiveSelf());
}

// The character's animator carries the pose state and the club's class, and the round's golfer looks by them: down
// at the ball at the address with a glance down the line now and then, still as the club goes back, after the ball
// once it is struck. A cinematic's golfer is left to its rig.
TEST_F(GolfGolfer, TheAnimatorsStateAndClubStatePoseTheRoundsGolfersHead) {
    golfer->Initialize(ESkin::ZW, 0, EState::ExecuteIdle);
    GolferCharacter* character = golfer->CurrentGolferCharacter();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->animator.controller, AvatarAnimator::kInGameController);
    EXPECT_EQ(character->animator.GetInteger(AvatarAnimator::kState), int(A::Ready));
    golfer->OnWorkingClubChanged(EClubVisState::Wedge);
    EXPECT_EQ(character->animator.GetFloat(AvatarAnimator::kClubState), 3.0f);
    golfer->OnGameStateChanged(EState::ExecuteEngaged);
    EXPECT_EQ(character->animator.GetInteger(AvatarAnimator::kState), int(A::ActionPullback));

    tivra::SceneObject* head = character->Owner().FindDeep("Head");
    ASSERT_NE(head, nullptr);
    auto forward = [&] { return head->LocalRotation() * Vec3(0, 0, 1); };
    golfer->PoseSwing(false, 0.1f);
    EXPECT_NEAR(forward().x, 0, 1e-5f) << "still over the ball as the club goes back";
    EXPECT_LT(forward().y, -0.4f) << "looking down at it";

    // The address: down at the ball, then half a second into a glance a look toward the target (+x).
    golfer->OnGameStateChanged(EState::ExecuteIdle);
    golfer->PoseSwing(false, 0.01f);
    EXPECT_LT(forward().y, -0.35f);
    EXPECT_LT(std::fabs(forward().x), 0.05f);
    golfer->PoseSwing(false, 0.59f);
    EXPECT_GT(forward().x, 0.8f) << "a look down the line";
    // Over a putt the glance is shorter.
    const Vec2 drive = GolferCharacter::HeadPose(int(A::Ready), 0, 0.6f, 0);
    const Vec2 putt = GolferCharacter::HeadPose(int(A::Ready), 4, 0.6f, 0);
    EXPECT_GT(drive.x, putt.x);
    EXPECT_GT(putt.x, 20);
    // The swing: down through the impact, up after the ball 0.4 s later.
    const Vec2 atImpact = GolferCharacter::HeadPose(int(A::ActionSwing), 0, 1.0f, 1.0f);
    const Vec2 after = GolferCharacter::HeadPose(int(A::ActionSwing), 0, 1.5f, 1.0f);
    EXPECT_EQ(atImpact, Vec2(0, 30));
    EXPECT_EQ(after, Vec2(60, 0));

    // The end screen's golfer is its rig's: its animator takes that controller and its head is not turned.
    golfer->mode = Golfer::EMode::EndScreen;
    character->UpdateState();
    EXPECT_EQ(character->animator.controller, AvatarAnimator::kEndScreenController);
    head->SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    golfer->PoseSwing(false, 0.5f);
    EXPECT_EQ(head->LocalRotation(), tivra::Quat(1, 0, 0, 0));
}

// At the impact every character's every club has its head at the ball the jig sets before it, and the strike
// point is there too; half-way down it is not.
TEST_F(GolfGolfer, AtTheImpactEachClubHeadMeetsTheBall) {
    golfer->Initialize(ESkin::PN, 0, EState::Ready);
    golfer->Owner().SetPosition({5, 2, -3});
    golfer->Owner().SetRotation(glm::angleAxis(glm::radians(40.0f), Vec3(0, 1, 0)));
    for (const int avatar : {0, 1}) {
        golfer->OnPlayerAvatarIndexChanged(avatar);
        GolferCharacter* character = golfer->CurrentGolferCharacter();
        ASSERT_NE(character, nullptr);
        const Vec3 ball =
            golfer->Owner().Position() + golfer->Owner().Rotation() * Vec3(0, kBallHeadHeight, kBallReach);
        golfer->PoseSwing(false);  // the address: the impact's pose
        ASSERT_TRUE(character->StrikeFXPoint.TryGet());
        EXPECT_LT(Length(character->StrikeFXPoint->Position() - ball), 1e-4f);
        for (int club = 0; club < 5; ++club) {
            tivra::SceneObject* model = character->Club(club);
            ASSERT_NE(model, nullptr);
            const Vec3 head = model->TransformPoint(ClubHeadPoint(club));
            EXPECT_LT(Length(head - ball), 1e-4f) << ClubModelName(club) << " avatar " << avatar;
        }
    }
}

// The swing clip of each kind of swing: its three events in order, the impact at the round's timing, the club
// down to the ball at the impact and back at the top.
TEST(GolfGolferPose, EachSwingClipStrikesOnTheRoundsTiming) {
    FlowTuning tuning;
    struct Case {
        EState state;
        float impact;
    };
    for (const Case& c : {Case{EState::PreShot, tuning.preShotTime + tuning.swingStrikeTime},
                          Case{EState::PrePutt, tuning.prePuttTime + tuning.puttStrikeTime},
                          Case{EState::PracticeSwingSuccess, tuning.swingStrikeTime}}) {
        const GolferSwingClip clip = SwingClipFor(c.state, tuning);
        EXPECT_FLOAT_EQ(clip.ImpactTime(), c.impact) << StateName(c.state);
        EXPECT_GT(clip.BeginSwingTime(), 0) << StateName(c.state);
        EXPECT_LT(clip.BeginSwingTime(), clip.ImpactTime()) << StateName(c.state);
        EXPECT_LT(clip.ImpactTime(), clip.CompleteSwingTime()) << StateName(c.state);
        EXPECT_EQ(clip.AngleAt(0), 0);
        EXPECT_FLOAT_EQ(clip.AngleAt(clip.BeginSwingTime()), clip.backswing) << StateName(c.state);
        EXPECT_FLOAT_EQ(clip.AngleAt(clip.ImpactTime()), 0) << StateName(c.state);
        EXPECT_LT(clip.AngleAt(clip.CompleteSwingTime()), 0) << StateName(c.state);
    }
}

TEST(GolfGolferPose, ThePoseFollowsTheShotStates) {
    struct Case {
        EState state;
        A pose;
    };
    const Case cases[] = {
        {EState::ExecuteIdle, A::Ready},
        {EState::PuttingAutoIntro, A::Ready},
        {EState::ShotOutro, A::Ready},
        {EState::ExecuteEngaged, A::ActionPullback},
        {EState::PuttingAuto, A::ActionPullback},
        {EState::PreShot, A::ActionSwing},
        {EState::PracticeSwingFail, A::ActionSwing},
        {EState::LiveShot, A::Idle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Golfer::AnimStateFor(c.state, A::Idle), c.pose) << StateName(c.state);
    }
    EXPECT_EQ(Golfer::AnimStateFor(EState::LiveShot, A::ActionSwing), A::ActionSwing);
}

// The stand leans to the ground under the golfer: on flat ground it stays level; on a slope both tripod points end on
// the ground within the last degree's interpolation; past 80 degrees the turning gives up after 80 turns.
TEST(GolfPlayerJig, TheStandLeansToTheSlopeUnderTheFeet) {
    struct Case {
        const char* name;
        std::function<float(float, float)> ground;
        int rollTurns, pitchTurns;  // -1: any number below the limit
    };
    const Vec3 center(-0.3f, 0, 0), right(0, 0, -0.3f);
    const Case cases[] = {
        {"flat", [](float, float) { return 3.0f; }, 0, 0},
        {"rising along the stand's x", [](float, float z) { return 3.0f - 0.2f * z; }, -1, 0},
        {"rising both ways", [](float x, float z) { return 3.0f + 0.15f * z - 0.25f * x; }, -1, -1},
        {"a wall", [](float, float z) { return 3.0f + 8.0f * z; }, PlayerJig::kMaxTurns, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestHoleSpec spec;
        spec.size = 40;
        spec.samples = 81;
        spec.height = c.ground;
        const auto hole = testing::MakeTestHole(spec);
        const TerrainField& terrain = hole->Terrain();
        // The golfer faces a quarter turn round, on the ground at the origin: the stand's x runs along the world's -z,
        // its z along the world's x.
        const glm::quat facing = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
        const Vec3 feet(0, terrain.WorldHeight(Vec3(0)), 0);
        const PlayerJig::Stand stand = PlayerJig::LevelStand(feet, facing, center, right, terrain);
        if (c.rollTurns >= 0) {
            EXPECT_EQ(stand.rollTurns, c.rollTurns);
        } else {
            EXPECT_GT(stand.rollTurns, 0);
            EXPECT_LT(stand.rollTurns, PlayerJig::kMaxTurns);
        }
        if (c.pitchTurns >= 0) {
            EXPECT_EQ(stand.pitchTurns, c.pitchTurns);
        } else {
            EXPECT_GT(stand.pitchTurns, 0);
        }
        const float rightHeight = PlayerJig::HeightAt(feet + facing * (stand.rotation * right), terrain);
        if (stand.rollTurns == 0 && stand.pitchTurns == 0) {
            EXPECT_EQ(stand.rotation, glm::quat(1, 0, 0, 0));
        } else if (stand.rollTurns < PlayerJig::kMaxTurns) {
            EXPECT_NEAR(PlayerJig::HeightAt(feet + facing * (stand.rotation * center), terrain), 0, 2e-3f);
            EXPECT_NEAR(rightHeight, 0, 2e-3f);
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf
