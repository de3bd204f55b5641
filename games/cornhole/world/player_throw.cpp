// The player's throw: the aim on the board plane, the pull-and-flick gesture against the sweeping timing marker, the
// grade of the release, the throw point its errors give, and the launch.
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/picking.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/hint_manager.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/tutorial_controller.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec2;
using tivra::Vec3;

// Puts the aim back on the centre line a little short of the middle: a power of 0.35 and an aim of
// 0 become the local point (0, 0, -1.5) in `CalculateAimPoint`. The aim point itself isn't
// recomputed here; that is the work of `UpdateAimPoint`.
void GameController::ResetShotParams() {
    GameState& gs = W().State();
    gs.PowerTarget.Set(0.35f);
    gs.AimTarget.Set(0);
    ResetThrowShaping();
    if (ThrowData* t = gs.CurrentPlayerThrow.Get()) {
        t->SetPowerError(0);
        t->SetAimError(0);
        t->SetWorkingPitchPosition(0);
    }
}

// Clears only what the pull shapes: loft, twist and spin. Aim, errors and the bag's flip stay, so
// a cancelled or refused pull can be tried again at the same target.
void GameController::ResetThrowShaping() {
    if (ThrowData* t = W().State().CurrentPlayerThrow.Get()) {
        t->SetWorkingLoftN(0.5f);
        // Goes through the curve, as `OnH1Drag` does, so that a reset equals a pull held at the
        // centre even if the curve isn't 0 there.
        t->SetWorkingTwist(W().Tuning().TwistCurve.Evaluate(0));
        t->SetWorkingSpin(0);
    }
}

Vec3 GameController::CalculateAimPoint(float aimTarget, float powerTarget) const {
    return {-5 + (aimTarget + 1) * 5, 0, -5 + powerTarget * 10};
}

void GameController::UpdateAimPoint() {
    CHWorld& w = W();
    GameState& gs = w.State();
    const Vec3 local = CalculateAimPoint(gs.AimTarget.Get(), gs.PowerTarget.Get());
    gs.AimPointLocal.Set(local);
    tivra::SceneObject* plane = w.board ? w.board->InteractionPlane.TryGet() : nullptr;
    // Without a board or its plane the local point stands in for the world one.
    gs.AimPointWorld.Set(plane ? plane->TransformPoint(local) : local);
}

Vec3 GameController::CalculateThrowPoint(Vec3 aimPointLocal, const ThrowData& t, float aimErrorSeed,
                                         const GameTuning& tuning) {
    const Vec2 offset = ThrowPointOffset(t, aimErrorSeed, tuning);
    // The offset lies in the board's plane, so its second component goes to z and the height stays
    // as it was.
    return aimPointLocal + Vec3(offset.x, 0, offset.y);
}

// Moves the aimed point by the throw's errors to where the bag is meant to go. It reads the errors
// from the throw, so it has to run after they are set, as in `BeginThrowHoldFired` and
// `BeginLiveThrow`. The seed belongs to the turn and isn't drawn afresh here.
void GameController::UpdatePlayerThrowPoint() {
    CHWorld& w = W();
    GameState& gs = w.State();
    ThrowData* t = gs.CurrentPlayerThrow.Get();
    TurnData* turn = gs.CurrentTurn();
    if (!t || !turn) {
        return;
    }
    const Vec3 local = CalculateThrowPoint(gs.AimPointLocal.Get(), *t, turn->AimErrorSeed, w.Tuning());
    gs.ThrowPointLocal.Set(local);
    tivra::SceneObject* plane = w.board ? w.board->InteractionPlane.TryGet() : nullptr;
    t->SetThrowPoint(plane ? plane->TransformPoint(local) : local);
    // The board point is the aim without the errors; the throw point above has them.
    t->SetThrowPointBoard(gs.AimPointWorld.Get());
}

