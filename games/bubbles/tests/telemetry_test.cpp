// The input telemetry's reports: their actions, keys and values, whole-pixel points and the half-second drag clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bubbles/world/anticheat_monitor.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(BubblesTelemetry, DragsAreReportedAtMostOnceAHalfSecondAndPointsInWholePixels) {
    AntiCheatMonitor monitor;
    std::vector<std::string> reports;
    double clock = 10;
    monitor.now = [&] { return clock; };
    monitor.sink = [&](const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                       const std::string& value) {
        reports.push_back(action + " " + x + " " + y + " " + key + " " + value);
    };
    monitor.OnAimStarted({100.6f, 20.4f});
    for (double at : {0.2, 0.4, 0.6, 0.9, 1.0}) {
        clock = 10 + at;
        monitor.OnAimContinued({100, 20});
    }
    monitor.OnBubbleFired("Red", {0.5f, 0.866f}, {100, 20});
    monitor.OnPowerupTapped(2, {5, 6});
    monitor.OnPowerupApplied("BOMB", {5, 6}, false);
    monitor.OnHopperTapped(1, {7, 8});
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "dragStart 101 20 aim ",
                           "dragUpdate 100 20 aim ",  // at 0.6 s
                           "dragUpdate 100 20 aim ",  // at 1.0 s
                           "dragEnd 100 20 fire bubble:Red, direction:(0.50,0.87)",
                           "tap 5 6 powerups slot:2",
                           "tap 5 6 applyPowerup BOMB",
                           "tap 7 8 hopper slot:1",
                       }));
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
