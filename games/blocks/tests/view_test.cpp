#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/blocks/tests/blocks_fixture.h"
#include "games/blocks/view/payout_display.h"

namespace Tivra3PrimeTilepath {
namespace {

class ViewTest : public testing::BlocksFixture {};

// Three paying places: 1,000 points win $10, 500 win $5, 100 win $1.
class PayoutDisplayTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        for (auto [place, prize, score] : {std::tuple{1, 10.0f, 1000}, std::tuple{2, 5.0f, 500}, {3, 1.0f, 100}}) {
            info.payoutTable.payouts.push_back({place, prize, score});
        }
        tivra::SceneObject* object = scene->CreateObject("Meter");
        meter = object->AddComponent<PayoutDisplay>();
        meter->fillMeterImage = tivra::Ref<tivra::Image>(object->CreateChild("Fill")->AddComponent<tivra::Image>());
        meter->PayoutAmountTxt = tivra::Ref<tivra::Label>(object->CreateChild("Prize")->AddComponent<tivra::Label>());
        std::vector<std::shared_ptr<const tivra::AnimationClip>> clips;
        for (const char* name : {"Idle", "BumpUp", "BumpDown", "Max"}) {
            auto clip = std::make_shared<tivra::AnimationClip>();
            clip->name = name;
            clip->length = 100;  // held, so that the last trigger stays readable
            clips.push_back(clip);
        }
        animator = object->AddComponent<tivra::Animator>();
        animator->controller = tivra::AnimatorController::Triggered(clips, "Idle");
        meter->anim = tivra::Ref<tivra::Animator>(animator);
        meter->Initialize(info);
    }
    // Long enough for any bar run and amount count to finish.
    void Settle() { Frames(300); }
    float Progress(int score) const { return info.payoutTable.CalculateProgressToNextPayout(score); }
    std::string Label() const { return meter->PayoutAmountTxt->Text(); }

    Tivra3PrimeAPI::TournamentInfo info;
    PayoutDisplay* meter = nullptr;
    tivra::Animator* animator = nullptr;
};

TEST_F(PayoutDisplayTest, StartsAtThePrizeForNoPointsWithAnEmptyBar) {
    EXPECT_EQ(meter->PayoutIndex(), 3);
    EXPECT_EQ(meter->Fill(), 0);
    EXPECT_EQ(Label(), "$0.00");
    EXPECT_EQ(meter->getPayoutIndex(99), 3);
    EXPECT_EQ(meter->getPayoutIndex(100), 2);
    EXPECT_EQ(meter->getPayoutIndex(5000), 0);
}

TEST_F(PayoutDisplayTest, PassingTwoPlacesRunsTheBarFullTwiceAndStopsPartWayToTheNext) {
    meter->OnScoreDisplayChangedAnimated(700);
    // 1.5 fills a second: after about 0.7 s the first place passed, the amount counting to $1.
    Frames(45);
    EXPECT_EQ(meter->PayoutIndex(), 2);
    EXPECT_EQ(meter->TargetAmount(), 1.0f);
    EXPECT_EQ(animator->CurrentState(), "BumpUp");
    Settle();
    EXPECT_EQ(meter->PayoutIndex(), 1);
    EXPECT_EQ(meter->TargetAmount(), 5.0f);
    EXPECT_FLOAT_EQ(meter->Fill(), Progress(700));
    EXPECT_EQ(Label(), "$5.00");
}

TEST_F(PayoutDisplayTest, TheTopPlaceFillsTheBarAndLosingPointsGivesItUpAtOnce) {
    meter->OnScoreDisplayChangedAnimated(1200);
    Settle();
    EXPECT_EQ(meter->PayoutIndex(), 0);
    EXPECT_EQ(meter->Fill(), 1);
    EXPECT_EQ(animator->CurrentState(), "Max");
    EXPECT_EQ(Label(), "$10.00");

    meter->OnScoreDisplayChangedAnimated(800);
    Frames(2);
    EXPECT_EQ(meter->PayoutIndex(), 1);  // at once, before the bar has drained
    EXPECT_EQ(meter->TargetAmount(), 5.0f);
    EXPECT_EQ(animator->CurrentState(), "BumpDown");
    Settle();
    EXPECT_FLOAT_EQ(meter->Fill(), Progress(800));

    // Down past every place: the amount goes to nothing.
    meter->OnScoreDisplayChangedAnimated(-50);
    Settle();
    EXPECT_EQ(meter->PayoutIndex(), 3);
    EXPECT_EQ(Label(), "$0.00");
    EXPECT_FLOAT_EQ(meter->Fill(), Progress(0));
}

TEST_F(PayoutDisplayTest, PointsWithinAPlaceOnlyMoveTheBar) {
    meter->OnScoreDisplayChangedAnimated(600);
    Settle();
    animator->Play("Idle");
    meter->OnScoreDisplayChangedAnimated(900);
    Settle();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(meter->TargetAmount(), 5.0f);
    EXPECT_FLOAT_EQ(meter->Fill(), Progress(900));
    // The same prize again changes nothing.
    meter->UpdatePrizeAmount(5.0f, false);
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(PayoutDisplayTest, AnInactiveMeterIgnoresScores) {
    meter->Clear();
    meter->OnScoreDisplayChangedAnimated(700);
    Settle();
    EXPECT_EQ(meter->PayoutIndex(), 3);
    EXPECT_EQ(meter->Fill(), 0);
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
