// The clock's warnings and callouts: amber at a minute, red from thirty seconds, the 30 and 10 callouts once and
// then 5 to 1, and time added above a warning arming it and the one-digit countdown again.

#include <gtest/gtest.h>

#include <vector>

#include "games/slotsdice/ui/timer_warning.h"

namespace Tivra3PrimeSlotsDice::testing {
namespace {

TEST(TimerWarnings, TheClockTurnsAndCallsOutAsTimeFallsAndArmsAgainWhenTimeIsAdded) {
    TimerWarningUI ui;
    ui.SetWarnings({{.m_warningAtTimeRemaining = 30, .m_timerState = TimerWarningUI::TimerState::Warning},
                    {.m_warningAtTimeRemaining = 60, .m_timerState = TimerWarningUI::TimerState::Alert}});
    std::vector<int> calls;
    ui.onCallout = [&](int s, const TimerWarningDefinition*) { calls.push_back(s); };
    std::vector<TimerWarningUI::TimerState> states;
    ui.onState = [&](TimerWarningUI::TimerState s) { states.push_back(s); };
    for (float t = 70; t > 2.5f; t -= 0.25f) {
        ui.UpdateWarning(t);
    }
    EXPECT_EQ(calls, (std::vector<int>{30, 10, 5, 4, 3}));
    EXPECT_EQ(states, (std::vector<TimerWarningUI::TimerState>{TimerWarningUI::TimerState::Alert,
                                                               TimerWarningUI::TimerState::Warning}));
    // Ten seconds added: the one-digit countdown and the red warning come again; 30 and 10 do not.
    calls.clear();
    for (float t = 12.5f; t > 0; t -= 0.25f) {
        ui.UpdateWarning(t);
    }
    EXPECT_EQ(calls, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(TimerWarningUI::CalloutText(30, 44), "<size=44>30 SECONDS");
    EXPECT_EQ(TimerWarningUI::CalloutText(10, 44), "<size=44>10 SECONDS");
    EXPECT_EQ(TimerWarningUI::CalloutText(5, 44), "<size=86>5");
    EXPECT_EQ(TimerWarningUI::CalloutText(1, 44), "<size=94>1");
    // A rise above every warning puts the clock back to normal.
    ui.UpdateWarning(90);
    EXPECT_EQ(ui.State(), TimerWarningUI::TimerState::Normal);
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
