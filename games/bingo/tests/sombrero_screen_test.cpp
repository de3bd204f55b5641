#include "games/bingo/ui/sombrero_screen.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {
namespace {

class SombreroScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hats");
        tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
        tivra::Ui made = canvas.Child("Field");
        made.At({0.5f, 0.5f}, {0, 0}, {520, 640});
        fieldObject = tivra::Ref(made.Object());
        screen = made.Add<SombreroMinigameScreenBase>().TryGet();
        screen->Prepare(tuning);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    // A hat at a place of a column of `count`, as the screen lays it out.
    RewardSombrero* Hat(int place, int count) {
        tivra::Ui root = tivra::Ui(fieldObject.Get()).Child("Hat" + std::to_string(place));
        root.At({0.5f, 0.5f}, {0, 0}, {100, 100});
        auto* hat = root.Object()->AddComponent<RewardSombrero>();
        hat->_rt = tivra::Ref(&root.Rect());
        hat->shuffleDuration = 1;
        screen->_sombreroCount = count;
        screen->_sombreroSize = {100, 100};
        hat->SetPosition(screen->GetPosition(place), false, false);
        screen->_rewardSombreros.push_back(tivra::Ref(hat));
        return hat;
    }
    static float X(const RewardSombrero* hat) { return hat->_rt->anchoredPosition.x; }

    SombreroMiniGameTuning tuning;
    tivra::Ref<tivra::SceneObject> fieldObject;
    SombreroMinigameScreenBase* screen = nullptr;
};

TEST_F(SombreroScreenTest, TheColumnIsCentredOnItsOffsetAndItsHatsAsLargeAsItsHeightAllows) {
    // 0.86 of 640 over three hats, less the gap, is 169.5; over two it would be 261, capped at the largest hat.
    EXPECT_FLOAT_EQ(screen->GetSize(3).y, 0.86f * 640 / 3 - 14);
    EXPECT_FLOAT_EQ(screen->GetSize(2).x, 250);
    // Three hats: the middle one on the offset, one step apart, the first at the bottom; two: half a step off.
    const tivra::Vec2 size{100, 100};
    EXPECT_EQ(screen->GetPosition(1, 3, size), tivra::Vec2(0, -10));
    EXPECT_EQ(screen->GetPosition(0, 3, size), tivra::Vec2(0, -124));
    EXPECT_EQ(screen->GetPosition(2, 3, size), tivra::Vec2(0, 104));
    EXPECT_EQ(screen->GetPosition(0, 2, size), tivra::Vec2(0, -67));
    EXPECT_EQ(screen->GetPosition(1, 2, size), tivra::Vec2(0, 47));
}

TEST_F(SombreroScreenTest, ASwapOverMoreThanOnePlaceSwingsBothHatsAndANeighboursSwapOnlyTheOneComingDown) {
    RewardSombrero* bottom = Hat(0, 3);
    RewardSombrero* middle = Hat(1, 3);
    RewardSombrero* top = Hat(2, 3);
    // Halfway through the glide a swinging hat stands its full swing out: right going down, left going up.
    screen->SwapSombreros(0, 2);
    bottom->Tick(0.5f);
    top->Tick(0.5f);
    EXPECT_NEAR(X(bottom), -RewardSombrero::X_MOVEMENT_OFFSET * RewardSombrero::kUnit, 1e-3f);
    EXPECT_NEAR(X(top), RewardSombrero::X_MOVEMENT_OFFSET * RewardSombrero::kUnit, 1e-3f);
    bottom->Tick(0.5f);
    top->Tick(0.5f);
    EXPECT_EQ(bottom->_rt->anchoredPosition, screen->GetPosition(2, 3, {100, 100}));
    EXPECT_EQ(screen->_rewardSombreros[0].TryGet(), top);
    EXPECT_EQ(screen->_rewardSombreros[2].TryGet(), bottom);
    // Neighbours: the hat at place 0 (now the top one) rises straight; the one at place 1 swings on its way down.
    screen->SwapSombreros(0, 1);
    top->Tick(0.5f);
    middle->Tick(0.5f);
    EXPECT_NEAR(X(top), 0, 1e-3f);
    EXPECT_NEAR(X(middle), RewardSombrero::X_MOVEMENT_OFFSET * RewardSombrero::kUnit, 1e-3f);
}

TEST_F(SombreroScreenTest, AHatShowsItsRewardsOwnLookAndTakesPressesOnlyWhenItCanBePicked) {
    RewardSombrero* hat = Hat(0, 1);
    tivra::Ui holder(&hat->Owner());
    hat->_freeImageGO = tivra::Ref(holder.Child("Free").Object());
    hat->_instantCallsGO = tivra::Ref(holder.Child("Instant").Object());
    hat->_timeFreeze = tivra::Ref(holder.Child("Freeze").Object());
    hat->scoreLabel = Tivra3PrimeCommon::TextLabel(holder.Child("Score"), "Label", "", 20, tivra::Color::White(),
                                                   tivra::TextAlign::Center);
    int presses = 0;
    hat->Initialize({.RewardType = SombreroRewardType::Score, .Score = 250}, [&](RewardSombrero&) { ++presses; });
    EXPECT_EQ(hat->scoreLabel->Text(), "250");
    EXPECT_TRUE(hat->scoreLabel->Owner().ActiveSelf());
    EXPECT_FALSE(hat->_freeImageGO->ActiveSelf());
    hat->OnPointerDown();
    EXPECT_EQ(presses, 0) << "not before the shuffle has ended";
    hat->CanBeInteracted = true;
    hat->OnPointerDown();
    EXPECT_EQ(presses, 1);
    hat->SetReward({.RewardType = SombreroRewardType::PowerUp, .PowerUpType = PowerUpType::TIME_FREEZE});
    EXPECT_TRUE(hat->_timeFreeze->ActiveSelf());
    EXPECT_FALSE(hat->_instantCallsGO->ActiveSelf());
    EXPECT_FALSE(hat->scoreLabel->Owner().ActiveSelf());
    hat->SetReward({.RewardType = SombreroRewardType::None});
    EXPECT_FALSE(hat->_timeFreeze->ActiveSelf());
    EXPECT_FALSE(hat->scoreLabel->Owner().ActiveSelf());
    // Shown after its delay, for its time.
    hat->ShowReward(0.5f, 1);
    hat->Tick(0.4f);
    EXPECT_FALSE(hat->shown);
    hat->Tick(0.2f);
    EXPECT_TRUE(hat->shown);
    hat->Tick(1);
    EXPECT_FALSE(hat->shown);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
