// The prize meter of a paying entry on a bare screen: what it stands in for, a total that passes three places at
// once, a meter hidden in the scene, and a change that waits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/common/hud/prize_meter.h"
#include "games/hiddenobject/ui/payout_display.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeHiddenObject {
namespace {

// The engine is one global instance, so it is reset both before and after each test to keep scenes
// and pending work from carrying over. The raw pointers below come from the scene made here and
// are meant for use only until TearDown resets the engine.
struct PayoutDisplayTest : ::testing::Test {
    void SetUp() override {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Payout");
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        score = canvas.Child("Score").Object();
        partner = canvas.Child("Partner").Object();
        partner->SetActive(false);
        tivra::Ui root = canvas.Child("Meter");
        meter = root.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
        meter->fill = root.Child("Fill").Add<tivra::Image>();
        // Sound keys are recorded in the order they are asked for, so a test can check both how
        // many there were and their sequence.
        meter->playSound = [this](const char* key) { heard.emplace_back(key); };
        display = root.Object()->AddComponent<PayoutDisplay>();
        display->meter = tivra::Ref(meter);
        // The score starts active and the partner inactive, the reverse of what Initialize leaves,
        // so the swap and its undoing by Clear both show.
        display->objectsToDisable = {tivra::Ref(score)};
        display->partnerObject = tivra::Ref(partner);
        root.Object()->SetActive(false);
        // Each row is a place, its prize and the total it needs, best place first. The index
        // therefore falls as the total grows: 1500 reaches only the 1000 row, index 2, while 3500
        // reaches all three and ends at index 0.
        info.payoutTable.payouts = {{1, 50, 3000}, {2, 20, 2000}, {3, 10, 1000}};
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    Tivra3PrimeAPI::TournamentInfo info;
    tivra::SceneObject* score = nullptr;
    tivra::SceneObject* partner = nullptr;
    Tivra3PrimeCommon::PrizeMeter* meter = nullptr;
    PayoutDisplay* display = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PayoutDisplayTest, ItStandsInForItsPiecesUntilCleared) {
    display->Initialize(info);
    EXPECT_TRUE(display->Owner().ActiveSelf());
    EXPECT_FALSE(score->ActiveSelf());
    EXPECT_TRUE(partner->ActiveSelf());
    // With three rows, 3 is one past the last index, so it must not be used to look up a row.
    EXPECT_EQ(display->payoutIndex(), 3) << "no place reached";
    EXPECT_EQ(meter->TargetAmount(), 0);
    display->Clear();
    EXPECT_FALSE(display->Owner().ActiveSelf());
    EXPECT_TRUE(score->ActiveSelf());
    EXPECT_FALSE(partner->ActiveSelf());
}

// Three places passed at once: the bar fills three times, a place at a time, the prize bumping each time and the
// last to the top prize, and then stands full.
TEST_F(PayoutDisplayTest, ATotalPastThreePlacesFillsTheBarThreeTimes) {
    display->Initialize(info);
    display->OnScoreDisplayChangedAnimated(3500);
    EXPECT_TRUE(display->IsAnimating());
    Step(20);
    EXPECT_EQ(display->payoutIndex(), 3) << "at 1.75 bars a second the first fill takes over half a second";
    // Now 40 frames have run, about 0.67 seconds or 1.17 bars: one place is passed and the second
    // fill is under way.
    Step(20);
    EXPECT_EQ(display->payoutIndex(), 2);
    // 130 frames in all give about 2.17 seconds, time for some 3.8 bars, so the three fills have
    // room to finish.
    Step(90);
    EXPECT_EQ(display->payoutIndex(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"SoundPayoutUp", "SoundPayoutUp", "SoundPayoutMax"}));
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 50);
    Step(60);
    EXPECT_FALSE(display->IsAnimating());
    EXPECT_FLOAT_EQ(display->meter->fill->fillAmount, 1);
}

// A total that arrives while the meter is inactive is dropped, not queued: after reactivation
// nothing animates until the delayed update is due.
TEST_F(PayoutDisplayTest, AHiddenMeterIgnoresTotalsAndADelayedOneWaits) {
    display->Initialize(info);
    display->Owner().SetActive(false);
    display->OnScoreDisplayChangedAnimated(1500);
    EXPECT_EQ(display->payoutIndex(), 3);
    EXPECT_FALSE(display->IsAnimating());
    display->Owner().SetActive(true);
    // Half a second is 30 frames, so the checks after 20 and 40 frames fall on either side of it.
    display->UpdateScoreDisplayDelayed(1500, 0.5f);
    Step(20);
    EXPECT_FALSE(display->IsAnimating()) << "still waiting";
    Step(20);
    EXPECT_TRUE(display->IsAnimating());
    Step(120);
    EXPECT_EQ(display->payoutIndex(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"SoundPayoutUp"}));
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
