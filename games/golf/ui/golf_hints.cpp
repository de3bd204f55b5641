/*
 * Teaches the player a golf shot through text balloons that follow the game controller's state.
 * OnUpdate picks the hint groups once through Choose, then passes state changes to Entered, which
 * opens a balloon, starts the planning coroutine AimingHintCo or marks a group as done in the
 * stored settings. Open shows nothing itself: it records one pending balloon, and OnUpdate counts
 * waitLeft down before asking the HintFXManager for it. A follow-up balloon waits in the chain
 * fields on a second countdown, chainLeft. Handlers that Build subscribes to the world's delegates
 * supply the aim's surface, the club's range and the putt's reach, which these steps read.
 */
#include "games/golf/ui/golf_hints.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/prefab.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/tool_tip.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/ui/aim_point_indicator.h"
#include "games/golf/ui/putting_camera_hint_panel.h"

namespace Tivra3PrimeGolf {

// Builds the balloon layer and wires the component to the world. The swing button, pull pad,
// stance slider, wind display and aim rings are not set here; while one of them is empty, Open
// gets a null target and shows nothing. Each delegate handler looks the component up through a
// Ref, so an event that comes after it is gone does nothing.
GolfHints* GolfHints::Build(tivra::Ui canvas, GWorld& world) {
    tivra::Ui layer = canvas.Child("ToolTips");
    layer.Rect().Stretch();
    auto* group = layer.Object()->AddComponent<tivra::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* tips = layer.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    tips->pools = tivra::Ref(layer.Object()->AddComponent<TivProto::PoolsManager>());
    tips->template_ToolTip = TivProto::MakePrefab("ToolTip", [](tivra::SceneObject* parent) {
        Tivra3PrimeCommon::ToolTipOptions options;
        options.frameSize = {340, 96};
        options.frameTop = tivra::Color::Hex(0xfdfbe9);
        options.frameBottom = tivra::Color::Hex(0xe3efc4);
        options.frameBorder = tivra::Color::Hex(0x2f6f27);
        options.arrow = tivra::Color::Hex(0xe3efc4);
        options.text = tivra::Color::Hex(0x16361a);
        options.textSize = 19;
        // The balloons only tell: touches go through them to the controls they point at.
        options.closeButton = false;
        tivra::SceneObject* root = Tivra3PrimeCommon::BuildToolTip(parent, options);
        tivra::CanvasGroup* group = root->GetComponent<tivra::CanvasGroup>();
        // A group that BuildToolTip has already put on the root is reused, so the root does not
        // end up with two.
        if (!group) {
            group = root->AddComponent<tivra::CanvasGroup>();
        }
        group->blocksRaycasts = false;
        return root;
    });
    auto* hints = layer.Object()->AddComponent<GolfHints>();
    hints->world = tivra::Ref<GWorld>(&world);
    hints->layerGroup = tivra::Ref(group);
    // The camera's balloon hangs under this point, which stands just clear of the stance and spin controls above
    // the foot of the screen whatever its height (at the middle it would cover the spin pad on a short screen).
    tivra::Ui middle = layer.Child("CameraHintPoint");
    middle.At({0.5f, 0}, {0, kCameraHintPointHeight}, {10, 10});
    hints->interfaceRoot = tivra::Ref(middle.Object());
    tivra::Ui reach = layer.Child("PuttingBTarget");
    // The centre is only a starting place: FollowReach anchors the marker anew and moves it on
    // every update at the putt.
    reach.At({0.5f, 0.5f}, {0, 0}, {10, 10});
    hints->puttingBTarget = tivra::Ref(reach.Object());
    hints->tips = tivra::Ref(tips);
    world.delegates->gameControllerStateChanged.Subscribe([self = tivra::Ref(hints)](EState state) {
        if (GolfHints* h = self.TryGet()) {
            h->NoteDrag(state);
        }
    });
    world.delegates->aimPointFinalChanged.Subscribe([self = tivra::Ref(hints)](Vec3 point) {
        if (GolfHints* h = self.TryGet()) {
            h->OnAimPointChanged(point);
        }
    });
    world.delegates->workingClubChanged.Subscribe(
        [self = tivra::Ref(hints)](int, const ClubTuning&, const ClubSubTuning& lie) {
            if (GolfHints* h = self.TryGet()) {
                h->OnWorkingClubChanged(lie);
            }
        });
    world.delegates->puttingFinalPowerChanged.Subscribe([self = tivra::Ref(hints)](float reach, float) {
        if (GolfHints* h = self.TryGet()) {
            h->OnPuttingFinalPowerChanged(reach);
        }
    });
    return hints;
}

// Without a hole there is no surface to ask, so the last answer stands. AimingHintCo reads the
// result when it decides on the stance balloon.
void GolfHints::OnAimPointChanged(Vec3 point) {
    const GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    const Hole* hole = c ? c->CurrentHole() : nullptr;
    if (!hole) {
        return;
    }
    const ESurfaceType surface = hole->GetSurface(point, false, c->Tunings().colliders);
    aimingAtGreen = surface == ESurfaceType::Green || surface == ESurfaceType::Fringe;
}

// Runs once and fixes the groups for this component's life; later code only switches them off. A
// new player in Standard mode gets doAiming, which keeps doStance and doWind false here, so those
// two come only with a later choice, after the aiming flag is stored. PuttingGreen and TurboPutt
// get the putting groups alone.
void GolfHints::Choose(const GameController& c) {
    // Set ahead of the early return, so that a game which skips the rules is not asked again on
    // every update.
    chosen = true;
    // Every game counts, the rules skipped or not; a player of many games before the hints were stored by
    // generation has them done at once.
    GolfLocalStorage::MigrateHints();
    // The migration above has to come before the flags are read below, or old players would be
    // given the hints once more.
    const GWorld* w = world.TryGet();
    if (!w || !w->config || w->config->SkipRules.Get()) {
        return;
    }
    const EGameMode mode = c.GameMode();
    const bool full = mode == EGameMode::Standard || mode == EGameMode::Hybrid;
    doAiming = full && !Tivra3PrimeCommon::StoredSettings::GetFlag(kAimingDone, 0);
    doStance = full && !doAiming && !Tivra3PrimeCommon::StoredSettings::GetFlag(kStanceDone, 0);
    doSwing = full && c.PracticeSwingCount() > 0;
    doWind = full && !doAiming && !Tivra3PrimeCommon::StoredSettings::GetFlag(kWindDone, 0);
    const bool putts = full || mode == EGameMode::PuttingGreen || mode == EGameMode::TurboPutt;
    doPutt = putts && !Tivra3PrimeCommon::StoredSettings::GetFlag(kPuttDone, 0);
    // puttingCameraDrags is read only here, so a change to it after the choice has no effect.
    doPuttB = putts && puttingCameraDrags && !Tivra3PrimeCommon::StoredSettings::GetFlag(kPuttBDone, 0);
}

// Stops both countdowns as well as the open balloon, so nothing already queued can appear
// afterwards. pendingTarget keeps its old value; FollowReach trusts it only together with a
// balloon in open.
void GolfHints::Clear() {
    chainLeft = -1;
    waitLeft = -1;
    pending.clear();
    if (Tivra3PrimeCommon::HintFXManager* m = tips.TryGet()) {
        m->CleanupToolTips(false);
    }
    open = {};
}

// Replaces whatever is open or queued, even when the new target is null. Since Clear empties
// pending and sets chainLeft to -1 first, text must not refer to pending itself, and a caller that
// wants a follow-up has to fill the chain fields after this call.
void GolfHints::Open(tivra::SceneObject* target, const std::string& text, float seconds, tivra::Vec2 offset,
                     bool pointUp) {
    Clear();
    if (!target) {
        return;
    }
    // A moment's wait before the balloon, so that it does not jump at the player with the screen.
    pending = text;
    pendingTarget = tivra::Ref(target);
    pendingSeconds = seconds;
    pendingOffset = offset;
    pendingUp = pointUp;
    waitLeft = kInstantHintWait;
}

// Takes the plate's centre as a fraction of the canvas's screen rectangle. On a canvas 1000 wide
// starting at 0, a plate at x 40 with width 40 has its centre at 0.06 and fails; one at x 480
// gives 0.5 and passes. A missing or inactive plate, or a canvas without size, counts as off
// screen.
bool GolfHints::AimOnScreen() const {
    const tivra::SceneObject* plate = aimRings.TryGet();
    const auto* rect = plate && plate->ActiveInHierarchy() ? plate->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::SceneObject* root = interfaceRoot.TryGet();
    const auto* screen = root ? root->GetComponentInParent<tivra::Canvas>() : nullptr;
    const auto* whole = screen ? screen->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !whole) {
        return false;
    }
    const tivra::RectF r = rect->ScreenRect(), s = whole->ScreenRect();
    if (s.width <= 0 || s.height <= 0) {
        return false;
    }
    const float x = (r.x + r.width / 2 - s.x) / s.width, y = (r.y + r.height / 2 - s.y) / s.height;
    return x > 0.1f && x < 0.9f && y > 0.1f && y < 0.9f;
}

