/*
 * Chooses and places the camera's views through a round, using a rig that holds them by name and
 * cuts or blends between them. Attach adds the views and subscribes to the controller, so it has
 * to run before the late updates that look those views up. A change of round state picks a view
 * and a blend time, and each late update then moves the views to suit the ball and the aim and
 * fits the lens and clip planes to the screen and the ground. A cinematic can hold the camera
 * meanwhile, and free glides, snaps and follows use views of their own. The name in `current` must
 * keep step with the rig, since the handlers and the late update decide by it.
 */
#include "games/golf/presentation/golf_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "games/golf/physics/shot_tester.h"

namespace Tivra3PrimeGolf {

// The handlers hold a Ref to the camera and test it on each call, so they do nothing once the
// camera is gone. They keep the controller by reference, and it is the one that calls them.
void GolfCamera::Attach(GameController& controller) {
    if (tivra::CameraRig* r = rig.TryGet()) {
        // The positions of the overhead, address, addressDown and putt views hold only until Place
        // runs with a hole loaded.
        r->AddView("overhead", tivra::CameraView::LookAt({0, 80, -120}, {0, 12, 0}, 50));
        r->AddView("address", tivra::CameraView::LookAt({0, 14, -10}, {0, 12, 30}, 55));
        r->AddView("addressDown", tivra::CameraView::LookAt({0, 15, -9}, {0, 11, 15}, 55));
        r->AddView("putt", tivra::CameraView::LookAt({0, 13, -3}, {0, 12, 3}, 50));
        r->AddView("tracking", tivra::CameraView::LookAt({0, 14, -10}, {0, 12, 30}, 48));
        r->AddView("follow", tivra::CameraView::LookAt({0, 14, -10}, {0, 12, 30}, 55));
        r->Cut("overhead");
        current = "overhead";
        r->lensCurve = lerpCurveRot;
        // Blends between views pass over the hills, never through them; a glide to a free placement goes straight.
        r->blendFloor = [self = tivra::Ref<GolfCamera>(this)](Vec3 p) {
            // With no hole, or during a glide to a loose placement, the floor is minus infinity
            // and sets no lower limit.
            const GolfCamera* camera = self.TryGet();
            const GWorld* w = camera && camera->current != "loose" ? camera->world.TryGet() : nullptr;
            const Hole* hole = w && w->controller ? w->controller->CurrentHole() : nullptr;
            return hole ? GolfGlobals::SampleHeight(p, kBlendGroundClearance, &hole->Terrain())
                        : -std::numeric_limits<float>::infinity();
        };
    }
    // A pointer into the controller's tunings, not a copy, so the controller must outlive its use.
    tuning = &controller.Tunings().flow;
    controller.gameControllerStateChanged.Subscribe(
        [self = tivra::Ref<GolfCamera>(this), &controller](RoundState state) {
            GolfCamera* camera = self.TryGet();
            // This test and the next compare the new state with lastState, so both must run before
            // it is overwritten below. Moving between two planning states passes neither, and a
            // drag doesn't reframe the view.
            if (camera && !IsPlanning(state) && IsPlanning(camera->lastState)) {
                camera->planningLeft = camera->overheadNode;
            }
            if (camera && IsPlanning(state) && !IsPlanning(camera->lastState)) {
                const Vec3 aim = controller.CurrentShotParams().aimPoint;
                if (camera->keepPlanningNode) {
                    // Back from the swing: where the player left it.
                    camera->overheadNode = camera->planningLeft;
                } else if (const std::optional<Vec3> point = controller.TeeOverheadCameraPoint()) {
                    camera->LookFrom(*point, aim);
                } else {
                    // Each planning begins framed on the ball and the aim.
                    camera->FrameTwoPoints(controller.Ball().position, aim);
                }
                // Good for one entry into planning only; the next is framed afresh unless
                // reenterPlanning asks again.
                camera->keepPlanningNode = false;
            }
            if (camera) {
                // Keeps the state being left, which BlendSecondsFor needs after lastState has
                // moved on.
                camera->blendFrom = camera->lastState;
                camera->lastState = state;
            }
            tivra::CameraRig* r = camera ? camera->rig.TryGet() : nullptr;
            if (camera && state == RoundState::LiveShot) {
                // The strike: the tracking camera is placed behind the golfer and glided to, for putts too.
                const ShotParams& shot = controller.CurrentShotParams();
                camera->PlaceShotCams(shot.startPosition, shot.aimPoint);
                camera->SetShotCamState(controller.LaunchMoment().isPutt ? EShotCamState::PuttCamA
                                                                         : EShotCamState::ShotCamA_Tracking);
                // The strike has its own transition time, so it returns here instead of going
                // through BlendSecondsFor.
                camera->BlendToView("tracking", camera->shotCam.TrackingCamTransitionTime);
                return;
            }
            // The outro and the drop still belong to the shot, so they leave the shot camera's
            // state alone; other states reset it.
            if (camera && state != RoundState::ShotOutro && state != RoundState::ShotDrop) {
                camera->SetShotCamState(EShotCamState::Idle);
            }
            const char* view = ViewFor(state);
            // A state without a view of its own leaves the camera on the view it has.
            if (!r || !view) {
                return;
            }
            // Recorded even while a cinematic holds the camera, so that Release goes to the
            // round's latest view and not the one from before the hold.
            camera->stateView = view;
            // A cinematic holding the camera keeps it; the round's view waits for the release.
            if (camera->held || camera->current == view) {
                return;
            }
            const float seconds =
                BlendSecondsFor(camera->blendFrom, state, controller.GameMode(), controller.PuttingSequenceIndex());
            // Set before ShowView, which may fall back to the stationary view and rename
            // `current`; setting it afterwards would undo that.
            camera->current = view;
            camera->ShowView(view, seconds);
        });
    controller.reenterPlanning.Subscribe([self = tivra::Ref<GolfCamera>(this)](bool reframe) {
        if (GolfCamera* camera = self.TryGet()) {
            // Only leaves a note for the state handler, so it takes effect at the next entry into
            // planning.
            camera->keepPlanningNode = !reframe;
        }
    });
    controller.holeLoaded.Subscribe([self = tivra::Ref<GolfCamera>(this), &controller](const Hole&) {
        if (GolfCamera* camera = self.TryGet()) {
            camera->OnHoleBegun(controller.GameMode());
        }
    });
}

// Zero means a cut, as ShowView blends only for a positive time. In a standard game, going from
// ExecuteIdle back to planning takes 0.66 s, and coming from ShotIntro takes 1.33 s.
float GolfCamera::BlendSecondsFor(RoundState from, RoundState to, EGameMode mode, int puttIndex) {
    const bool speed = mode == EGameMode::SpeedGolf;
    const bool puttingMode = IsPuttingMode(mode);
    const char* view = ViewFor(to);
    if (!view) {
        return 0;
    }
    // Made a string so that the comparisons below are of text and not of pointers.
    const std::string name = view;
    if (name == "overhead") {
        // Back to planning from the swing is quicker than the first look over the hole.
        if (IsPlanning(to) && (from == RoundState::ExecuteIdle || from == RoundState::ExecuteEngaged)) {
            return speed ? 0.33f : 0.66f;
        }
        return speed ? 0.66f : 1.33f;
    }
    if (name == "putt") {
        // The first putt of a putting game starts there; every other putt glides in.
        if (puttingMode && puttIndex == 0 &&
            (from == RoundState::LoadingHole || from == RoundState::ShotIntro || from == RoundState::Interhole ||
             from == RoundState::ShotDrop)) {
            return 0;
        }
        return speed ? 0.3f : 0.66f;
    }
    if (name == "address") {
        // A dropped ball is looked at from behind while it waits, as the drop's time runs.
        if (to == RoundState::ShotDrop) {
            return 1.5f;
        }
        return speed ? 0.33f : 0.66f;
    }
    if (name == "addressDown") {
        // The pull's look down over the ball takes the same time in every mode.
        return 0.66f;
    }
    // Only the tracking view gets this far.
    return 0.4f;
}

void GolfCamera::OnHoleBegun(EGameMode mode) {
    tivra::CameraRig* r = rig.TryGet();
    // Cleared before the early return, so a cut still pending from the last hole can't fire during
    // this one.
    warmUpFrame = -1;
    if (!r || held) {
        return;
    }
    if (mode == EGameMode::Standard || mode == EGameMode::Hybrid || mode == EGameMode::SpeedGolf) {
        r->Cut("overhead");
        current = "overhead";
        r->lensCurve = lerpCurveRot;
        // The overhead view is shown first, and OnLateUpdate cuts to the address view on a later
        // frame: marked at frame 100, the cut comes at 101 at the earliest.
        warmUpFrame = tivra::Time::FrameCount();
    } else if (mode == EGameMode::TurboDrive) {
        r->Cut("address");
        current = "address";
    }
}

// Gives null for a state that has no view, so callers must test the result before using it as
// text.
const char* GolfCamera::ViewFor(RoundState state) {
    switch (state) {
        case RoundState::StartScreen:
            return "overhead";
        case RoundState::LoadingHole:
        case RoundState::ShotIntro:
        case RoundState::PlanningIdle:
        case RoundState::PlanningCameraDrag:
        case RoundState::PlanningAimPointDrag:
        case RoundState::Interhole:
            return "overhead";
        case RoundState::ExecuteIdle:
        case RoundState::ShotDrop:
            return "address";
        // Once the handle is grabbed the camera looks down over the ball, and stays so through the swing.
        case RoundState::ExecuteEngaged:
        case RoundState::PracticeSwingSuccess:
        case RoundState::PracticeSwingFail:
        case RoundState::PreShot:
            return "addressDown";
        case RoundState::PuttingIntro:
        case RoundState::PuttingIdle:
        case RoundState::PuttingEngaged:
        case RoundState::PuttingAutoIntro:
        case RoundState::PuttingAuto:
        case RoundState::PuttingCameraDrag:
        case RoundState::PrePutt:
            return "putt";
        case RoundState::LiveShot:
            return "tracking";
        default:
            return nullptr;
    }
}

// Works the views out afresh each frame from the ball, the aim and the round's state. It runs even
// while a cinematic holds the camera, so the round's views are up to date at the release.
void GolfCamera::Place(const GameController& controller) {
    tivra::CameraRig* r = rig.TryGet();
    const Hole* hole = controller.CurrentHole();
    if (!r || !hole) {
        return;
    }
    const ShotParams& shot = controller.CurrentShotParams();
    const Vec3 ball = controller.Ball().position;
    // In flight the line still starts where the ball was struck, so these views don't slide after
    // it.
    const Vec3 start = controller.BallState() == EBallState::Airborne ? shot.startPosition : ball;
    Vec3 line = shot.aimPoint - start;
    line.y = 0;
    // Height is left out to keep the direction level. With the aim within a centimetre of the ball
    // there is no direction to normalise, so it looks along z.
    const Vec3 dir = Length(line) > 0.01f ? Normalized(line) : Vec3(0, 0, 1);
    // Overhead: behind the ball looking along the line to the aim; while the player plans it is theirs to move.
    if (IsPlanning(controller.State())) {
        // The player's node moves only once the camera rests on it; a blend into planning glides to it as framed.
        if (state == EState::HardCameraNode) {
            UpdatePlanningCameraContinuous(*hole, tivra::Time::DeltaTime());
        }
    } else {
        FrameTwoPoints(start, shot.aimPoint);
    }
    tivra::CameraView& overhead = r->View("overhead");
    overhead.position = overheadNode.position;
    // The view is given as a point to look at, so any distance along the forward direction would
    // aim it the same way.
    overhead.target = overheadNode.position + OverheadForward() * 50.0f;
    tivra::CameraView& address = r->View("address");
    // With the ball at the origin and the aim along z, the camera stands at (0, 2.1, -5.5) and
    // looks at (0, -1.5, 40), about 4.5 degrees down.
    address.position = start - dir * 5.5f + Vec3(0, 2.1f, 0);
    address.target = start + dir * 40.0f + Vec3(0, -1.5f, 0);
    tivra::CameraView& addressDown = r->View("addressDown");
    // Closer, higher and aimed nearer than the address view, which makes it look down about 13.6
    // degrees.
    addressDown.position = start - dir * 4.6f + Vec3(0, 3.0f, 0);
    addressDown.target = start + dir * 16.0f + Vec3(0, -2.0f, 0);
    tivra::CameraView& putt = r->View("putt");
    // Measured to the initial aim point, so the pitch doesn't change as the player moves the aim.
    const float reach = LengthXZ(controller.InitialAimPoint() - start);
    const float manual = controller.ManualPitchAdjustValue();
    const RoundState round = controller.State();
    if (round == RoundState::PuttingIntro || round == RoundState::PuttingIdle || round == RoundState::PuttingEngaged ||
        round == RoundState::PuttingCameraDrag) {
        // The search for a clear view runs only while the player leaves the pitch alone, so the
        // two don't pull against each other.
        if (std::fabs(manual) < 0.01f) {
            const Vec3 aim = controller.InitialAimPoint();
            // The hunt asks about whole pitches, while PuttView takes an adjustment on top of the
            // base, so the base is subtracted again in the callback.
            HuntPuttPitch(puttHunt, PuttPitchFor(reach), tivra::Time::DeltaTime(), [&](float pitch) {
                const Vec3 from = PuttView(start, dir, reach, 0, pitch - PuttPitchFor(reach)).position;
                // With no golferHides set, nothing is ever in the way and the adjustment sinks
                // back to zero.
                return golferHides && golferHides(from, aim, kPuttHuntRadius);
            });
        } else {
            // Stops the easing where it stands, so the base under the player's own pitch stays
            // still.
            puttHunt.target = puttHunt.adjust;
        }
    }
    // Built after the hunt so that it shows this frame's adjustment.
    const tivra::CameraView puttView = PuttView(start, dir, reach, manual, puttHunt.adjust);
    putt.position = puttView.position;
    putt.target = puttView.target;
    if (controller.State() == RoundState::LiveShot) {
        UpdateLiveShot(controller.Ball(), controller.LaunchMoment(), hole->CurrentFlag().position, start, *hole,
                       tivra::Time::DeltaTime());
    }
}

float GolfCamera::PuttPitchFor(float reach) {
    // 60 degrees over a putt at the ball, 20 from five metres on.
    const float r = std::isfinite(reach) ? std::clamp(reach, 0.0f, 5.0f) : 5.0f;
    // Linear in between: a putt of 2.5 m is seen from 40 degrees.
    return 60.0f + (20.0f - 60.0f) * (r / 5.0f);
}

float GolfCamera::PuttJigHeight(float manual) {
    // 1 m over the ball, sinking to 0.1 m as the player pitches all the way down.
    return manual < 0 ? 1.0f + 0.9f * std::max(manual, -1.0f) : 1.0f;
}

float GolfCamera::PuttJigDistance(float manual) {
    // 5.5 m behind the pivot, coming in to 3 m as the player pitches all the way down.
    return manual < 0 ? 5.5f + 2.5f * std::max(manual, -1.0f) : 5.5f;
}

float GolfCamera::SegmentDistance(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1) {
    // The closest points of the two segments, each parameter held to its segment.
    const Vec3 d1 = a1 - a0, d2 = b1 - b0, r = a0 - b0;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    // The squared lengths are tested before any division, so a segment that is a single point is
    // handled as one.
    if (a <= 1e-12f && e <= 1e-12f) {
        return Length(r);
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make the denominator zero. Any s will then do as a start, so it
            // takes 0 and lets t follow.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off the second segment it is held to that end and s is solved again for
            // that point. For (0,0,0) to (1,0,0) against (3,1,0) to (3,2,0), t comes out at -1 and
            // is held to 0, s is 1, and the distance is about 2.24.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return Length((a0 + d1 * s) - (b0 + d2 * t));
}

// Looks for the lowest pitch from which the golfer doesn't hide the aim. It tests one degree ahead
// of the target: rising, it stops once the pitch above is clear; sinking, it turns round when the
// pitch below would be hidden. The target waits for one frame at each turn.
void GolfCamera::HuntPuttPitch(PuttPitchHunt& hunt, float base, float dt, const std::function<bool(float)>& hides) {
    const float step = dt * kPitchAdjustSpeed;
    if (hunt.rising) {
        if (!hides(base + hunt.target + 1)) {
            hunt.rising = false;
        } else {
            hunt.target += step;
        }
    } else if (hides(base + hunt.target - 1)) {
        hunt.rising = true;
    } else {
        hunt.target -= step;
    }
    // Never below zero, so the hunt can raise the camera above the base pitch but not lower it.
    hunt.target = std::clamp(hunt.target, 0.0f, 45.0f);
    // Eases toward the target by 4 * dt of the gap, about 7% a frame at 60 frames a second. The
    // clamp stops a frame longer than a quarter second from overshooting.
    hunt.adjust += (hunt.target - hunt.adjust) * std::clamp(4 * dt, 0.0f, 1.0f);
}

// `dir` must be level and of length one, as Place makes it. Values that aren't finite count as
// zero, so a bad input can't reach the view.
tivra::CameraView GolfCamera::PuttView(Vec3 start, Vec3 dir, float reach, float manual, float pitchAdjust) {
    const float m = std::isfinite(manual) ? std::clamp(manual, -1.0f, 1.0f) : 0.0f;
    const float base = PuttPitchFor(reach) + (std::isfinite(pitchAdjust) ? pitchAdjust : 0.0f);
    const float end = m < 0 ? kPuttCameraMinPitch : kPuttCameraMaxPitch;
    // The player's pitch moves from the base toward one of the limits, and at -1 or 1 it is
    // exactly that limit whatever the base. The factor turns degrees into radians.
    const float pitch = (base + (end - base) * std::fabs(m)) * 0.017453292f;
    const Vec3 pivot = start + Vec3(0, PuttJigHeight(m), 0);
    const Vec3 forward = dir * std::cos(pitch) - Vec3(0, std::sin(pitch), 0);
    tivra::CameraView view;
    // At 20 degrees with no manual pitch, a ball at the origin and an aim along z, the pivot is
    // (0, 1, 0) and the camera stands at about (0, 2.88, -5.17).
    view.position = pivot - forward * PuttJigDistance(m);
    view.target = pivot + forward * 10.0f;
    return view;
}

// May be called every frame of a cinematic: each call moves the view, but only the first one cuts
// to it.
void GolfCamera::Hold(Vec3 position, Vec3 target, float fieldOfView) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    const tivra::Camera* c = camera.TryGet();
    // Sized here because Size doesn't touch the cinema view.
    const float fov = SizedFieldOfView(fieldOfView, c ? c->Aspect() : kRefAspect);
    if (!r->HasView("cinema")) {
        r->AddView("cinema", tivra::CameraView::LookAt(position, target, fov));
    }
    tivra::CameraView& view = r->View("cinema");
    view.position = position;
    view.target = target;
    view.fieldOfView = fov;
    held = true;
    if (current != "cinema") {
        current = "cinema";
        r->Cut("cinema");
    }
}

void GolfCamera::Release(float blendSeconds) {
    tivra::CameraRig* r = rig.TryGet();
    if (!held || !r) {
        held = false;
        return;
    }
    held = false;
    // The view may have changed during the hold; the state handler kept stateView up to date for
    // this.
    current = stateView;
    ShowView(stateView, blendSeconds);
}

// False means the view asked for isn't showing: either there is no rig, or the name is unknown and
// the camera has been frozen where it was.
bool GolfCamera::ShowView(const std::string& view, float seconds) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return false;
    }
    if (!r->HasView(view)) {
        // No such view to rest on or blend to: the camera stays where it is.
        tivra::Log::Warning(LogPrefix() + (seconds > 0 ? " Falling out of LerpCameraNode"
                                                       : " Falling out of Camera.HardCameraNode - primary camera node "
                                                         "is invalid"));
        DropToStationary();
        return false;
    }
    if (seconds > 0) {
        r->BlendTo(view, seconds);
    } else {
        r->Cut(view);
    }
    return true;
}