tivra::SceneObject* GameController::BoardLookAtPoint() {
    Board* board = W().TargetBoard();
    return board ? board->LookAtPoint.TryGet() : nullptr;
}

void GameController::BeginAimingIdle() {
    W().mainCamera->LerpTo(MainCameraController::kNear, 0.3f, BoardLookAtPoint(), 0,
                           &W().Tuning().MainCameraAimThrowLerpTrackingCurve);
    SetState(EState::AimingIdle);
}

// Crosses the ray through the screen point with the endless plane through `InteractionPlane`,
// whose normal is its own y axis. `hit` is written only on success, and success also means that
// the board and its plane exist, which the callers rely on when they use them without a test.
bool GameController::AimRayHit(Vec2 screen, Vec3& hit) const {
    CHWorld& w = const_cast<GameController*>(this)->W();
    tivra::Camera* camera = w.mainCamera ? w.mainCamera->camera.TryGet() : nullptr;
    tivra::SceneObject* plane = w.board ? w.board->InteractionPlane.TryGet() : nullptr;
    if (!camera || !plane) {
        return false;
    }
    const tivra::Ray ray = tivra::ScreenPointToRay(*camera, screen);
    const Vec3 n = glm::normalize(plane->TransformDirection(Vec3(0, 1, 0)));
    const float facing = glm::dot(ray.direction, n);
    // A ray almost parallel to the plane has no usable crossing, and the division below would give
    // a huge or infinite distance.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // A camera 10 above the plane looking straight down has a `facing` of -1 and a dot product of
    // -10, so the distance is 10.
    const float distance = glm::dot(plane->Position() - ray.origin, n) / facing;
    // Turns away a crossing behind the camera; written as a negation, it turns away a NaN as well.
    if (!(distance > 0)) {
        return false;
    }
    hit = ray.At(distance);
    return true;
}

void GameController::OnAimPlatePress(Vec2 screen) {
    if (state != EState::AimingIdle) {
        return;
    }
    Vec3 hit;
    if (!AimRayHit(screen, hit)) {
        return;
    }
    // Keeps the gap between finger and aim point, so the point doesn't jump to the finger on the
    // press. With the point at x 3 and the hit at x 1 the gap is 2, and a drag to 1.5 puts the
    // point at 3.5.
    aimPointDragOffset = W().State().AimPointWorld.Get() - hit;
    SetState(EState::AimingDrag);
    const Vec3 local = W().board->InteractionPlane->InverseTransformPoint(hit + aimPointDragOffset);
    W().Anticheat.OnAimingStart(screen, local);
}

void GameController::OnAimPlateDrag(Vec2 screen) {
    if (state != EState::AimingDrag) {
        return;
    }
    Vec3 hit;
    // A finger that strays off the plane leaves the aim where it last was, and the drag goes on.
    if (!AimRayHit(screen, hit)) {
        return;
    }
    CHWorld& w = W();
    const Vec3 local = w.board->InteractionPlane->InverseTransformPoint(hit + aimPointDragOffset);
    // Aim stops at the plate's edges: a local x of 7 gives 1.4 and is held at 1, while a local z
    // of 0 gives a power of 0.5.
    w.State().AimTarget.Set(tivra::Clamp(local.x / 5, -1.0f, 1.0f));
    w.State().PowerTarget.Set(tivra::Clamp01((local.z + 5) / 10));
    // Has to come before the calls below: the hints are told of the new world point, and the last
    // call reads the local one, which by now is clamped.
    UpdateAimPoint();
    if (HintManager* hints = w.hints.TryGet()) {
        hints->OnAimPointWorldChanged();
    }
    w.Anticheat.OnAimingOngoing(screen, w.State().AimPointLocal.Get());
}

void GameController::OnAimPlateRelease(Vec2 screen) {
    if (state != EState::AimingDrag) {
        return;
    }
    SetState(EState::AimingIdle);
    W().Anticheat.OnAimingEnd(screen);
}