// A balloon that is already closing counts as none, so PullStateChanged may open the same text
// again while the old one fades.
std::string GolfHints::Showing() const {
    const Tivra3PrimeCommon::UIToolTip* tip = open ? open.poolObject() : nullptr;
    const tivra::Label* label = tip ? tip->txt_ToolTip.TryGet() : nullptr;
    return label && !tip->Closing() ? label->Text() : std::string();
}

void GolfHints::PullStateChanged(bool shortPull, bool validPull, bool idle) {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    // Advice is given only during an engaged pull with practice swings still due; real swings get
    // none.
    if (!c || !doSwing || c->PracticeSwingCount() <= 0 || c->State() != EState::ExecuteEngaged) {
        return;
    }
    // A valid pull wins if both flags are set. Setting waitLeft to 0 after Open drops the
    // half-second wait, since the advice has to keep up with the finger.
    if (validPull) {
        Open(pullPad.TryGet(), "Release when needle is centered!", kForcedHintDuration, kOverPad, false);
        waitLeft = 0;
    } else if (shortPull) {
        Open(pullPad.TryGet(), "Drag to center of the guide", kForcedHintDuration, kOverPad, false);
        // Both the open and the queued text are compared, so repeated idle reports neither restart
        // the wait nor reopen the balloon.
        waitLeft = 0;
    } else if (idle && Showing() != kDragDownHint && pending != kDragDownHint) {
        // A pull taken back to rest is told again how to begin.
        OpenNow(pullPad.TryGet(), kDragDownHint, kForcedHintDuration, kOverHandle, false);
    }
}