float GolfCamera::SizedFieldOfView(float targetFov, float aspect, float refAspect) {
    // Written as a negation so that a NaN aspect is turned away along with zero and negative ones.
    if (!(aspect > 0) || aspect >= refAspect) {
        return targetFov;
    }
    constexpr float kRadians = 0.017453292f;
    // On a screen narrower than the reference the vertical angle is widened to keep the same width
    // in view. For 50 degrees made for 16:9 and shown at 4:3, half the width is 0.829, and the
    // result is about 63.7 degrees.
    const float halfWidth = std::tan(targetFov * 0.5f * kRadians) * refAspect;
    return 2 * std::atan(halfWidth / aspect) / kRadians;
}

void GolfCamera::Size(const Hole& hole) {
    tivra::Camera* c = camera.TryGet();
    tivra::CameraRig* r = rig.TryGet();
    if (!c || !r) {
        return;
    }
    // The views are authored for the reference screen; sized again only when the screen or the tracking view's
    // lens changed.
    const float aspect = c->Aspect();
    if (!tivra::Approximately(aspect, lastAspect) || !tivra::Approximately(trackingFov, targetFovLast)) {
        static const std::pair<const char*, float> kAuthoredFov[] = {
            {"overhead", 50}, {"address", 55}, {"addressDown", 55}, {"follow", 55}, {"putt", 50}};
        for (const auto& [name, fov] : kAuthoredFov) {
            r->View(name).fieldOfView = SizedFieldOfView(fov, aspect);
        }
        r->View("tracking").fieldOfView = SizedFieldOfView(trackingFov, aspect);
        lastAspect = aspect;
        targetFovLast = trackingFov;
    }
    // The clip planes follow the camera's height over the ground, worked out again only when it moved.
    const tivra::CameraPose& pose = r->Pose();
    hasPositionChanged = !clipPlanesSet || Length(pose.position - lastPose.position) > kStillPosition ||
                         Length(pose.Forward() - lastPose.Forward()) > kStillForward ||
                         std::fabs(pose.fieldOfView - lastPose.fieldOfView) > kStillFov;
    if (!hasPositionChanged) {
        return;
    }
    // Updated only when the limits are passed, so a slow drift adds up against the old pose until
    // it counts as a move.
    lastPose = pose;
    clipPlanesSet = true;
    const Vec3 at = Owner().Position();
    // Height over the ground and not over zero, so a hilltop and a valley get the same clip
    // planes.
    const float height = at.y - hole.Terrain().WorldHeight(at);
    c->nearPlane = heightToNearPlaneDistance.Evaluate(height);
    c->farPlane = heightToFarPlaneDistance.Evaluate(height);
}