void GameController::BeginThrowIdle() {
    W().mainCamera->LerpTo(MainCameraController::kBehindPlayer, 0.3f, BoardLookAtPoint(), 0,
                           &W().Tuning().MainCameraAimThrowLerpTrackingCurve);
    SetState(EState::ThrowIdle);
    SetH1State(EH1State::Idle);
}

// Goes back to waiting for a pull after a cancelled pull or a flip. Unlike `BeginThrowIdle` it
// resets the shaping and leaves the camera alone.
void GameController::ReenterThrowIdle() {
    ResetThrowShaping();
    SetState(EState::ThrowIdle);
    SetH1State(EH1State::Idle);
}

// Raises the event on every call, even for the state already held; `OnH1Drag` therefore compares
// first. The field is set before the event, so a listener that reads it gets the new state.
void GameController::SetH1State(EH1State value) {
    h1State = value;
    W().Delegates().GameControllerH1StateChanged.Raise(value);
}

void GameController::OnH1BeginDrag(Vec2 screen) {
    if (state != EState::ThrowIdle) {
        return;
    }
    // Cloned input goes to the tutorial and also starts the pull; redirected input ends here, even
    // when there is no tutorial controller to take it.
    if (Tutorial_CloneInput || Tutorial_RedirectInput) {
        if (TutorialController* t = W().tutorial.TryGet()) {
            t->HandlePointerDown(screen);
        }
        if (Tutorial_RedirectInput) {
            return;
        }
    }
    // Time and place of the press are what `UpdateThrowH1` measures against to tell a tap from a
    // pull.
    dragStartTime = tivra::Time::RealtimeSinceStartup();
    dragStart = WorkingDragPosition = screen;
    dragHistory.Clear();
    dragHistory.State = DragHistory::EState::OnButHidden;
    BeginThrowH1();
    W().Anticheat.OnThrowStart(screen);
}

void GameController::BeginThrowH1() {
    // Each pull starts the marker at the beginning of its sweep, with no loft, so the first
    // crossing of 0 is half a sweep away.
    W().State().WorkingWaggerPosition.Set(-0.5f);
    if (ThrowData* t = W().State().CurrentPlayerThrow.Get()) {
        t->SetWorkingLoftN(0);
    }
    SetState(EState::ThrowH1);
    SetH1State(EH1State::IntroPull);
}

void GameController::UpdateThrowH1() {
    CHWorld& w = W();
    // A pending end of the game comes first: the pull is dropped before the marker moves.
    if (PendingEndGameType != EEndgameType::None) {
        EndGame(PendingEndGameType);
        return;
    }
    const GameTuning& tuning = w.Tuning();
    // Either holding longer than `FlipTime` or moving further than `FlipDistance` ends the intro.
    // Until then a release counts as a tap and flips the bag.
    if (h1State == EH1State::IntroPull && (tivra::Time::RealtimeSinceStartup() - dragStartTime > tuning.FlipTime ||
                                           glm::length(WorkingDragPosition - dragStart) > tuning.FlipDistance)) {
        SetH1State(EH1State::ShortPull);
    }
    GameState& gs = w.State();
    const ThrowData* t = gs.CurrentPlayerThrow.Get();
    const float p = gs.WorkingWaggerPosition.Get();
    // The loft, which the length of the pull sets, picks the marker's speed from the curve; the
    // frame's time makes the sweep independent of the frame rate.
    float next = p + tuning.LoftToWaggerSpeed.Evaluate(t ? t->WorkingLoftN() : 0) * tuning.LoftToWaggerSpeedCoef *
                         tivra::Time::DeltaTime();
    // A step that would jump over 0 is cut short there: from -0.02 a step of 0.05 stops at 0 and
    // not at 0.03. On the next frame `p` is no longer below 0, so the marker moves on.
    if (p < 0 && next > 0) {
        // The marker rests at exactly 0 for one frame: the only frame a release is perfect.
        gs.GateBlinkFrame = int(tivra::Time::FrameCount());
        if (h1State == EH1State::ValidPull || h1State == EH1State::PotentialThrowPull) {
            w.PlaySound("SoundPerfectThrowTick");
        }
        next = 0;
    } else if (next > 0.5f) {
        gs.WaggerCount += 1;
        // The sweep starts over at exactly -0.5, and what went past 0.5 is dropped: 0.52 also
        // becomes -0.5.
        next = -0.5f;
    }
    gs.WorkingWaggerPosition.Set(next);
}