// The first move of the slider completes the stance group, whichever way it goes. Later moves
// still get here only if AimingHintCo had shown the slider's balloon, because stanceShown then
// keeps the way open. Nothing counts until the aim has been moved once.
void GolfHints::StanceChanged(float stance) {
    if ((!doStance && !stanceShown) || !GolfLocalStorage::HasMovedAimPointPersistent()) {
        return;
    }
    if (doStance) {
        doStance = false;
        Tivra3PrimeCommon::StoredSettings::SetFlag(kStanceDone, true);
    }
    // The slider is split into three zones: 0.7 gives 1 (low), -0.7 gives -1 (high) and 0.2 gives
    // 0. Moves inside one zone return below, so a small first nudge from the middle leaves the
    // slider's balloon open, while coming back to the middle from a side closes it.
    const int side = stance > 0.5f ? 1 : stance < -0.5f ? -1 : 0;
    if (side == stanceSide) {
        return;
    }
    stanceSide = side;
    if (side == 0) {
        Clear();
        return;
    }
    // Each side's balloon shows once for good.
    if (side > 0 ? GolfLocalStorage::HasShownStanceUpPersistent() : GolfLocalStorage::HasShownStanceDownPersistent()) {
        return;
    }
    if (side > 0) {
        GolfLocalStorage::SetHasShownStanceUpPersistent(true);
    } else {
        GolfLocalStorage::SetHasShownStanceDownPersistent(true);
    }
    // Low to the right: a lower flight with less backspin; high to the left.
    Open(stanceSlider.TryGet(),
         side > 0 ? "Lower trajectory with less backspin" : "Higher trajectory with more backspin", kHintDuration,
         {0, 70}, false);
}