std::string GolfCamera::LogPrefix() const {
    return tivra::Format("Camera({0})[{1}]", Owner().Path(), tivra::Time::FrameCount());
}

// A new glide replaces the waiting completion without calling it, and so do SnapTo and
// DropToStationary.
void GolfCamera::LerpTo(Vec3 position, tivra::Quat rotation, float newLerpTime, std::function<void()> onComplete) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    // The listener is added once and serves every later glide.
    if (!listening) {
        listening = true;
        r->blendFinished.Add(this, [this](const std::string& landed) {
            // The rig reports other blends here too, and the camera may have been sent elsewhere
            // before this one landed; neither may complete the glide.
            if (landed != "loose" || current != "loose") {
                return;
            }
            state = EState::Stationary;
            // Taken out and cleared before the call, because the completion may start another
            // glide with a completion of its own, which clearing afterwards would lose.
            std::function<void()> done = std::move(looseComplete);
            looseComplete = nullptr;
            if (done) {
                done();
            }
        });
    }
    // Keeps the present lens, so the glide moves and turns without zooming.
    r->AddView("loose", tivra::CameraView::Fixed(position, rotation, r->Pose().fieldOfView));
    looseComplete = std::move(onComplete);
    // State, name and completion are set before the blend starts, so the listener finds them ready
    // whenever it ends.
    state = EState::LerpLoose;
    current = "loose";
    r->BlendTo("loose", std::max(newLerpTime, 0.0f));
}

