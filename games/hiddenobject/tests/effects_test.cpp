// The grog's warp eases between its strengths over its whole duration, from wherever it stands.

#include <gtest/gtest.h>

#include <vector>

#include "games/hiddenobject/world/warp_controller.h"

namespace Tivra3PrimeHiddenObject {

namespace {

// Frames of `dt` towards `target`; gives the strength after each.
std::vector<float> Frames(WarpEase& ease, float target, int frames, float dt = 0.05f) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(ease.Step(target, dt, 0.5f));
    }
    return out;
}

}  // namespace

TEST(WarpEaseTest, EasesInOutAndReversesOverTheWholeDuration) {
    WarpEase ease;
    // In: 0 to 0.2 over ten frames of 0.05 s, a straight line.
    const std::vector<float> in = Frames(ease, 0.2f, 10);
    EXPECT_NEAR(in[0], 0.02f, 1e-5f);
    EXPECT_NEAR(in[4], 0.10f, 1e-5f);
    EXPECT_FLOAT_EQ(in[9], 0.2f);
    // Held: nothing moves.
    EXPECT_FLOAT_EQ(Frames(ease, 0.2f, 3).back(), 0.2f);

    // Turned off while easing in, at 0.1: it comes down from 0.1 over the whole half second, not in a quarter.
    WarpEase half;
    Frames(half, 0.2f, 5);
    ASSERT_NEAR(half.Power(), 0.1f, 1e-5f);
    const std::vector<float> out = Frames(half, 0.0f, 10);
    EXPECT_NEAR(out[0], 0.09f, 1e-5f);
    EXPECT_NEAR(out[4], 0.05f, 1e-5f);
    EXPECT_GT(out[8], 0.0f);  // still on, so the effect is not yet switched off
    EXPECT_NEAR(out[9], 0.0f, 1e-6f);
    EXPECT_EQ(Frames(half, 0.0f, 1).back(), 0.0f);  // and then off

    // No duration: the target at once.
    WarpEase now;
    EXPECT_FLOAT_EQ(now.Step(0.2f, 0.016f, 0), 0.2f);
    EXPECT_FLOAT_EQ(now.Step(0.0f, 0.016f, 0), 0.0f);
}

}  // namespace Tivra3PrimeHiddenObject