// Handles one change of state. OnUpdate calls it only while a group, a shown stance hint or a
// chained balloon is still live, and previous is what tells a fresh address from a return after a
// practice swing.
void GolfHints::Entered(EState state, EState previous, const GameController& c) {
    switch (state) {
        case EState::PlanningIdle:
            hasStartedPuttingHint = false;
            // Back from a drag the sequence goes on where it stood.
            if (!(hasPlanningIdle && aimingHintHeld)) {
                hasPlanningIdle = true;
                StartPlanningHints();
            }
            return;
        case EState::PlanningCameraDrag:
        case EState::PlanningAimPointDrag:
            return;  // the planning's sequence waits on these
        case EState::ExecuteIdle:
            ResetHints();
            hasStartedPuttingHint = false;
            hasPlanningIdle = false;
            // Reaching the address proves the player has found the swing button, so the aiming
            // group ends here.
            if (doAiming) {
                doAiming = false;
                Tivra3PrimeCommon::StoredSettings::SetFlag(kAimingDone, true);
            }
            if (!doSwing) {
                Clear();
                return;
            }
            if (previous == EState::PracticeSwingFail) {
                Open(pullPad.TryGet(), "Needle not centered!\nTry again", kForcedHintDuration, kOverHandle, false);
            } else if (previous == EState::PracticeSwingSuccess && c.PracticeSwingCount() > 0) {
                // The count is what remains after the swing just taken: with 2 left the text reads
                // "Great! Now take 2 More!", and at 0 the next branch ends the group.
                Open(pullPad.TryGet(), tivra::Format("Great! Now take {0} More!", c.PracticeSwingCount()),
                     kForcedHintDuration, kOverHandle, false);
            } else if (previous == EState::PracticeSwingSuccess) {
                doSwing = false;
                Open(pullPad.TryGet(), "Great! Now take a real swing!", kHintDuration, kOverHandle, false);
            } else if (c.PracticeSwingCount() > 0) {
                Open(pullPad.TryGet(), kDragDownHint, kForcedHintDuration, kOverHandle, false);
            } else {
                doSwing = false;
                Clear();
            }
            return;
        case EState::PuttingEngaged:
            // Once the putt's pull has begun: the break's arrow, then the reach's circle.
            if (doPutt) {
                Open(pullPad.TryGet(), "Arrow shows how the ball will break", kForcedHintDuration, {-75, 150}, false);
                waitLeft = 0;
                // These fields follow Open because its Clear would wipe chainLeft. After 1 second
                // the chain calls Open again, which adds its own half-second wait, so the circle's
                // text arrives about 1.5 seconds after the arrow's.
                chainText = "Circle shows how far the ball will go";
                chainTarget = puttingBTarget ? puttingBTarget : pullPad;
                chainOffset = {0, 50};
                chainSeconds = kForcedHintDuration;
                chainLeft = 1;
            }
            return;
        case EState::ExecuteEngaged:
            return;  // the pull's own states bring its advice
        case EState::PreShot:
            GolfLocalStorage::SetShotCountPersistent(GolfLocalStorage::ShotCountPersistent() + 1);
            ResetHints();
            return;
        case EState::PuttingIdle:
            hasPlanningIdle = false;
            // The first hints (again after a cancelled pull); the camera's hint once they are done, or on a return
            // to the putt while they run.
            if (doPuttB && (!doPutt || hasStartedPuttingHint)) {
                hasShownPuttHintsB = true;
                if (PuttingCameraHintPanel* panel = puttingCameraHint.TryGet()) {
                    panel->SetShown(true);
                }
            }
            if (doPutt) {
                hasStartedPuttingHint = true;
                Open(pullPad.TryGet(), "Drag down to begin putt", kForcedHintDuration, kOverHandle, false);
            }
            return;
        case EState::PuttingCameraDrag:
            // A drag made before the camera hint was due does not complete the group.
            if (hasShownPuttHintsB && doPuttB) {
                doPuttB = false;
                Tivra3PrimeCommon::StoredSettings::SetFlag(kPuttBDone, true);
            }
            return;
        case EState::PrePutt:
            if (doPutt) {
                doPutt = false;
                Tivra3PrimeCommon::StoredSettings::SetFlag(kPuttDone, true);
            }
            ResetHints();
            return;
        case EState::PracticeSwingSuccess:
        case EState::PracticeSwingFail:
            // The result's own line says it; the advice follows on the next address.
            if (!(previous == EState::ExecuteEngaged)) {
                Clear();
            }
            return;
        default:
            ResetHints();
            return;
    }
}