void GolfCamera::SnapTo(Vec3 position, Vec3 lookAt) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    r->AddView("stationary", tivra::CameraView::LookAt(position, lookAt, r->Pose().fieldOfView));
    looseComplete = nullptr;
    // Under this name OnLateUpdate leaves the camera's state alone instead of reading it from the
    // rig.
    current = "stationary";
    r->Cut("stationary");
    state = EState::Stationary;
}

void GolfCamera::DropToStationary() {
    // Done even without a rig, so no follow target outlives the drop.
    ClearFollow();
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    // A copy, taken before the cut, so that the new view holds the pose on screen even if it was
    // in the middle of a blend.
    const tivra::CameraPose pose = r->Pose();
    r->AddView("stationary", tivra::CameraView::Fixed(pose.position, pose.rotation, pose.fieldOfView));
    looseComplete = nullptr;
    current = "stationary";
    r->Cut("stationary");
    state = EState::Stationary;
}

void GolfCamera::ClearFollow() {
    followTransform = {};
    followOffset = Vec3(0);
    followRotation = tivra::Quat(1, 0, 0, 0);
    followTimeAccum = 0;
}

void GolfCamera::FollowTransformFixedRotation(tivra::Ref<tivra::SceneObject> target, Vec3 offset,
                                              tivra::Quat rotation) {
    // Must come first: it clears the follow fields and sets the state to Stationary, both of which
    // are filled in below.
    DropToStationary();
    followTransform = target;
    followOffset = offset;
    followRotation = rotation;
    state = EState::FollowTransformFixedRotation;
}

