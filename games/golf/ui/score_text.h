#pragma once
// The heads-up score's texts: the points with each group of digits monospaced, so that a count-up does not jitter,
// and in a tournament round the time left, as minutes and two-digit seconds.

#include <string>

namespace Tivra3PrimeGolf {

struct ScoreText {
    // 12345 -> "<mspace=40>12</mspace>,<mspace=40>345</mspace>"; negative numbers keep their sign.
    static std::string Points(long long points, int mspace = 40);
    // Seconds left, rounded up, at least 0: 61.2 -> "1:02" with the digits monospaced.
    static std::string TimeLeft(double seconds);
    // The shown value of a count-up `progress` (0..1) of the way from `from` to `to`.
    static int CountUp(int from, int to, float progress);
    // The gap between the count-up's ticks for a gain of `points`: 0.12 s for a few points down to 0.05 s from
    // 5,000 on, so that a big gain ticks fast.
    static float CountupInterval(int points);
    // The next tick's time after `now`: the gap plus a jitter of up to `jitter` / 2 either way, from a draw
    // `draw01` in 0..1 (taken from the presentation's own random stream).
    static double NextCountupTick(double now, int points, float jitter, float draw01);
    static constexpr float kCountupJitter = 0.02f;
};

}  // namespace Tivra3PrimeGolf
