// The money displays: the pool's wheels roll the steps each digit passes (borrows included) and end on the amount,
// with a separator between each three dollar digits; the payout counts to its amount or jumps there.

#include "tournament/mode/lobby/prize_tickers.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"

namespace TivSuperTournament {
namespace {

// Ticks lists the lowest digit first. From 95 to 103 the units wheel takes 8 steps, the tens go
// from 9 to 10, which is 1, and the hundreds from 0 to 1. Counts carry no sign, so 103 to 95 gives
// the same list.
TEST(PrizeTickers, EachWheelRollsTheStepsItsDigitPasses) {
    struct Case {
        std::int32_t from, to;
        std::vector<int> ticks;
        float time;
    };
    for (const Case& c : {Case{0, 5, {5}, 1.25f}, Case{95, 103, {8, 1, 1}, 1.0f}, Case{103, 95, {8, 1, 1}, 1.0f},
                          Case{0, 50000, {50000, 5000, 500, 50, 5}, 1.25f}, Case{720, 720, {0, 0, 0}, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const std::vector<int> ticks = ProgressiveTicker::Ticks(c.from, c.to);
        EXPECT_EQ(ticks, c.ticks);
        // The time does not grow with the amount: a roll to 5 and one to 50000 both take 1.25
        // seconds.
        EXPECT_FLOAT_EQ(ProgressiveTicker::RollTime(ticks), c.time);
    }
    // Amounts are in cents. Unlike the pool's wheels, the payout text puts no separator between
    // thousands.
    EXPECT_EQ(TextTickerValue::AsPayoutString(2500), "$25.00");
    EXPECT_EQ(TextTickerValue::AsPayoutString(1234), "$12.34");
    EXPECT_EQ(TextTickerValue::AsPayoutString(5), "$0.05");
    EXPECT_EQ(TextTickerValue::AsPayoutString(123456789), "$1234567.89");
}

TEST(PrizeTickers, TheWheelsEndOnTheAmountAndThePayoutCountsToIt) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("TickerTest", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        ProgressiveTicker::Build(canvas.Child("Pool"), 30, 22);
        tivra::Ui payout = canvas.Child("Payout");
        auto* text = payout.Add<TextTickerValue>().TryGet();
        text->_targetText = payout.Add<tivra::Label>();
    });
    tivra::Scene& scene = scenes.LoadNow("TickerTest", tivra::LoadMode::Additive);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    ProgressiveTicker* pool = scene.FindComponents<ProgressiveTicker>().front();
    TextTickerValue* payout = scene.FindComponents<TextTickerValue>().front();
    // A pool of zero still needs one dollar digit and two for the cents.
    EXPECT_EQ(pool->Reading(), "$0.00") << "three wheels at least";
    pool->SetValue(5);
    tivra::Engine::Get().StepFrames(70, 1.0f / 60);
    EXPECT_EQ(pool->Reading(), "$0.05");
    pool->SetValue(1234567);
    // Half a second is less than the shortest roll time tested above, one second, so the wheels
    // cannot have arrived yet.
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_NE(pool->Reading(), "$12,345.67") << "still rolling";
    tivra::Engine::Get().StepFrames(60 * 3, 1.0f / 60);
    EXPECT_EQ(pool->Reading(), "$12,345.67");
    // 1234567 needed seven wheels, and they stay when the amount drops: 9500 fills four of them
    // and the other three read 0, separator included.
    pool->SetValue(9500);  // down: fewer digits leave the higher wheels at 0
    tivra::Engine::Get().StepFrames(60 * 3, 1.0f / 60);
    EXPECT_EQ(pool->Reading(), "$00,095.00");

    // Without animation the text is right as soon as the call returns; no frame is run before the
    // check.
    payout->SetValue(2500, false, 0);
    EXPECT_EQ(payout->_targetText->PlainText(), "$25.00");
    // The delay of 0.25 s is 15 frames, so the first value recorded below still has to be the old
    // 2500.
    payout->SetValue(5000, true, 0.25f);
    std::vector<std::int32_t> shown;
    for (int frame = 0; frame < 60; ++frame) {
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        // Only changes are recorded, so the size of the list is the number of different amounts
        // seen. The check for an empty list has to come first, as back() needs an element.
        if (shown.empty() || shown.back() != payout->Current()) {
            shown.push_back(payout->Current());
        }
    }
    EXPECT_GT(shown.size(), 5u) << "it counts through amounts between";
    EXPECT_EQ(shown.front(), 2500) << "nothing moves during the delay";
    EXPECT_EQ(shown.back(), 5000);
    EXPECT_EQ(payout->_targetText->PlainText(), "$50.00");
    scenes.Unload("TickerTest");
    tivra::Engine::Get().StepFrames(2);
    tivra::Engine::Get().Reset();
}

TEST(PrizeTickers, AWheelRollsThroughItsStepsAndWrapsPastZero) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("DigitTest",
                    [](tivra::Scene& scene) { tivra::Ui::Screen(scene).Child("Digit").Add<ProgressTickerDigit>(); });
    tivra::Scene& scene = scenes.LoadNow("DigitTest", tivra::LoadMode::Additive);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    ProgressTickerDigit* digit = scene.FindComponents<ProgressTickerDigit>().front();
    // The digits the wheel passes through on a roll of one second.
    auto roll = [&](int from, int to, float ticks, bool subtract) {
        // The first call sets the starting digit at once, so that no roll from the case before
        // carries over; the second starts the roll to be watched.
        digit->SetValue(from, 0, true, false, 0);
        digit->SetValue(to, ticks, false, subtract, 1.0f);
        std::vector<int> passed{digit->Shown()};
        // 70 frames are about 1.17 s, enough for a roll of one second to finish.
        for (int frame = 0; frame < 70; ++frame) {
            tivra::Engine::Get().StepFrames(1, 1.0f / 60);
            // The wheel's position is a fraction of a full turn and has to stay within 0 and 1
            // even when the digits wrap.
            EXPECT_GE(digit->Value(), 0.0f);
            EXPECT_LE(digit->Value(), 1.0f);
            if (passed.back() != digit->Shown()) {
                passed.push_back(digit->Shown());
            }
        }
        return passed;
    };
    // Three steps on from 9 pass 0 and 1 and end on 2. Going down, the steps are negative: three
    // back from 2 pass 1 and 0 and end on 9.
    EXPECT_EQ(roll(9, 2, 3, false), (std::vector<int>{9, 0, 1, 2}));
    EXPECT_EQ(roll(2, 9, -3, true), (std::vector<int>{2, 1, 0, 9}));
    EXPECT_EQ(roll(4, 7, 0, false), (std::vector<int>{4, 5, 7})) << "one step forward, then the digit itself";
    // Subtracting with no steps: still for the roll's time, then the digit.
    digit->SetValue(4, 0, true, false, 0);
    digit->SetValue(1, 0, false, true, 1.0f);
    // 50 frames are about 0.83 s, short of the one second; the 20 after them take it past the end.
    tivra::Engine::Get().StepFrames(50, 1.0f / 60);
    EXPECT_EQ(digit->Shown(), 4);
    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    EXPECT_EQ(digit->Shown(), 1);
    // Each digit is a tenth of the turn, so 1 stands at 0.1.
    EXPECT_FLOAT_EQ(digit->Value(), 0.1f);
    // A new value cancels the running roll; a switched-off wheel shows its value at once.
    digit->SetValue(3, 5, false, false, 1.0f);
    tivra::Engine::Get().StepFrames(10, 1.0f / 60);
    digit->SetValue(6, 0, true, false, 0);
    // Longer than the cancelled roll had left, so if it were still running it would have put 3
    // back by now.
    tivra::Engine::Get().StepFrames(70, 1.0f / 60);
    EXPECT_EQ(digit->Shown(), 6);
    digit->Owner().SetActive(false);
    digit->SetValue(8, 4, false, false, 1.0f);
    // No frame runs between the call and this check, so the inactive wheel cannot have rolled
    // there.
    EXPECT_EQ(digit->Shown(), 8);
    digit->Owner().SetActive(true);
    // Switching the wheel on again starts no late roll; the digit stays.
    EXPECT_EQ(digit->Shown(), 8);
    scenes.Unload("DigitTest");
    tivra::Engine::Get().StepFrames(2);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace TivSuperTournament