void GolfCamera::UpdateFollowTransformFixedRotation(float dt) {
    tivra::CameraRig* r = rig.TryGet();
    const tivra::SceneObject* target = followTransform.TryGet();
    // A lost target ends the follow and freezes the camera at its last pose.
    if (!target || !r) {
        tivra::Log::Info(LogPrefix() + " UpdateFollowTransformFixedRotation");
        DropToStationary();
        return;
    }
    followTimeAccum += dt;
    // The follow moves the stationary view that DropToStationary made and cut to, so no blend is
    // needed.
    tivra::CameraView& view = r->View("stationary");
    view.position = target->Position() + followOffset;
    view.rotation = followRotation;
}

// `world` is set to zero on a miss, which is also a possible hit, so callers must go by the
// result. The reach limits only the ground test, not the plane.
bool GolfCamera::TerrainRaycast(const Hole& hole, const tivra::Ray& ray, Vec3& world, std::optional<float> minHeight) {
    constexpr float kReach = 1000;
    const float planeY = minHeight.value_or(0.0f);
    const Vec3 dir = Normalized(ray.direction);
    // The ground and the level plane at once: the first point under either is the nearer of the two crossings.
    if (const auto hit = hole.RayGroundHit(ray.origin, ray.direction, planeY, kReach)) {
        world = *hit;
        return true;
    }
    // Past the ground's reach, or over no ground, the plane still counts when the ray comes down to it ahead.
    if (std::fabs(dir.y) > 1e-6f) {
        // From a height of 10 along (0, -0.6, 0.8) to a plane at 0, t is 16.7 and the point lies
        // 13.3 ahead. A negative t would be behind the ray's origin.
        const float t = (planeY - ray.origin.y) / dir.y;
        if (t >= 0) {
            world = ray.origin + dir * t;
            return true;
        }
    }
    world = Vec3(0);
    return false;
}

