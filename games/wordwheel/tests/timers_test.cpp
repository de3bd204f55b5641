// The countdowns: ticks, lost time charged to the running state and then to the next, and the speed bonus's
// pause.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

class WordWheelTimers : public WordWheelFixture {
protected:
    void Lose(int ms) { runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(ms)); }
    Stamped<TimeChangeEvent> times;
};

TEST_F(WordWheelTimers, TheTurnChoiceReportsItsWholeLengthFirstAndLosesTheTurnATickLater) {
    StartGame(0, tivra::Value::MakeObject());
    times.Listen(*runtime);
    int open = Await(turns, 0);
    int lost = Await(turnChanges, 1);
    ASSERT_EQ(times.seen.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(times.seen[size_t(i)].first - open, 1000 * (i + 1));
        EXPECT_EQ(times.seen[size_t(i)].second.Time, 10000 - 1000 * i);
    }
    EXPECT_EQ(times.seen[10].second.Time, 0);
    EXPECT_EQ(lost - open, 11000);
    EXPECT_EQ(turnChanges.seen[1].second.Turns, 6);
    // The times-up message waits 2 s, then the next turn opens with a full countdown.
    EXPECT_EQ(Await(turns, 1) - open, 13000);
}

// A spin turns one full turn and on to a money wedge, 62 ms a wedge, from where the last one stopped; time away
// during it restarts the turn from where the wheel should now be, with only the wedges left to go.
TEST_F(WordWheelTimers, ASpinTurnsOnFromTheLastWedgeAndTimeAwayShortensItsTurn) {
    StartGame(0, tivra::Value::MakeObject());
    Stamped<SpinWheelEvent> starts;
    Stamped<ResetSpinWheelEvent> resets;
    starts.Listen(*runtime);
    resets.Listen(*runtime);
    int from = 0;
    for (size_t spin = 0; spin < 2; ++spin) {
        int open = Await(turns, spin);
        At(open + 1000, std::make_shared<SpinInputMessage>());
        ASSERT_EQ(starts.seen.size(), spin + 1);
        const SpinWheelEvent& e = starts.seen.back().second;
        EXPECT_NE(e.EndIndex, 4);
        EXPECT_NE(e.EndIndex, 18);
        int b = e.EndIndex - from;
        if (b <= 0) {
            b += 24;
        }
        EXPECT_EQ(e.Steps, 24 + b) << "spin " << spin << " from wedge " << from;
        EXPECT_EQ(e.Duration, e.Steps * 62);
        if (spin == 0) {
            RunTo(open + 1000 + 500);
            Lose(1000);
            ASSERT_EQ(resets.seen.size(), 1u);
            const ResetSpinWheelEvent& r = resets.seen.back().second;
            const int left = e.Duration - 1500;
            EXPECT_EQ(r.Duration, left);
            EXPECT_EQ(r.Steps, left / 62);
            EXPECT_EQ(r.EndIndex, e.EndIndex);
            int start = e.EndIndex - left / 62;
            EXPECT_EQ(r.StartIndex, start < 0 ? start + 24 : start);
            EXPECT_EQ(Await(spins, 0), open + 1000 + 500 + left);
        } else {
            EXPECT_EQ(Await(spins, spin), open + 1000 + e.Duration);
        }
        from = e.EndIndex;
        // The consonant's call times out, and the next turn opens.
        Await(turnChanges, spin + 1);
    }
}

TEST_F(WordWheelTimers, TimeAwayIsChargedToTheRunningCountdownThenToTheNext) {
    StartGame(0, tivra::Value::MakeObject());
    times.Listen(*runtime);
    int open = Await(turns, 0);
    RunTo(open + 7000);
    // 3000 ms left to report and the end a tick after: 5000 ms away ends the turn on return, and the 2000 ms
    // left over end the times-up wait at once, so the next turn opens.
    Lose(5000);
    EXPECT_EQ(turnChanges.seen.size(), 2u);
    EXPECT_EQ(model->GetReducedTime(), 0);
    EXPECT_EQ(Current(), &model->GetPlayerInputState());
    EXPECT_EQ(Await(turns, 1), open + 7000);
}

TEST_F(WordWheelTimers, AShortAbsenceShortensTheCountdownWithoutATick) {
    StartGame(0, tivra::Value::MakeObject());
    times.Listen(*runtime);
    int open = Await(turns, 0);
    RunTo(open + 4600);
    // Next tick 400 ms away, 6000 ms left to report: 2500 ms away leaves 4000 to report 900 ms from now.
    Lose(2500);
    size_t before = times.seen.size();
    RunTo(open + 4600 + 899);
    EXPECT_EQ(times.seen.size(), before);
    RunTo(open + 4600 + 900);
    ASSERT_EQ(times.seen.size(), before + 1);
    EXPECT_EQ(times.seen.back().second.Time, 4000);
}

TEST_F(WordWheelTimers, TimeAwayDuringTheIntroIsNotCharged) {
    StartGame(0, tivra::Value::MakeObject());
    RunTo(1000);
    Lose(60000);
    EXPECT_EQ(model->GetReducedTime(), 0);
    int open = Await(turns, 0);
    EXPECT_EQ(Await(turnChanges, 1) - open, 11000);
}

TEST_F(WordWheelTimers, ThePausedSpeedBonusDeliversItsTickThatLongAfterTheResume) {
    StartGame(0, tivra::Value::MakeObject());
    int open = Await(turns, 0);
    RunTo(open + 1700);
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), 4975);
    // Spinning 300 ms before a tick: the spin and the call pause it; the call resumes it on entry.
    At(open + 1700, std::make_shared<SpinInputMessage>());
    int call = Await(keyboards, 0);
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), 4975);
    RunTo(call + 250);
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), 4975);
    RunTo(call + 350);
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), 4950);
}

// The speed bonus loses one tick's worth each tick, the last when its time is spent, and never again.
TEST_F(WordWheelTimers, TheSpeedBonusTicksItsWholeLengthOnceAndThenStops) {
    StartGame(0, tivra::Value::MakeObject());
    Stamped<UpdateSpeedBonusEvent> bonus;
    bonus.Listen(*runtime);
    const int start = model->GetScoreModel().SpeedScore();
    BonusTimer timer(500, *model, 100);
    timer.StartTimer();
    RunTo(Time() + 450);
    EXPECT_EQ(bonus.seen.size(), 4u);
    EXPECT_TRUE(timer.IsActive());
    RunTo(Time() + 1000);
    ASSERT_EQ(bonus.seen.size(), 5u);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.RemainingTicks(), 0);
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), start - 5 * 25);
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