// Turns a screen point into the pull's length `d`, 0 at `minY` and 1 at `maxY`, and its sideways
// share `w`, -1 at the left and 1 at the right. Between 100 and 300 on both axes, the point (250,
// 150) gives `w` 0.5 and `d` 0.25. It works whichever end of an axis is greater.
bool GameController::PullCoordinates(Vec2 pointer, float& d, float& w) const {
    const PullGeometry g = const_cast<GameController*>(this)->W().View().Pull();
    // A pull area without height or width would divide by zero; `d` and `w` are then left
    // untouched.
    if (g.maxY == g.minY || g.rightX == g.leftX) {
        return false;
    }
    d = (pointer.y - g.minY) / (g.maxY - g.minY);
    w = -1 + 2 * (pointer.x - g.leftX) / (g.rightX - g.leftX);
    CleanupPullDistTwist(const_cast<GameController*>(this)->W().Tuning(), d, w);
    return true;
}

// Values a little outside the area snap to its edge and those further out stay as they are, so the
// caller can still tell that the pointer has left. With a short slop of 0.05, -0.03 becomes 0 and
// -0.08 stays.
void GameController::CleanupPullDistTwist(const GameTuning& tuning, float& d, float& w) {
    if (d > -tuning.H1PullDistNSlopShort && d < 0) {
        d = 0;
    }
    if (d > 1 && d < 1 + tuning.H1PullDistNSlopLong) {
        d = 1;
    }
    if (w > -1 - tuning.H1TwistDistNSlop && w < -1) {
        w = -1;
    }
    if (w > 1 && w < 1 + tuning.H1TwistDistNSlop) {
        w = 1;
    }
}

// Looks for a flick at the end of the drag. It walks back from the newest sample while every step
// between neighbours is faster than the minimum, and the oldest sample of that unbroken run is
// where the flick began. With a minimum of 500 and step speeds of 100, 900 and 950, it is the
// second of the four samples.
bool GameController::CheckForPotentialThrow(Vec2& transition, float& spin) const {
    const float minimum = const_cast<GameController*>(this)->W().Tuning().GestureThrowMinVelY;
    if (dragHistory.Size() < 2) {
        transition = Vec2(0);
        spin = 0;
        return false;
    }
    int oldest = -1;
    for (int i = int(dragHistory.Size()) - 2; i >= 0; --i) {
        // Two samples with the same time count as speed 0, which avoids a division by zero and,
        // with a minimum of 0 or more, ends the run.
        const double dt = dragHistory.Time(size_t(i) + 1) - dragHistory.Time(size_t(i));
        const double speed =
            dt > 0 ? double(dragHistory.Point(size_t(i) + 1).y - dragHistory.Point(size_t(i)).y) / dt : 0;
        if (!(speed > minimum)) {
            break;
        }
        oldest = i;
    }
    if (oldest < 0) {
        transition = Vec2(0);
        spin = 0;
        return false;
    }
    transition = dragHistory.Point(size_t(oldest));
    const Vec2 newest = dragHistory.Point(dragHistory.Size() - 1);
    const float dy = newest.y - transition.y;
    const float slant = dy != 0 ? (newest.x - transition.x) / dy : 0.0f;
    // Works out to twice the slant, held within -1 and 1: moving 1 sideways for every 4 up is a
    // slant of 0.25 and a spin of 0.5, and from 1 in 2 on the spin is full.
    spin = tivra::Clamp(-1 + 2 * (slant + 0.5f), -1.0f, 1.0f);
    return true;
}