// Stands beside the target and back toward the start, both offsets growing with the distance. With
// an add of 2, a mul of 0.1 and a back coefficient of 0.5, a shot of 100 m puts it 12 m aside and
// 7 m back.
Vec3 GolfCamera::CalculateCameraBPos(const Hole& hole, const GameTuning& tuning, Vec3 startPos, Vec3 targetPos) {
    const Vec3 toTarget = targetPos - startPos;
    const float d = Length(toTarget);
    const Vec3 u = d > 0 ? toTarget / d : Vec3(0);
    // For a shot along z this points along x. It is zero when the shot has no level part, and the
    // offset to the side then drops out.
    const Vec3 across = -Cross(toTarget, Vec3(0, 1, 0));
    const Vec3 s = SqrLength(across) > 0 ? Normalized(across) : Vec3(0);
    const float side = tuning.cameraBOffsetAdd + d * tuning.cameraBOffsetMul;
    const float back = tuning.cameraBOffsetAdd + d * tuning.cameraBOffsetMul * tuning.cameraBOffsetBackCoef;
    Vec3 point = targetPos + s * side - u * back;
    // The height worked out so far is replaced by one sampled from the ground below the point.
    point.y = GolfGlobals::SampleHeight(point, tuning.cameraBHeight, &hole.Terrain());
    return point;
}