// Raises the delegate on every call, even when the value is unchanged, so listeners must cope with
// repeats. The field is updated first and can be read through SwingLocked while they run.
void GolfHints::SetSwingLocked(bool locked) {
    swingLocked = locked;
    if (GWorld* w = world.TryGet()) {
        w->delegates->swingButtonDisabledByTutorial.Raise(locked);
    }
}

// Leaves the swing lock as it stands; only AimingHintCo sets and releases it.
void GolfHints::ResetHints() {
    aimingHintCo.Stop();
    aimingHintCo = {};
    aimingHintHeld = false;
    Clear();
}

// The reset has to come first, since it clears aimingHintHeld; the other way round, the next
// return from a drag would begin the sequence again.
void GolfHints::StartPlanningHints() {
    ResetHints();
    aimingHintHeld = true;
    aimingHintCo = Start(AimingHintCo());
}

void GolfHints::OpenNow(tivra::SceneObject* target, const std::string& text, float seconds, tivra::Vec2 offset,
                        bool pointUp) {
    Open(target, text, seconds, offset, pointUp);
    // Zero is still a running countdown, so the balloon opens at the next update that has time to
    // subtract while play shows.
    waitLeft = 0;
}

// Each pass of the loop gives at most one lesson, then continue goes back to the top to test the
// conditions afresh. Progress lives in the Shown members and not in locals, so a sequence that was
// reset and started again skips the lessons already given. The waits on the player poll the stored
// flags that NoteDrag writes.
tivra::Routine GolfHints::AimingHintCo() {
    for (;;) {
        // Until the aim has been moved once, SWING waits on the lesson.
        if (!GolfLocalStorage::HasMovedAimPointPersistent() && !targetShown && !swingButtonShown) {
            SetSwingLocked(true);
        }
        co_await tivra::NextFrame();
        co_await tivra::WaitSeconds(kInstantHintWait);
        if (doAiming) {
            if (!GolfLocalStorage::HasMovedCameraPersistent() && !cameraShown) {
                // First how to look round the hole, then on to the aim once the camera has moved.
                co_await tivra::WaitSeconds(kCameraHintWait);
                cameraShown = true;
                OpenNow(interfaceRoot.TryGet(), hasSeenTouch ? kCameraTouchHint : kCameraMouseHint, kForcedHintDuration,
                        {0, 0}, true);
                co_await tivra::WaitUntil([] { return GolfLocalStorage::HasMovedCameraPersistent(); });
                co_await tivra::WaitSeconds(kAfterTaught);
                Clear();
                continue;
            }
            // If the target is out of view the aim lesson is passed over, and the swing button's
            // lesson comes next and releases the lock.
            if (AimOnScreen() && !GolfLocalStorage::HasMovedAimPointPersistent() && !targetShown) {
                targetShown = true;
                OpenNow(aimRings.TryGet(), kAimTargetHint, kForcedHintDuration, {0, 75}, true);
                co_await tivra::WaitUntil([] { return GolfLocalStorage::HasMovedAimPointPersistent(); });
                co_await tivra::WaitSeconds(kAfterTaught);
                Clear();
                continue;
            }
            if (!swingButtonShown) {
                swingButtonShown = true;
                // The button must not be announced or released in the middle of an aim drag.
                co_await tivra::WaitWhile([this] {
                    const GWorld* w = world.TryGet();
                    return w && w->controller && w->controller->State() == EState::PlanningAimPointDrag;
                });
                SetSwingLocked(false);
                OpenNow(swingButton.TryGet(), "Once you are done aiming, press the Swing button", kForcedHintDuration,
                        {0, 50}, false);
                // Held open until the swing (or anything else) resets the hints.
                co_await tivra::WaitUntil([] { return false; });
            }
        }
        SetSwingLocked(false);
        // Looked up after the waits, not kept across them, as the world or its controller may have
        // gone meanwhile.
        const GWorld* w = world.TryGet();
        const GameController* c = w ? w->controller.get() : nullptr;
        if (doStance && !stanceShown && aimingAtGreen && !rangeRestricted) {
            // Its handle stays held, so this planning does not begin the sequence again.
            stanceShown = true;
            OpenNow(stanceSlider.TryGet(), "This slider adjusts backspin", kForcedHintDuration, {0, 70}, false);
            co_return;
        }
        // The factor turns metres per second into mph: a wind of 2 gives about 4.5 and stays
        // silent, a wind of 3 gives about 6.7 and passes the threshold of 5.
        if (doWind && c && AimOnScreen() && Length(c->Wind()) * 2.236936f > kHintWindThreshold) {
            // The wind's readout, then its rings round the aim; done once they have shown.
            doWind = false;
            Tivra3PrimeCommon::StoredSettings::SetFlag(kWindDone, true);
            tivra::SceneObject* panel = windDisplay.TryGet();
            if (!panel || !panel->ActiveInHierarchy()) {
                tivra::Log::Error("failed to find wind panel");
                aimingHintHeld = false;
                co_return;
            }
            OpenNow(panel, "Current wind is displayed here.", kHintDuration, {0, -70}, true);
            // Filled after OpenNow, whose Clear would otherwise cancel the chain. The rings'
            // balloon then follows when the readout's 4 seconds and Open's half second are over.
            chainText = "Use the rings to help compensate for wind. Each ring corresponds to 4mph of wind.";
            chainTarget = aimRings;
            chainOffset = {0, 100};
            chainSeconds = kHintDuration;
            chainLeft = kHintDuration;
            co_await tivra::WaitSeconds(kHintDuration);
            continue;
        }
        // Giving up the place means a later return from a drag starts a new sequence, which can
        // still find the aim on the green or a strong enough wind. An open or chained balloon is
        // left to run out.
        aimingHintHeld = false;
        co_return;
    }
}

