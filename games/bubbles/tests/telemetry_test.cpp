// The input telemetry's reports: their actions, keys and values, whole-pixel points and the half-second drag clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bubbles/world/anticheat_monitor.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(BubblesTelemetry, DragsAreReportedAtMostOnceAHalfSecondAndPointsInWholePixels) {
    // Play's pieces raise on the channel; the monitor hears it.
    AntiCheatSO channel;
    AntiCheatMonitor monitor(channel);
    std::vector<std::string> reports;
    double clock = 10;
    monitor.now = [&] { return clock; };
    monitor.sink = [&](const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                       const std::string& value) {
        reports.push_back(action + " " + x + " " + y + " " + key + " " + value);
    };
    channel.AimDragStarted.Raise({100.6f, 20.4f});
    for (double at : {0.2, 0.4, 0.6, 0.9, 1.0}) {
        clock = 10 + at;
        channel.AimDragContinued.Raise({100, 20});
    }
    channel.AimFired.Raise("Red", {0.5f, 0.866f}, {100, 20});
    channel.PowerupTapped.Raise(2, {5, 6});
    channel.PowerupApplied.Raise("BOMB", {5, 6}, false);
    channel.HopperTapped.Raise(1, {7, 8});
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
