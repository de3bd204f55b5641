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
};

}  // namespace Tivra3PrimeGolf