// Called both by the state delegate and by OnUpdate, so a drag that starts and ends between two
// updates can still be noted. The cached flags limit this to one write for each kind of drag.
void GolfHints::NoteDrag(EState state) {
    // Moving the camera or the aim once is stored for good, whether or not the hints run.
    if (state == EState::PlanningCameraDrag && !hasMovedCameraCached) {
        hasMovedCameraCached = true;
        GolfLocalStorage::SetHasMovedCameraPersistent(true);
    } else if (state == EState::PlanningAimPointDrag && !hasMovedAimPointCached) {
        hasMovedAimPointCached = true;
        GolfLocalStorage::SetHasMovedAimPointPersistent(true);
    }
}

// Scales the way to the flag to the length of reach: ball (0, 0, 0), flag (10, 0, 0) and reach 4
// give (4, 0, 0), and reach 12 lands past the flag at (12, 0, 0).
Vec3 GolfHints::ReachPoint(Vec3 ball, Vec3 flag, float reach) {
    const Vec3 way = Vec3(flag.x - ball.x, flag.y - ball.y, flag.z - ball.z);
    const float length = Length(way);
    // Written as a negated comparison so that a NaN length is caught too; this also keeps the
    // division below away from zero.
    if (!(length > 1e-5f) || !std::isfinite(reach)) {
        return ball;
    }
    return ball + way * (reach / length);
}

