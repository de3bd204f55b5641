/*
 * Tracks a drawn-back kick from frame to frame. Begin clears the needle's time and places the
 * needle; each Step then measures the finger against the ball, settles whether this is a pull, and
 * only while it is one moves the power, needle and aim. Each Step builds on the fields the last
 * one left.
 */
#include "games/fieldgoal/rules/kick_pull.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {
constexpr float kRadiansToDegrees = 57.29577951308232f;
}

void KickPull::Begin(float startNeedle) {
    dragTimeAccum = 0;
    needle = startNeedle;
}

bool KickPull::Step(const PullFrame& f, const GameTuning& t) {
    // Tuning units per pixel: with area.y 400, ratio 0.5 and PullDistMax 100, a 200 pixel pull
    // gives 0.5 and so the full 100. Neither factor may be zero.
    const float scale = t.PullDistMax / (f.area.y * f.maxPullRatio);
    const tivra::Vec2 raw = f.pointer - f.area;
    tivra::Vec2 pull = raw * scale;
    dist = std::min(std::sqrt(pull.x * pull.x + pull.y * pull.y), t.PullDistMax);
    // Straight down is 0 degrees; down and to the right is negative.
    angle = -(tivra::exact::Atan2(raw.x, -raw.y) * kRadiansToDegrees);
    const bool was = valid;
    if (!valid) {
        valid = std::fabs(angle) < t.PullAngleHardThresh && dist > t.PullDistMin;
    } else if (std::fabs(angle) > t.PullAngleHardThresh + t.PullAngleHardHysterisis ||
               dist < t.PullDistMin - t.PullDistHysterisis) {
        valid = false;
    }
    if (valid) {
        // Past the soft limit the angle comes three quarters of the way back to it.
        const float soft = t.PullAngleSoftThresh;
        if (angle > soft) {
            // With a soft limit of 20, an angle of 40 becomes 25.
            angle -= (angle - soft) * 0.75f;
        } else if (angle < -soft) {
            angle -= (angle + soft) * 0.75f;
        }
        const float radians = angle / kRadiansToDegrees;
        pull = {dist * tivra::exact::Sin(-radians), -dist * tivra::exact::Cos(radians)};
    }
    const float length = std::sqrt(pull.x * pull.x + pull.y * pull.y);
    const tivra::Vec2 unit = length > 0 ? pull / length : tivra::Vec2(0, 0);
    pullPosition = f.area + unit * (dist / scale);
    if (valid) {
        pullAmount = std::clamp((dist - t.PullDistMin) / (t.PullDistMax - t.PullDistMin), 0.0f, 1.0f);
        const float low = t.ShotYdsToNeedleSpeedMin.Evaluate(f.shotYards);
        const float high = t.ShotYdsToNeedleSpeedMax.Evaluate(f.shotYards);
        const float r = std::clamp(t.PullAmountToNeedleSpeedRatio.Evaluate(pullAmount), 0.0f, 1.0f);
        float speed = f.boot ? low : low + (high - low) * r;
        if (f.slowAim) {
            speed *= 0.666f;
        }
        dragTimeAccum += speed * f.dt * t.NeedleSpeedBase;
        const float previous = needle;
        float next = t.DragTimeAccumToNeedleProgress.Evaluate(dragTimeAccum);
        // The needle rests exactly on the centre for the one frame in which it reaches or crosses it.
        if ((previous < 0 && next > -0.01f) || (previous > 0 && next < 0.01f)) {
            // The next frame starts from 0, so neither test holds and the needle moves on.
            next = 0;
        }
        needle = next;
        pullAim += (angle * t.LateralAimStrength - pullAim) * std::clamp(f.dt * 3 * t.LateralAimSharpness, 0.0f, 1.0f);
    } else {
        // The needle and the aim keep their last values; only the sweep restarts.
        dragTimeAccum = 0;
    }
    return valid != was;
}

}  // namespace Tivra3PrimeFieldGoalKicker
