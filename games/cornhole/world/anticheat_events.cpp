/*
 * Turns gestures into input reports. Aiming and throwing share one start time and one step
 * counter, so each start call must come before its ongoing calls, which are thinned out by time;
 * ends and flips are reported at once.
 */
#include "games/cornhole/world/anticheat_events.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"

namespace Tivra3PrimeCornhole {

namespace {

std::string AimText(tivra::Vec3 aimPoint) {
    return tivra::Format("{0:0.0}, {1:0.0}", double(aimPoint.x), double(aimPoint.z));
}

}  // namespace

// Step 0 counts as already reported, because the start report covers it.
void AnticheatEvents::BeginGesture() {
    lastDragDurationIndex = 0;
    dragStartTime = tivra::Time::Now();
}

// With the drag 0.4 s old the step is floor(0.8) = 0 and nothing is due; at 0.6 s it is 1 and a
// report goes out. A jump from there to 1.7 s gives step 3 and a single report, with step 2
// skipped.
bool AnticheatEvents::NextStep() {
    const int step = int(std::floor((tivra::Time::Now() - dragStartTime) * 2));
    if (step == lastDragDurationIndex) {
        return false;
    }
    lastDragDurationIndex = step;
    return true;
}

void AnticheatEvents::Report(const char* action, tivra::Vec2 pointer, const std::string& value) {
    reporter.ReportInput(action, Tivra3PrimeCommon::TouchPoint{pointer.x, pointer.y}, "", value);
}

void AnticheatEvents::OnAimingStart(tivra::Vec2 pointer, tivra::Vec3 aimPoint) {
    BeginGesture();
    Report(Keys::kAimingStart, pointer, AimText(aimPoint));
}

void AnticheatEvents::OnAimingOngoing(tivra::Vec2 pointer, tivra::Vec3 aimPoint) {
    if (NextStep()) {
        Report(Keys::kAimingOngoing, pointer, AimText(aimPoint));
    }
}

void AnticheatEvents::OnAimingEnd(tivra::Vec2 pointer) {
    Report(Keys::kAimingFinish, pointer, "");
}

void AnticheatEvents::OnThrowStart(tivra::Vec2 pointer) {
    BeginGesture();
    Report(Keys::kThrowStart, pointer, "");
}

void AnticheatEvents::OnThrowOnGoing(tivra::Vec2 pointer, float thumbX, float thumbY, float spin) {
    if (NextStep()) {
        Report(Keys::kThrowOngoing, pointer,
               tivra::Format("({0:0.0}, {1:0.0}, {2:0.0})", double(thumbX), double(thumbY), double(spin)));
    }
}

void AnticheatEvents::OnThrowEnd(tivra::Vec2 pointer) {
    Report(Keys::kThrowFinish, pointer, "");
}

void AnticheatEvents::OnFlipBag(tivra::Vec2 pointer) {
    Report(Keys::kFlipBag, pointer, "");
}

}  // namespace Tivra3PrimeCornhole
