#pragma once
// The pull of a kick, frame by frame: how far and which way the finger has drawn back from the ball (screen
// pixels from the lower left), whether that is a pull at all (with hysteresis), its power, the needle's sweep and
// the smoothed aim.

#include "engine/core/math.h"
#include "games/fieldgoal/rules/tuning.h"

namespace Tivra3PrimeFieldGoalKicker {

struct PullFrame {
    tivra::Vec2 pointer{0, 0};  // the finger
    tivra::Vec2 area{0, 0};     // the ball's pull area on the screen
    float maxPullRatio = 0.5f;  // the longest pull as a share of the area's height above the screen's foot
    float shotYards = 20;
    float dt = 0;
    bool boot = false;     // the needle stays at its slowest
    bool slowAim = false;  // the needle at two thirds of its speed
};

class KickPull {
public:
    // A new pull: the needle starts at `needle` (a draw), no needle time yet.
    void Begin(float needle);
    // One frame of the pull; whether its validity changed.
    bool Step(const PullFrame& frame, const GameTuning& tuning);

    bool valid = false;
    float dragTimeAccum = 0;
    float needle = 0;
    float pullAmount = 0;
    float pullAim = 0;
    tivra::Vec2 pullPosition{0, 0};
    float angle = 0;
    float dist = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