void GameController::OnH1Drag(Vec2 screen) {
    if (state != EState::ThrowH1) {
        return;
    }
    CHWorld& w = W();
    WorkingDragPosition = screen;
    dragHistory.AddPoint(tivra::Time::RealtimeSinceStartup(), screen);
    float d = 0, tw = 0;
    if (!PullCoordinates(screen, d, tw)) {
        return;
    }
    EH1State next = h1State;
    Vec2 transition;
    float spin = 0;
    bool fired = false;
    // During a flick the pull is read at the point where the flick began and not under the finger.
    // Otherwise the swipe itself would shorten the pull and change the loft and twist the player
    // had set.
    auto fromTransition = [&] {
        if (CheckForPotentialThrow(transition, spin)) {
            PullCoordinates(transition, d, tw);
            return true;
        }
        return false;
    };
    // Taken from the finger's own position, so it must be worked out before `fromTransition`
    // overwrites `d` and `tw`.
    const bool outside = d < 0 || d > 1 || tw < -1 || tw > 1;
    switch (h1State) {
        case EH1State::ShortPull:
        case EH1State::InvalidPull:
            // A pull with negative length is short even when it is also too far to the side; only
            // then do the other limits decide between invalid and valid.
            next = d < 0 ? EH1State::ShortPull : (outside ? EH1State::InvalidPull : EH1State::ValidPull);
            fromTransition();
            break;
        case EH1State::ValidPull:
        case EH1State::PotentialThrowPull:
            // A valid pull stays valid inside the area, however fast it moves. Once the finger
            // leaves, or a throw is already under way, the flick test below decides.
            if (h1State == EH1State::ValidPull && !outside) {
                fromTransition();
                break;
            }
            next = EH1State::PotentialThrowPull;
            // Leaving the area too slowly isn't a throw. The state falls back to `ShortPull`, and
            // the next drag sorts it afresh by its position.
            if (!fromTransition()) {
                next = EH1State::ShortPull;
                break;
            }
            {
                const PullGeometry g = w.View().Pull();
                const float u = (screen.x - g.ellipseCentre.x) / glm::length(g.ellipseR1 - g.ellipseCentre);
                const float v = (screen.y - g.ellipseCentre.y) / glm::length(g.ellipseR2 - g.ellipseCentre);
                // Each axis is measured in its own radius, so 1 is the ellipse's edge: 0.6 and 0.8
                // give exactly 1 and don't fire, 0.6 and 0.9 give about 1.08 and do.
                if (std::sqrt(u * u + v * v) > 1) {
                    if (ThrowData* t = w.State().CurrentPlayerThrow.Get()) {
                        t->SetWorkingSpin(spin);
                    }
                    // Only noted here: the launch reads loft and twist from the throw, and those
                    // are written further down.
                    fired = true;
                }
            }
            break;
        default:
            break;
    }
    if (next != h1State) {
        SetH1State(next);
    }
    // The thumb's y runs the other way from the pull: a length of 0 is 1, 0.25 is 0.5 and a full
    // pull is -1.
    w.State().PullThumbPositionN.Set(Vec2(tw, 1 - 2 * d));
    if (ThrowData* t = w.State().CurrentPlayerThrow.Get()) {
        t->SetWorkingLoftN(d);
        t->SetWorkingTwist(w.Tuning().TwistCurve.Evaluate(tw));
    }
    const ThrowData* spun = w.State().CurrentPlayerThrow.Get();
    const Vec2 thumb = w.State().PullThumbPositionN.Get();
    w.Anticheat.OnThrowOnGoing(screen, thumb.x, thumb.y, spun ? spun->WorkingSpin() : 0);
    if (fired) {
        BeginThrowHoldFired();
    }
}

