// The stroke once the aim is set: the swing's pull with its swinging needle, the putt's pull, the glides of the
// handles back to rest before the golfer strikes, and the tap-in. The interface's handles report each drag here in
// screen pixels from the lower left; what the pull makes of power, twist, needle and the putt's aim is announced on
// the hub, and the displays only draw it.

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "framework/util/proto_utility.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

namespace {

// Share of a full pull above which a swing counts as an overpull: with the plain layout's 240
// pixel pull, beyond 228 pixels.
constexpr float kOverpull = 0.95f;
// Distance from the centre within which the needle is caught at exactly 0.
constexpr float kNeedleSnap = 0.01f;
// How far out the needle must have swung before its next perfect moment may be predicted.
constexpr float kNeedleRearm = 0.5f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kMetresToFeet = 3.28084f;

// False for a NaN as well as for an infinity, so a bad reading from the interface can be dropped
// before it spreads through the pull's arithmetic.
bool Finite(tivra::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The angle of v in degrees from straight down, positive down and to the right.
float ThetaFromDown(tivra::Vec2 v) {
    return tivra::exact::Atan2(v.y, v.x) * kRadToDeg + 90;
}

// The screen point at `dist` from `origin`, `degrees` from straight down.
tivra::Vec2 AtAngle(tivra::Vec2 origin, float dist, float degrees) {
    // The inverse of `ThetaFromDown`: 0 degrees steps straight down (the cosine is negated because
    // y grows upwards), 90 steps to the right.
    const float a = degrees * kDegToRad;
    return origin + dist * tivra::Vec2(tivra::exact::Sin(a), -tivra::exact::Cos(a));
}

// Asks the interface anew on each call, so a pull area that has moved is followed. With no
// function set, no answer or a non-finite one, the plain layout's centre stands in.
tivra::Vec2 AreaScreen(const PullSite& site) {
    if (site.areaScreen) {
        if (const auto at = site.areaScreen(); at && Finite(*at)) {
            return *at;
        }
    }
    return PlainPullLayout::Area();
}

}  // namespace

// Both sides of the answer are above zero, which `FixupInteractionPosition` relies on when it
// divides by half the size.
tivra::Vec2 GameController::ScreenSize() const {
    if (screenSize) {
        const tivra::Vec2 size = screenSize();
        if (Finite(size) && size.x > 0 && size.y > 0) {
            return size;
        }
    }
    return PlainPullLayout::Screen();
}

// Brings a drag point back into the usable screen by shrinking its offset from the centre, which
// keeps its direction; clamping x and y apart would bend the angle. A non-finite point becomes the
// centre.
tivra::Vec2 GameController::FixupInteractionPosition(tivra::Vec2 pos) const {
    if (!Finite(pos)) {
        return ScreenSize() * 0.5f;
    }
    const tivra::Vec2 c = ScreenSize() * 0.5f;
    // k is how many times too far out the point lies, taken from the worst side. The top limit is
    // tighter, at 0.8 of the half height: on a 540 by 1170 screen a point at (270, 1170) gives 585
    // / 468 = 1.25 and lands at y = 585 + 468 = 1053.
    const float k = std::max({1.0f, std::fabs(pos.x - c.x) / c.x, -(pos.y - c.y) / c.y, (pos.y - c.y) / (0.8f * c.y)});
    return k > 1 ? c + (pos - c) / k : pos;
}

// The field is written before the hub is told, so a listener that reads the controller back finds
// the new state. The event is raised on every call, even when the value has not changed. The
// setters below keep the same order.
void GameController::SetExecuteState(EExecuteState next) {
    executeState = next;
    hub->gameControllerExecuteStateChanged.Raise(next);
}

void GameController::SetPuttingState(EPuttingState next) {
    puttingState = next;
    hub->gameControllerPuttingStateChanged.Raise(next);
}

void GameController::SetCurrentPower(float power) {
    shotParams.power = power;
    hub->currentPowerChanged.Raise(power);
}

void GameController::SetCurrentTwist(float twist) {
    shotParams.twist = twist;
    hub->currentTwistChanged.Raise(twist);
}

void GameController::SetCurrentNeedle(float needle) {
    shotParams.needle = needle;
    hub->currentNeedleChanged.Raise(needle);
}

// The location is recorded in every state, but the interface's handle is left alone during Init.
void GameController::SetPullHandleLocation(tivra::Vec2 position) {
    pullHandleLocation = position;
    if (swingPull.placeHandle && state != EState::Init) {
        swingPull.placeHandle(position);
    }
}

void GameController::SetPuttingPullHandleLocation(tivra::Vec2 position) {
    puttingPullHandleLocation = position;
    if (puttingPull.placeHandle && state != EState::Init) {
        puttingPull.placeHandle(position);
    }
}

// Without a converter the local space is the offset from the area's centre: in the plain layout
// (270, 210) becomes (0, -120). An empty answer means the point could not be converted, and
// callers then leave the handle where it was.
std::optional<tivra::Vec2> GameController::HandleLocal(const PullSite& site, tivra::Vec2 screen) const {
    if (site.screenToLocal) {
        const auto local = site.screenToLocal(screen);
        return local && Finite(*local) ? local : std::nullopt;
    }
    return screen - AreaScreen(site);
}

// Also the way back after a pull let go short or invalid. The sub-state has to return to Idle
// here, because the end of a drag is judged by whatever sub-state was set last.
void GameController::BeginExecute() {
    SetState(EState::ExecuteIdle);
    SetExecuteState(EExecuteState::Idle);
    SetPullHandleLocation(idlePullHandleLocation);
}

void GameController::OnPullHandleBeginDrag(tivra::Vec2 position) {
    if (state != EState::ExecuteIdle) {
        return;
    }
    pullHandleDragStart = FixupInteractionPosition(position);
    BeginExecuteEngage();
}

// Starts the needle's run from the beginning of its curve at plain speed; the first drag step then
// replaces the speed factor with one drawn from the pull.
void GameController::BeginExecuteEngage() {
    needleAccum = 0;
    pullNeedleSpeedCoef = 1;
    predictionTriggeredThisPass = false;
    SetState(EState::ExecuteEngaged);
}

// Turns one drag step into a sub-state, a handle position, power, twist and needle speed.
// Everything is measured afresh from the area's centre, so no step depends on the one before.
void GameController::OnPullHandleDrag(tivra::Vec2 position) {
    if (state != EState::ExecuteEngaged) {
        return;
    }
    const FlowTuning& flow = tunings.flow;
    const tivra::Vec2 p = FixupInteractionPosition(position);
    const tivra::Vec2 o = AreaScreen(swingPull);
    tivra::Vec2 m = o - tivra::Vec2(0, PlainPullLayout::kFullPull);
    if (swingPull.maxPullScreen) {
        if (const auto marker = swingPull.maxPullScreen(); marker && Finite(*marker)) {
            m = *marker;
        }
    }
    // In the plain layout the area is at (270, 330) and the marker at (270, 90), so a drag to
    // (270, 210) has dist 120, reach 240 and pull 0.5.
    tivra::Vec2 v = p - o;
    float dist = std::sqrt(v.x * v.x + v.y * v.y);
    const float reach = o.y - m.y;
    // The reach is vertical only. A marker level with the area would divide by zero, so pull
    // becomes -1 and the step ends up as a short pull.
    float pull = reach != 0 ? dist / reach : -1.0f;
    // A pull past the marker is shortened to full length at the same angle, so power never reads
    // beyond a pull of 1.
    if (pull > 1) {
        v = v / pull;
        dist = dist / pull;
        pull = 1;
    }
    float theta = ThetaFromDown(v);
    // Folds the upper left into negative angles, 225 becoming -135, so that the left and right
    // limits below can be symmetric.
    if (theta > 180) {
        theta -= 360;
    }
    EExecuteState next = EExecuteState::ValidPull;
    tivra::Vec2 handle = p;
    float twistAngle = 0;
    const bool practising = practiceSwingCount >= 1;
    // A practice swing has its own, separate window for length and angle. It is tested first, and
    // a pull outside it counts as short, so letting go returns the handle to rest instead of
    // swinging.
    if (pull < 0 || (practising && (pull < flow.tutorialShortPullThreshold || pull > flow.tutorialMaxPullThreshold ||
                                    std::fabs(theta) > flow.tutorialMaxPullThetaInvalid))) {
        next = EExecuteState::ShortPull;
        handle = AtAngle(o, dist, theta);
        twistAngle = theta;
    } else if (theta < -flow.maxPullThetaInvalid) {
        // Too far to the side: the handle stays under the finger while the twist is pinned at its
        // full value on that side.
        next = EExecuteState::InvalidPull;
        twistAngle = -flow.maxPullThetaClamp;
    } else if (theta > flow.maxPullThetaInvalid) {
        next = EExecuteState::InvalidPull;
        twistAngle = flow.maxPullThetaClamp;
    } else {
        next = pull > kOverpull ? EExecuteState::Overpull : EExecuteState::ValidPull;
        // Between the clamp and the invalid limit the pull still counts, but the handle stops
        // turning at the clamp and no longer follows the finger sideways.
        twistAngle = std::clamp(theta, -flow.maxPullThetaClamp, flow.maxPullThetaClamp);
        handle = AtAngle(o, dist, twistAngle);
    }
    if (const auto local = HandleLocal(swingPull, handle)) {
        SetPullHandleLocation(*local);
    }
    SetExecuteState(next);
    SetCurrentPower(flow.executePullToPowerCurve.Evaluate(pull));
    // Guards the division below against a clamp of zero. With a clamp of 20 degrees, for example,
    // an angle of -10 gives a twist of -0.5.
    const float clampAngle = flow.maxPullThetaClamp > 0 ? flow.maxPullThetaClamp : 1.0f;
    SetCurrentTwist(std::clamp(twistAngle / clampAngle, -1.0f, 1.0f));
    pullNeedleSpeedCoef = flow.executePullToNeedleSpeed.Evaluate(pull);
}

// The release position is ignored: the last drag step has already settled the sub-state, power and
// twist, and the last frame the needle.
void GameController::OnPullHandleOnEndDrag(tivra::Vec2 /*position*/) {
    if (state != EState::ExecuteEngaged) {
        return;
    }
    switch (executeState) {
        case EExecuteState::Idle:
            // A drag that ended before any step stays engaged, waiting for the next.
            return;
        case EExecuteState::ShortPull:
        case EExecuteState::InvalidPull:
            BeginExecute();
            return;
        case EExecuteState::ValidPull:
        case EExecuteState::Overpull:
            break;
    }
    // The shot is taken as the pull is let go (the strike follows once the swing reaches the ball).
    StampTakeShot();
    if (practiceSwingCount <= 0) {
        BeginPreShot();
    } else {
        TakePracticeSwing();
    }
}

void GameController::TakePracticeSwing() {
    // Only the needle decides whether a practice swing is good; the twist is just passed on to the
    // callout.
    const bool success = std::fabs(shotParams.needle) < tunings.flow.calloutNeedleTolerance;
    SetState(success ? EState::PracticeSwingSuccess : EState::PracticeSwingFail);
    TriggerShotCallout(shotParams.twist, shotParams.needle);
    // With a golfer in the scene its swing clip raises the swing's events (the strike counts a good practice swing,
    // `OnPlayerAvatarStrikeBall`); on its own the flow times them.
    if (!swingClipsAttached) {
        playerAvatarBeginSwing.Raise();
        After(tunings.flow.swingStrikeTime, [this] { playerAvatarStrikeBall.Raise(); });
        After(tunings.flow.swingCompleteTime, [this] { hub->playerAvatarCompleteSwing.Raise(); });
    }
    // The fallback end of this practice swing only: left over, it would cut the next one short.
    const int swing = ++practiceSwingSerial;
    After(tunings.flow.practiceSwingTime + (practiceAnimationShown ? 1.0f : 0.0f), [this, swing] {
        if (swing == practiceSwingSerial) {
            OnFinishTutorialMiss();
        }
    });
}

// Moves the needle one frame along its wag curve. The needle of the last frame, n, tells which
// side it is coming from, so a centre crossed between two frames is still noticed: n = -0.05 and a
// = 0.03 gives 0. On the next frame n is 0, neither test holds, and the needle swings on.
void GameController::UpdateExecuteEngaged(float deltaTime) {
    const float n = shotParams.needle;
    const float speed = workingExecuteTuning.needleSpeed * pullNeedleSpeedCoef;
    needleAccum += deltaTime * speed;
    float a = tunings.flow.executeWagCurve.Evaluate(needleAccum);
    if ((n < 0 && a > -kNeedleSnap) || (n > 0 && a < kNeedleSnap)) {
        a = 0;  // caught at the centre in the frame it reaches or crosses it
    }
    // Looks one more frame of the same length ahead, so that the perfect moment is announced
    // before the needle gets there. The flag keeps this to one announcement per pass, until the
    // needle has been more than 0.5 out again.
    const float b = tunings.flow.executeWagCurve.Evaluate(needleAccum + deltaTime * speed);
    if (((n < 0 && b > -kNeedleSnap) || (n > 0 && b < kNeedleSnap)) && !predictionTriggeredThisPass) {
        predictionTriggeredThisPass = true;
        hub->perfectNeedlePredicted.Raise();
    }
    if (std::fabs(n) > kNeedleRearm) {
        predictionTriggeredThisPass = false;
    }
    SetCurrentNeedle(a);
}

// Each frame covers the fraction f of the way still left, not of the whole glide: 100 pixels from
// rest, f = 0.25 leaves 75. Clamping f to 1 keeps the handle from overshooting.
void GameController::UpdatePreShot(float deltaTime) {
    const float f =
        std::clamp(TivProto::ProtoUtility::ProgressiveLerp(preshotTimeAccum, deltaTime, preShotTime), 0.0f, 1.0f);
    SetPullHandleLocation(pullHandleLocation + (idlePullHandleLocation - pullHandleLocation) * f);
}

void GameController::UpdatePrePutt(float deltaTime) {
    const float f =
        std::clamp(TivProto::ProtoUtility::ProgressiveLerp(preputtTimeAccum, deltaTime, preputtTime), 0.0f, 1.0f);
    SetPuttingPullHandleLocation(puttingPullHandleLocation +
                                 (idlePuttingPullHandleLocation - puttingPullHandleLocation) * f);
}

// Puts back the aim saved when the drag began and drops any adjusted one, since the drag steps
// have overwritten it. `AimPointWritten` follows both changes so that it finds them complete.
void GameController::ReenterPutting() {
    // A putt let go short, or a camera drag, forgets the putt's aim.
    if (hole) {
        shotParams.aimPoint = initialAimPoint;
        shotParams.aimPointAdjusted.reset();
        AimPointWritten();
    }
    PlacePuttingHandleAtRest();
    SetState(EState::PuttingIdle);
}

// The rest is asked of the interface each time and kept, because the glide before the putt heads
// for the same point. Without a usable answer it is the local origin.
void GameController::PlacePuttingHandleAtRest() {
    idlePuttingPullHandleLocation = puttingPull.areaLocalCentre ? puttingPull.areaLocalCentre() : tivra::Vec2(0);
    if (!Finite(idlePuttingPullHandleLocation)) {
        idlePuttingPullHandleLocation = tivra::Vec2(0);
    }
    SetPuttingPullHandleLocation(idlePuttingPullHandleLocation);
    SetPuttingState(EPuttingState::Idle);
}

void GameController::OnPuttingPullHandleBeginDrag(tivra::Vec2 position) {
    if (state != EState::PuttingIdle) {
        return;
    }
    puttingPulLHandleDragStart = FixupInteractionPosition(position);
    // The aim before the pull is the fixed reference for the whole drag. Each step turns and
    // measures from it, not from the aim point it rewrites, so the turns do not add up.
    initialAimPoint = shotParams.aimPoint;
    BeginPuttingEngage();
}

void GameController::BeginPuttingEngage() {
    SetState(EState::PuttingEngaged);
}

void GameController::OnPuttingPullHandleDrag(tivra::Vec2 position) {
    if (state != EState::PuttingEngaged || !hole) {
        return;
    }
    const FlowTuning& flow = tunings.flow;
    const tivra::Vec2 p = FixupInteractionPosition(position);
    const tivra::Vec2 o = AreaScreen(puttingPull);
    tivra::Vec2 v = p - o;
    float dist = std::sqrt(v.x * v.x + v.y * v.y);
    // The limits scale with the height of the area above the bottom of the screen. At 330 pixels,
    // limits of 0.2 and 0.8 would be 66 and 264, and a drag of 165 would give a pull of 0.5.
    const float minD = o.y * flow.puttingPullDistMin, maxD = o.y * flow.puttingPullDistMax;
    const float span = maxD - minD;
    const float pull = span != 0 ? (dist - minD) / span : 0.0f;
    if (pull > 1 && dist > 0) {
        v = v * (maxD / dist);
        dist = maxD;
    }
    const float theta = ThetaFromDown(v);
    EPuttingState next = EPuttingState::ValidPull;
    tivra::Vec2 handle = p;
    float aimAngle = 0;
    // Written as a negation so that a NaN pull counts as short too, as does one exactly at the
    // minimum.
    if (!(pull > 0)) {
        next = EPuttingState::ShortPull;
        handle = AtAngle(o, dist, theta);
        aimAngle = theta;
    } else if (theta < -flow.maxPullThetaInvalid || theta > flow.maxPullThetaInvalid) {
        next = EPuttingState::InvalidPull;
    } else {
        aimAngle = std::clamp(theta, -flow.maxPullThetaClamp, flow.maxPullThetaClamp);
        handle = AtAngle(o, dist, aimAngle);
    }
    if (const auto local = HandleLocal(puttingPull, handle)) {
        SetPuttingPullHandleLocation(*local);
    }
    SetPuttingState(next);
    puttingAim = flow.puttingPullAngleToAim.Evaluate(aimAngle) * flow.puttingPullDistToAimCoef.Evaluate(pull);
    puttingPower = flow.puttingPullDistToPower.Evaluate(pull);
    const Vec3 ball = ballMoment.position;
    const float d0 = DistanceXZ(ball, initialAimPoint);
    // The curve takes and answers feet while the world is in metres: 3 m is looked up as 9.84, and
    // an answer of 13.12 becomes 4 m.
    maxPuttDistance = flow.puttingHoleDistanceToMaxPuttDistance.Evaluate(d0 * kMetresToFeet) / kMetresToFeet;
    // Degrees from the x axis towards z, turned by the pull's aim.
    const float heading =
        tivra::exact::Atan2(initialAimPoint.z - ball.z, initialAimPoint.x - ball.x) * kRadToDeg + puttingAim;
    // Only a valid pull moves the aim point. A short or invalid one leaves the last valid aim
    // standing until the release, when `ReenterPutting` restores the first.
    if (next == EPuttingState::ValidPull) {
        const float reach = maxPuttDistance * puttingPower;
        const float h = heading * kDegToRad;
        Vec3 aim = ball + reach * Vec3(tivra::exact::Cos(h), 0, tivra::exact::Sin(h));
        // Set on the ground below the aim, but never lower than the water's surface.
        aim.y = std::max(hole->Terrain().WorldHeight(aim), GameTuning::kWaterHeight);
        shotParams.aimPoint = aim;
        shotParams.aimPointAdjusted.reset();
        AimPointWritten();
    }
}

// A drag that ended before any step is still Idle and goes back to rest here, unlike the swing,
// which stays engaged.
void GameController::OnPuttingPullHandleEndDrag(tivra::Vec2 /*position*/) {
    if (state != EState::PuttingEngaged) {
        return;
    }
    if (puttingState == EPuttingState::ValidPull) {
        BeginPrePutt();
    } else {
        ReenterPutting();
    }
}

void GameController::BeginPuttingAuto() {
    puttingAutoTimeAccum = 0;
    SetState(EState::PuttingAutoIntro);
}

void GameController::UpdatePuttingAuto(float deltaTime) {
    puttingAutoTimeAccum += deltaTime;
    // Without a hole there is no flag to aim at, so the wait simply goes on.
    if (puttingAutoTimeAccum > FlowTuning::kGimmePuttDelay && hole) {
        // A tap-in is putted firmly: aimed a metre past the flag, straight through the cup.
        const Vec3 toFlag = hole->CurrentFlag().position - ballMoment.position;
        // The direction keeps its length to the flag and gains the extra distance: a ball half a
        // metre away is aimed a metre and a half along the line.
        shotParams.aimPoint =
            ballMoment.position + Normalized(toFlag) * (Length(toFlag) + FlowTuning::kGimmePuttAimDistance);
        shotParams.aimPointAdjusted.reset();
        AimPointWritten();
        BeginPrePutt();
    }
}

}  // namespace Tivra3PrimeGolf