// Projects the reach's point through the camera into the layer's coordinates and puts the marker
// there. If any part needed is missing, the marker stays where it was.
void GolfHints::FollowReach(const GameController& c) {
    tivra::SceneObject* marker = puttingBTarget.TryGet();
    const tivra::Camera* sees = camera.TryGet();
    const Hole* hole = c.CurrentHole();
    auto* rect = marker ? marker->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::SceneObject* layer = marker ? marker->Parent() : nullptr;
    auto* area = layer ? layer->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !area || !sees || !hole) {
        return;
    }
    const Vec3 point = ReachPoint(c.Ball().position, hole->CurrentFlag().position, puttingDistLast);
    const tivra::Vec2 local = area->ScreenToLocal(sees->WorldToScreen(point));
    // With the anchors on the parent's pivot, the local point can be used directly as the anchored
    // position.
    rect->anchorMin = rect->anchorMax = area->pivot;
    rect->pivot = {0.5f, 0.5f};
    // The shift since the last call, taken before reachMarkerAt is overwritten. A marker going
    // from (10, 40) to (10, 55) moves its balloon by (0, 15), which preserves the offset the
    // balloon was opened with.
    const tivra::Vec2 moved = local - reachMarkerAt;
    rect->anchoredPosition = local;
    reachMarkerAt = local;
    // The balloon was placed once, at its opening: it keeps its place beside the marker as the reach changes.
    if (Tivra3PrimeCommon::UIToolTip* tip = open.poolObject(); tip && pendingTarget.TryGet() == marker) {
        if (auto* tipRect = tip->Owner().GetComponent<tivra::RectTransform>()) {
            tipRect->anchoredPosition = tipRect->anchoredPosition + moved;
        }
    }
}

// The order matters: groups are chosen before the state change is handled, and the chain is
// counted before the wait, so a balloon the chain queues starts its wait in the same update.
void GolfHints::OnUpdate() {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    if (!c) {
        return;
    }
    const EState state = c->State();
    // Relies on the order of EState: a value placed ahead of LoadingHole counts as too early for
    // the choice.
    if (!chosen && int(state) >= int(EState::LoadingHole) && state != EState::Fini) {
        Choose(*c);
    }
    hasSeenTouch = c->HasSeenTouch();
    if (tivra::CanvasGroup* g = layerGroup.TryGet()) {
        // Only hides the layer. The countdowns below are held by interfaceInGame instead, and an
        // empty covered leaves the balloons visible.
        g->alpha = covered && covered() ? 0.0f : 1.0f;
    }
    if (state == EState::PuttingIdle || state == EState::PuttingEngaged) {
        FollowReach(*c);
    }
    NoteDrag(state);
    // Until the groups are chosen, last stays at Init, so the state found at that moment is
    // handled as a change.
    if (chosen && state != last) {
        const EState previous = last;
        last = state;
        // Hidden on every change before Entered runs, because Entered may show it again for the
        // new state.
        if (PuttingCameraHintPanel* panel = puttingCameraHint.TryGet(); panel && panel->Shown()) {
            panel->SetShown(false);
        }
        // The last two conditions cover hints whose group flag is already off: the stance's after
        // the slider has moved, and the wind's, which is cleared before its balloons open. Without
        // them a change of state would not close those balloons.
        if (doAiming || doSwing || doStance || doPutt || doPuttB || doWind || stanceShown || chainLeft >= 0) {
            Entered(state, previous, *c);
        }
    }
    if (chainLeft >= 0 && w->interfaceInGame) {
        chainLeft -= tivra::Time::DeltaTime();
        if (chainLeft < 0) {
            const std::string text = chainText;
            Open(chainTarget.TryGet(), text, chainSeconds, chainOffset, false);
        }
    }
    // Nothing over a pop-up: the balloon waits until play shows again.
    if (waitLeft >= 0 && w->interfaceInGame) {
        waitLeft -= tivra::Time::DeltaTime();
        if (waitLeft < 0) {
            Tivra3PrimeCommon::HintFXManager* m = tips.TryGet();
            tivra::SceneObject* target = pendingTarget.TryGet();
            // A target that is gone or inactive when the wait ends loses its balloon for good;
            // pending is emptied either way and nothing tries again.
            if (m && target && target->ActiveInHierarchy()) {
                open = m->OpenToolTip(target, pending, pendingSeconds, nullptr, pendingOffset, pendingUp);
            }
            pending.clear();
        }
    }
}

}  // namespace Tivra3PrimeGolf