// Ends the pull in one of three ways: a throw, a flip of the bag, or a return to waiting. A flick
// that already fired during the drag has left `ThrowH1`, so lifting the finger afterwards does
// nothing.
void GameController::OnH1EndDrag(Vec2 screen) {
    if (state != EState::ThrowH1) {
        return;
    }
    // Released: the samples stand for the search below and until the next pull.
    dragHistory.State = DragHistory::EState::Off;
    CHWorld& w = W();
    Vec2 transition;
    float spin = 0;
    // A flick let go before it crossed the ellipse still counts if it got past the gate, less the
    // slop: with the gate at 500 and a slop of 20, a release at 490 throws and one at 470 doesn't.
    if (h1State == EH1State::PotentialThrowPull && CheckForPotentialThrow(transition, spin) &&
        screen.y > w.View().Pull().gateY - w.Tuning().GateSlopPixels) {
        if (ThrowData* t = w.State().CurrentPlayerThrow.Get()) {
            t->SetWorkingSpin(spin);
        }
        w.Anticheat.OnThrowEnd(screen);
        BeginThrowHoldFired();
        return;
    }
    if (h1State == EH1State::IntroPull) {
        w.Anticheat.OnFlipBag(screen);
        BeginBagFlip();
        return;
    }
    w.Anticheat.OnThrowEnd(screen);
    ReenterThrowIdle();
}

// In the tutorial a tap flips nothing and only returns to waiting.
void GameController::BeginBagFlip() {
    if (!IsInTutorial) {
        if (ThrowData* t = W().State().CurrentPlayerThrow.Get()) {
            t->SetIsFlipped(!t->IsFlipped());
        }
        W().Delegates().FlipBag.Raise();
        W().PlaySound("SoundBagFlip");
    }
    ReenterThrowIdle();
}

// Fixes the throw at the moment of release: the marker's distance from 0 becomes both errors and
// the grade. The order matters, since the tutorial may refuse the release or replace the throw
// before it is named, reported and given its throw point. There has to be a current player throw.
void GameController::BeginThrowHoldFired() {
    CHWorld& w = W();
    SetState(EState::ThrowHoldPost);
    ThrowData* t = w.State().CurrentPlayerThrow.Get();
    const float p = w.State().WorkingWaggerPosition.Get();
    t->SetAimError(p);
    t->SetPowerError(p);
    const GameTuning& tuning = w.Tuning();
    const EThrowQuality grade =
        IsInTutorial ? GradeRelease(p, tuning.BadThrowThreshold_Tutorial, tuning.OkayThrowThreshold_Tutorial)
                     : GradeRelease(p, tuning.BadThrowThreshold, tuning.OkayThrowThreshold);
    const std::string side = p < 0 ? "Early" : "Late";
    if (RefuseRelease(grade, side)) {
        return;
    }
    if (IsInTutorial && Tutorial_MakeGoodThrowsPerfect &&
        (grade == EThrowQuality::Good || grade == EThrowQuality::Okay)) {
        // Only the errors go; `grade` stays, so the player still sees the callout he earned.
        t->SetAimError(0);
        t->SetPowerError(0);
    }
    if (IsInTutorial && !Tutorial_OverridePlayerThrow.empty()) {
        if (const ThrowData* named = w.aiTuning->GetThrow(Tutorial_OverridePlayerThrow)) {
            // The named throw brings its own bag identifier, so the player's is kept aside and put
            // back after the copy.
            const uint64_t bag = t->Bag;
            t->Set(*named);
            t->Bag = bag;
            t->SetWorkingTwist(named->WorkingTwist());
            if (TurnData* turn = w.State().CurrentTurn()) {
                turn->ThrowHasBeenOverridden = true;
            }
        } else {
            tivra::Log::Error("GameController failed to find Tutorial_OverridePlayerThrow: " +
                              Tutorial_OverridePlayerThrow);
        }
    }
    // Comes after any override, so that the callout names the throw that will really fly.
    const EThrowType category = CategorizeThrow(*t, tuning);
    const ThrowTypeTuning& type = tuning.GetThrowTypeTuning(category);
    if (!type.DisableThrowTypeCallout) {
        w.View().TriggerCallout(ECalloutType::ThrowType, type.Text);
    }
    if (!IsInTutorial) {
        if (VoiceOverController* vo = w.voiceOver.TryGet()) {
            vo->TriggerThrowVO(grade);
        }
        if (HintManager* hints = w.hints.TryGet()) {
            // The tilt as the pull gave it, -1 to 1, not the bag's degrees.
            const float fullTwist = std::max(std::fabs(tuning.TwistCurve.Evaluate(1)), 1.0f);
            // With a full twist of 30 degrees a bag at 15 is reported as 0.5. The floor of 1 above
            // guards against a flat curve.
            hints->TrackThrow(grade, category, t->WorkingSpin(), t->WorkingTwist() / fullTwist);
        }
    }
    switch (grade) {
        case EThrowQuality::Perfect:
            w.View().TriggerCallout(ECalloutType::PerfectThrow, "Perfect");
            break;
        case EThrowQuality::Good:
            w.View().TriggerCallout(ECalloutType::GoodThrow, "Good");
            break;
        case EThrowQuality::Okay:
            w.View().TriggerCallout(ECalloutType::OkayThrow, "Okay");
            break;
        case EThrowQuality::Bad:
            w.View().TriggerCallout(ECalloutType::BadThrow, "Too " + side);
            break;
    }
    // Comes last because the errors and the throw itself may have changed above.
    UpdatePlayerThrowPoint();
    SetState(EState::PreThrow);
}