void GolfCamera::EnableDepthTexture() {
    if (tivra::Camera* c = camera.TryGet()) {
        // Sets the mode both ways, so calling it again after CamDepthEnabled changes also turns
        // the depth texture off.
        c->depthTextureMode =
            CamDepthEnabled ? tivra::Camera::DepthTextureMode::Depth : tivra::Camera::DepthTextureMode::None;
    }
}

void GolfCamera::OnStart() {
    EnableDepthTexture();
}

void CamDepthEnable::OnEnable() {
    if (tivra::Camera* c = cam.TryGet()) {
        c->depthTextureMode = tivra::Camera::DepthTextureMode::Depth;
    }
    // Works once and switches itself off; enabling it again repeats the request.
    SetEnabled(false);
}

// The camera's state is settled before Place, which lets the player move the planning view only
// when the camera rests on a view and isn't blending.
void GolfCamera::OnLateUpdate() {
    if (state == EState::FollowTransformFixedRotation) {
        UpdateFollowTransformFixedRotation(tivra::Time::DeltaTime());
    }
    // Loose and stationary placements set their own state, which the rig's blending flag would
    // overwrite.
    if (const tivra::CameraRig* r = rig.TryGet(); r && current != "loose" && current != "stationary") {
        // Resting on a view of the round (or a cinematic's), or blending to one.
        if (!r->ActiveView().empty()) {
            state = r->IsBlending() ? EState::LerpCameraNode : EState::HardCameraNode;
        }
    }
    if (GWorld* w = world.TryGet(); w && w->controller) {
        // The round's state, which hides the camera's member of the same name inside this block.
        const RoundState state = w->controller->State();
        if (warmUpFrame >= 0 && tivra::Time::FrameCount() > warmUpFrame) {
            // Cleared whether or not the cut is made, so an opening that ended early doesn't get a
            // late one.
            warmUpFrame = -1;
            tivra::CameraRig* r = rig.TryGet();
            // Only while the hole's opening is up: a round already planning keeps its view.
            if (r && !held && (state == RoundState::ShotIntro || state == RoundState::LoadingHole)) {
                r->Cut("address");
                current = "address";
            }
        }
        Place(*w->controller);
        if (const Hole* hole = w->controller->CurrentHole()) {
            Size(*hole);
        }
    }
}

}  // namespace Tivra3PrimeGolf
