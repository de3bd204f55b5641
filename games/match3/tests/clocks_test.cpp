// The game clock and the countdowns held by long actions, and time added after the clock ran out.

#include <gtest/gtest.h>

#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

// An action that holds a gem for as long as the test likes.
class HoldGA : public GameAction {
public:
    std::string GetName() const override { return "Hold"; }
    int GetDuration() override { return 0; }
};

class ClocksTest : public testing::Match3Fixture {
protected:
    void StepTo(int ms) {
        PlayUntil(ms - 20);
        if (Time() < ms) {
            Frame(ms - Time());
        }
    }
    // (game time, time left) of every tick of the game clock.
    std::shared_ptr<std::vector<std::pair<int, int>>> Ticks() {
        auto ticks = std::make_shared<std::vector<std::pair<int, int>>>();
        runtime->AddEventListener(
            TimeUpdateEvent::ID,
            Tivra3PrimeLegacy::IEventListener(this, "ticks", [ticks, this](const Tivra3PrimeLegacy::IEvent& e) {
                ticks->emplace_back(Time(), static_cast<const TimeUpdateEvent&>(e).gameTimeLeft);
            }));
        return ticks;
    }
};

TEST_F(ClocksTest, AHoldMovesTheNextTickAndItTakesOnlyWhatWasLeftOfTheSecond) {
    StartGame({}, {});
    auto ticks = Ticks();
    // The first tick comes a second after the clock starts.
    while (ticks->empty()) {
        Frame(20);
    }
    auto [tick, left] = ticks->back();
    ModelTimer& clock = model->GetModelTimer();
    StepTo(tick + 300);
    clock.OnGameAction(2875);
    StepTo(tick + 1000);
    clock.OnGameAction(2875 - 700);  // a hold during the hold keeps what it first recorded
    StepTo(tick + 300 + 2875 + 1000);
    ASSERT_GE(ticks->size(), 3u);
    auto held = (*ticks)[ticks->size() - 2];
    auto after = ticks->back();
    EXPECT_EQ(held.first, tick + 300 + 2875);
    EXPECT_EQ(held.second, left - 700);
    EXPECT_EQ(after.first, tick + 300 + 2875 + 1000);
    EXPECT_EQ(after.second, left - 1700);
}

TEST_F(ClocksTest, ACountdownOfAMillisecondEndsAtItsFirstTick) {
    StartGame({}, {});
    WaitIdle();
    std::vector<int> left;  // this countdown's own reports
    runtime->AddEventListener(
        GeneralTimerUpdateEvent::ID,
        Tivra3PrimeLegacy::IEventListener(this, "left", [&left](const Tivra3PrimeLegacy::IEvent& e) {
            const auto& update = static_cast<const GeneralTimerUpdateEvent&>(e);
            if (update.timerReason == TimerReason::BalanceBoardTimer) {
                left.push_back(update.timeLeft);
            }
        }));
    int completed = 0;
    GeneralPurposeTimer timer(1, 1000, TimerReason::BalanceBoardTimer, [&completed] { ++completed; });
    int start = Time();
    timer.StartTimer();
    StepTo(start + 999);
    EXPECT_EQ(completed, 0);
    StepTo(start + 1000);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(left, (std::vector<int>{1, 0}));
    StepTo(start + 3000);
    EXPECT_EQ(completed, 1);
}

TEST_F(ClocksTest, TimeAddedAfterTheClockRanOutPlaysOnUntilTimesUp) {
    StartGame({}, {{"T", "60"}});
    ModelTimer& clock = model->GetModelTimer();
    // A gem still held as the clock runs out keeps time's up waiting for the board to rest.
    HoldGA hold;
    while (clock.GameTimeLeft() > 1000 || !clock.HasStarted()) {
        Frame(20);
    }
    WaitIdle();
    GemAt(0, 0)->Lock(&hold, nullptr);
    while (!model->GameIsOver()) {
        Frame(20);
    }
    ASSERT_EQ(clock.GameTimeLeft(), 0);
    ASSERT_FALSE(model->IsTimesUp());
    // Before time's up is declared the run goes on, the clock ticking again.
    clock.AddTime(3000);
    EXPECT_FALSE(model->GameIsOver());
    EXPECT_EQ(clock.GameTimeLeft(), 3000);
    EXPECT_TRUE(clock.HasStarted());
    PlayUntil(Time() + 1020);
    EXPECT_EQ(clock.GameTimeLeft(), 2000);
    GemAt(0, 0)->Unlock(&hold);
    while (!model->IsTimesUp()) {
        Frame(20);
    }
    int total = clock.TotalExtraTime;
    clock.AddTime(3000);
    EXPECT_EQ(clock.GameTimeLeft(), 0);
    EXPECT_EQ(clock.TotalExtraTime, total);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