// The tutorial refuses a release that its lesson doesn't want, until the player has been refused often enough.
bool GameController::RefuseRelease(EThrowQuality grade, const std::string& side) {
    CHWorld& w = W();
    const TutorialController* tutor = w.tutorial.TryGet();
    // With a limit of 3 the first three unwanted releases are refused and the next one goes
    // through, whatever its grade.
    if (!IsInTutorial || !tutor || badThrowCount >= tutor->library->BadThrowLimit) {
        return false;
    }
    const ThrowData* t = w.State().CurrentPlayerThrow.Get();
    std::string text;
    // The first reason that applies gives the text: a blocked throw is refused even when perfect,
    // then a bad release, then too little spin.
    if (Tutorial_BlockThrow) {
        text = "Try Again<br>Swipe Up From Target";
    } else if (grade == EThrowQuality::Bad && Tutorial_RequireOkayThrows) {
        text = "Try Again<br>Too " + side;
    } else if (Tutorial_RequireSpin && t && std::fabs(t->WorkingSpin()) < w.Tuning().TutorialRequireSpinThreshold) {
        text = "Try Again<br><size=80%>Swipe up to the right</size>";
    } else {
        return false;
    }
    SetState(EState::BadThrow);
    // Only after the tests above, because it clears the spin that they read.
    ResetThrowShaping();
    badThrowCount += 1;
    w.View().TriggerCallout(ECalloutType::BadThrowB, text);
    return true;
}

void GameController::BeginLiveThrow() {
    CHWorld& w = W();
    w.PlaySound("PlayerThrowBag");
    dragHistory.Clear();
    // An injected throw never went through a release, so its errors are cleared and its throw
    // point is worked out here.
    if (injectThrow) {
        if (ThrowData* t = w.State().CurrentPlayerThrow.Get()) {
            t->SetAimError(0);
            t->SetPowerError(0);
        }
        UpdatePlayerThrowPoint();
    }
    Bag* bag = w.playerJig->ThrowBagInHand();
    // Set before the state changes, so that whatever acts on `LiveThrow` already finds the bag.
    w.State().LiveBag.Set(tivra::Ref<Bag>(bag));
    SetState(EState::LiveThrow);
    w.mainCamera->LerpTo(MainCameraController::kFollow, 0.3f, BoardLookAtPoint(), 0, nullptr);
    injectThrow = false;
    followCamState = EFollowCamState::PreFollow;
    snapNextFrameOfFollowCam = true;
}

