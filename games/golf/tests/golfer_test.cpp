// The golfer: the skin's characters, the one the avatar index chooses, the pose by shot state, the club in hand.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/golfer.h"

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

}  // namespace
}  // namespace Tivra3PrimeGolf