void GameController::UpdateLiveThrowCamera() {
    CHWorld& w = W();
    Bag* bag = w.State().LiveBag.Get().TryGet();
    if (!bag) {
        return;
    }
    const GameTuning& tuning = w.Tuning();
    Board* board = w.TargetBoard();
    const Vec3 look = board && board->LookAtPoint ? board->LookAtPoint->Position() : Vec3(0);
    const ThrowData* t = w.State().CurrentPlayerThrow.Get();
    const float boardZ = board ? board->Owner().Position().z : 0;
    // Judged by where the throw is headed and not by where the bag is, so it holds for the whole
    // flight. With a distance of 100 and the board at z 800, a throw point at 850 is near and one
    // at 950 isn't.
    const bool near = t && std::fabs(t->ThrowPoint().z - boardZ) <= tuning.BagBadThrowMinZDistanceToBoardDistance();
    const bool east = w.State().CurrentFieldSide.Get() == EFieldSide::East;
    switch (followCamState) {
        case EFollowCamState::PreFollow:
            w.mainCamera->Follow(bag->Position(), bag->Velocity, Vec3(0), nullptr, snapNextFrameOfFollowCam,
                                 tuning.FollowCam_OpponentPredictionTime);
            // Here the first stage lasts a single update, while the opponent's camera stays in it
            // until his swing ends.
            followCamState = EFollowCamState::Follow;
            break;
        case EFollowCamState::Follow: {
            w.mainCamera->Follow(bag->Position(), bag->Velocity, tuning.FollowCam_FollowOffset, &look,
                                 snapNextFrameOfFollowCam, 1);
            const Vec3 forward = board ? board->Owner().TransformDirection(Vec3(0, 0, 1)) : Vec3(0, 0, 1);
            // A near throw is followed until the bag's ground flag is set. A bad one goes to its
            // close-up earlier if it passes the mark by the board first.
            if (bag->hasHitGround ||
                (!near && PassedBadThrowMark(bag->Position(), board ? board->Owner().Position() : Vec3(0), forward,
                                             tuning.BoardBadThrowCenterOffsetDistance()))) {
                followCamState = EFollowCamState::PostFollow;
            }
            break;
        }
        case EFollowCamState::PostFollow: {
            Vec3 offset = tuning.FollowCam_CloseupMovementOffset;
            if (!east) {
                offset.z = -offset.z;
            }
            const float sign = east ? 1.0f : -1.0f;
            if (near) {
                const Vec3 hole = board && board->AboveHoleTrigger ? board->AboveHoleTrigger->Position() : look;
                w.mainCamera->CloseUp(
                    look, offset,
                    glm::length(bag->Position() - hole) / std::max(tuning.BagMaxDistanceToHoleDistance(), 1.0f));
            } else {
                const float z = t ? t->ThrowPoint().z : 0;
                // Measures how far the throw point lies beyond the near limit, as a share of the
                // greatest distance. On the east with the board at 800, a limit of 100 and a
                // greatest distance of 200, a point at 1000 gives 0.5; the mirrored throw on the
                // west gives -0.5.
                w.mainCamera->BadThrowCloseUp(look, offset,
                                              (z - boardZ - sign * tuning.BagBadThrowMinZDistanceToBoardDistance()) /
                                                  std::max(tuning.BagBadThrowMaxDistanceToHoleDistance(), 1.0f));
            }
            break;
        }
        case EFollowCamState::Idle:
            tivra::Log::Error("Shot is live but shotcam is not active");
            break;
    }
}

}  // namespace Tivra3PrimeCornhole
