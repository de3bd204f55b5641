// The kick: the control states, the press, pull and release, the kick itself and the cameras of its flight.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/player_jig.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"

namespace Tivra3PrimeFieldGoalKicker {

using TivProto::ProtoUtility;

namespace {

constexpr float kShotCameraSeconds = 0.33f;
constexpr float kTrackingCameraSeconds = 0.25f;

// The rotation that looks along a direction, world up kept up.
tivra::Quat LookAlong(tivra::Vec3 direction) {
    // The direction must not be zero, as it cannot be normalized; both callers test its squared
    // length first.
    return glm::quatLookAtLH(glm::normalize(direction), tivra::Vec3(0, 1, 0));
}

Tivra3PrimeCommon::TouchPoint TouchAt(const tivra::PointerEvent& e) {
    return {e.position.x, e.position.y};
}

}  // namespace

void GameController::Vibrate(int kind) {
    Tivra3PrimeCommon::HapticsGate::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType(kind),
                                            Tivra3PrimeCommon::StoredSettings::GetInt(FGWorld::kHapticsKey, 1) == 1);
}

// Stores the state, then readies the ball and cameras, then poses the holder, and emits the change
// last, so listeners find the new state already set up. Without a world the state is stored and
// nothing else happens. Whether the change is allowed is left to the callers.
void GameController::SetState(EControlState value) {
    state = value;
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    PlayerJig* j = jig.TryGet();
    MainCameraController* cam = mainCamera.TryGet();
    switch (value) {
        case EControlState::BeforeFirstAction:
            w->gameState.FreeTimeRemaining =
                float(w->Config().DailyKick.Get() ? w->Config().DailyKickFreeSecondsBeforeFirstKick.Get()
                                                  : w->Config().FreeSecondsBeforeFirstKick.Get());
            // The first kick needs the same ball and camera as a later one, on top of its own free
            // time.
            [[fallthrough]];
        case EControlState::ReadyToShoot:
            if (j) {
                j->EnsureBall();
                if (Ball* ball = j->CurrentBall()) {
                    // EnsureBall may have brought in a different ball, so the hooks are set again.
                    // Doing this twice to one ball does no more than assign them over.
                    WireBall(*ball);
                }
                if (cam && j->ShotCameraNode) {
                    cam->LerpTo(*j->ShotCameraNode, kShotCameraSeconds);
                }
            }
            break;
        case EControlState::DraggingLastShot:
            w->gameState.FreeTimeRemaining = float(DataLockerConfig::kFreeSecondsForLastKick);
            break;
        case EControlState::ShotA:
            if (j && cam && j->TrackingCameraNode) {
                cam->LerpTo(*j->TrackingCameraNode, kTrackingCameraSeconds);
            }
            break;
        case EControlState::ShotBFollow:
            if (j && cam && j->FollowCameraNode && j->TrackingCameraNode) {
                // The follow node takes the tracking node's pose first, so the change of node in
                // zero seconds has no gap to jump. CameraStep then eases it in behind the ball.
                j->FollowCameraNode->SetPosition(j->TrackingCameraNode->Position());
                j->FollowCameraNode->SetRotation(j->TrackingCameraNode->Rotation());
                cam->LerpTo(*j->FollowCameraNode, 0);
            }
            break;
        default:
            break;
    }
    if (j) {
        switch (value) {
            case EControlState::Idle:
            case EControlState::BeforeFirstAction:
                j->SetHolderState(EHolderState::LookingAtPlayer);
                break;
            case EControlState::ReadyToShoot:
            case EControlState::Dragging:
            case EControlState::DraggingLastShot:
                j->SetHolderState(EHolderState::Placed);
                break;
            case EControlState::PreShot:
                j->SetHolderState(EHolderState::Braced);
                break;
            // Fini keeps whatever pose the holder had. ShotA, ShotBFollow and ShotCDrop reach the
            // default below, as the ball is away in all three.
            case EControlState::Fini:
                break;
            default:
                j->SetHolderState(EHolderState::KickLive);
                break;
        }
    }
    w->Delegates().EmitControlStateChanged(value);
}

float GameController::MaxPullRatio() const {
    const FGWorld* w = world.TryGet();
    const PlayerJig* j = jig.TryGet();
    return w && j ? w->tuning->ShotYardsToMaxPullRatio.Evaluate(j->ShotYards()) : 0.5f;
}

// The pull is measured from the ball's place on the screen, worked out anew at each call because
// the camera moves. Without a camera or a ball the result is (0, 0), and PullStep drops a frame
// whose area is not above 0 in y.
tivra::Vec2 GameController::PullAreaScreenPoint() const {
    const PlayerJig* j = jig.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    const Ball* ball = j ? j->CurrentBall() : nullptr;
    if (!cam || !ball) {
        return {0, 0};
    }
    return cam->WorldToScreen(ball->Owner().Position());
}

void GameController::OnPointerDown(tivra::PointerEvent& event) {
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // Reported ahead of the checks, so presses that start no drag are counted as well.
    w->telemetry.OnDragStart(TouchAt(event));
    if (!w->MainStream() || gameState != EGameState::Game) {
        return;
    }
    // This also turns away a second finger during a drag: the state is then Dragging, and the
    // first finger keeps the pull.
    if (state != EControlState::Idle && state != EControlState::BeforeFirstAction &&
        state != EControlState::ReadyToShoot) {
        return;
    }
    pointer = event.position;
    dragFingerId = event.finger;
    pull.valid = false;
    // Drawn after the checks, so that a refused press takes nothing from the game's stream and the
    // draws after it stay the same.
    pull.Begin(ProtoUtility::RandomFloat(*w->MainStream(), -1, 1));
    SetState(EControlState::Dragging);
    // PullStep reports the needle when a step changes it, so the value it starts from has to be
    // sent here.
    w->Delegates().EmitNeedleProgressChanged(pull.needle);
    if (PlayerJig* j = jig.TryGet()) {
        // A drag may begin from Idle, and SetState readies a ball for BeforeFirstAction and
        // ReadyToShoot but not for Dragging.
        j->EnsureBall();
        if (Ball* ball = j->CurrentBall()) {
            WireBall(*ball);
        }
    }
}

void GameController::OnDrag(tivra::PointerEvent& event) {
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    w->telemetry.OnDrag(TouchAt(event));
    // The position is just stored. PullStep reads the latest one, so several moves between two
    // steps count as one.
    if (event.finger == dragFingerId) {
        pointer = event.position;
    }
}

void GameController::OnPointerUp(tivra::PointerEvent& event) {
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // The finger id is kept after a drag ends, so the state is tested too; otherwise a later lift
    // of the same finger would end a drag that is not running.
    if (IsDragging(state) && event.finger == dragFingerId) {
        pointer = event.position;
        EndDragging();
    }
    w->telemetry.ReportInput("Drag_End", TouchAt(event), "", "");
}

// Feeds one frame of the drag to the pull and sends out the outcome. Position and amount go out at
// every completed step, while the needle, the aim and the HUD's visibility go out on a change, so
// their old values must be saved before pull.Step overwrites them.
void GameController::PullStep(float dt) {
    FGWorld* w = world.TryGet();
    PlayerJig* j = jig.TryGet();
    if (!w || !j || !j->CurrentBall()) {
        return;
    }
    const bool wasValid = pull.valid;
    const float previousAim = pull.pullAim;
    PullFrame frame{.pointer = pointer,
                    .area = PullAreaScreenPoint(),
                    .maxPullRatio = MaxPullRatio(),
                    .shotYards = j->ShotYards(),
                    .dt = dt,
                    .boot = IsPowerupActive(EPowerupType::Boot),
                    .slowAim = IsPowerupActive(EPowerupType::SlowAim)};
    if (frame.area.y <= 0) {
        return;
    }
    const float before = pull.needle;
    pull.Step(frame, *w->tuning);
    Presentation& view = w->View();
    GameDelegates& hub = w->Delegates();
    if (pull.valid != wasValid) {
        hub.EmitShotHudActiveChanged(pull.valid);
    }
    hub.EmitPullPositionChanged(pull.pullPosition);
    hub.EmitPullAmountChanged(pull.pullAmount);
    if (pull.needle != before) {
        hub.EmitNeedleProgressChanged(pull.needle);
    }
    if (pull.pullAim != previousAim) {
        hub.EmitPullAimChanged(pull.pullAim);
    }
    const GlobalConfig& sounds = *w->globalConfig;
    if (pull.valid) {
        pullSoundPlaying = true;
        view.SetPullSound(true, sounds.ShotPullTimeToVolumeCurve.Evaluate(pull.dragTimeAccum),
                          sounds.ShotPullAmountToPitchCurve.Evaluate(pull.pullAmount));
    } else if (pullSoundPlaying) {
        // The flag lets the stop go out once, on the step where the pull turns invalid.
        // EndDragging and AbortShot use the same flag to silence a pull that ends while it sounds.
        pullSoundPlaying = false;
        view.SetPullSound(false, 0, 0);
    }
}

void GameController::EndDragging() {
    FGWorld* w = world.TryGet();
    if (pullSoundPlaying) {
        pullSoundPlaying = false;
        w->View().SetPullSound(false, 0, 0);
    }
    // A release kicks when the pull is valid and has gathered more than 0.1 s of drag time; a tap
    // of 0.05 s is an abort and leaves the player ready to try again.
    if (pull.dragTimeAccum > 0.1f && pull.valid) {
        shotTime = 0;
        SetState(EControlState::PreShot);
        w->View().PlaySound(w->globalConfig->ShotReleaseSound);
        Vibrate(int(Tivra3PrimeAPI::Tivra3VibrationType::Light));
    } else {
        AbortShot();
    }
    // Cleared after the test above has read it. The pull's amount, aim and needle are left alone,
    // because TakeKick reads them when the PreShot is over.
    pull.valid = false;
    w->Delegates().EmitShotHudActiveChanged(false);
}

void GameController::AbortShot() {
    FGWorld* w = world.TryGet();
    if (pullSoundPlaying && w) {
        pullSoundPlaying = false;
        w->View().SetPullSound(false, 0, 0);
    }
    SetState(EControlState::ReadyToShoot);
    pull.valid = false;
    if (w) {
        w->Delegates().EmitShotHudActiveChanged(false);
        w->Delegates().EmitAbortShot();
    }
}

void GameController::PreShotComplete() {
    // TakeKick moves the state on to ShotA, so a second call finds no PreShot and one release
    // gives at most one kick.
    if (state != EControlState::PreShot) {
        return;
    }
    TakeKick();
}

void GameController::TakeKick() {
    FGWorld* w = world.TryGet();
    PlayerJig* j = jig.TryGet();
    Vibrate(int(Tivra3PrimeAPI::Tivra3VibrationType::Soft));
    w->View().PlaySound(w->globalConfig->ShotKickSound);
    ShotParams shot(pull.pullAmount, pull.pullAim, pull.needle);
    // An exact comparison: a needle at 0.01 is not a clean kick.
    shot.IsCleanKick = pull.needle == 0;
    shot.DoProjection = true;
    if (shot.IsCleanKick) {
        w->View().PlaySound(w->globalConfig->ShotCleanKickSound);
    }
    // The time starts again at the launch, because CameraStep compares it with the projected
    // flight time and must not count the PreShot.
    shotTime = 0;
    if (j) {
        if (Ball* ball = j->CurrentBall()) {
            // The hooks go on before the launch, so that whatever the ball reports as it leaves
            // finds them in place. The launched ball is then kept in liveBall for CameraStep to
            // follow.
            WireBall(*ball);
        }
        liveBall = BallRef(j->TakeShot(shot));
    }
    SetState(EControlState::ShotA);
}

// Gives the ball its goal, tuning and hooks, replacing any it had. The hooks hold a reference to
// this controller and look it up at each call, so one that fires after the controller is gone does
// nothing or returns a neutral value: no wind, not golden.
void GameController::WireBall(Ball& ball) {
    FGWorld* w = world.TryGet();
    ball.goal = goal;
    ball.tuning = w->tuning;
    tivra::Ref<GameController> self(this);
    // Asked for at each call and not copied in, so a change of wind reaches a ball that is already
    // wired.
    ball.wind = [self] {
        const GameController* c = self.TryGet();
        return c ? c->Wind() : tivra::Vec3(0, 0, 0);
    };
    ball.onMade = [self](Ball& b, tivra::Vec3 at) {
        if (GameController* c = self.TryGet()) {
            c->OnShotMade(b, at);
        }
    };
    ball.onMissed = [self](Ball& b, tivra::Vec3 at) {
        if (GameController* c = self.TryGet()) {
            c->OnShotMissed(b, at);
        }
    };
    ball.onProjected = [self](const ProjectBallResult& result) {
        if (GameController* c = self.TryGet()) {
            // Stored before the event goes out; CameraStep takes the flight time and the category
            // from here.
            c->currentProjectBallResult = result;
            if (FGWorld* w = c->world.TryGet()) {
                w->Delegates().EmitBallProjected(result);
            }
        }
    };
    ball.onComplete = [self](Ball& b) {
        GameController* c = self.TryGet();
        if (c && c->powerups) {
            c->powerups->ShotComplete();
        }
        if (FGWorld* w = c ? c->world.TryGet() : nullptr) {
            w->Delegates().EmitShotComplete(&b);
        }
    };
    ball.onCrossingMade = [self](tivra::Vec3 at) {
        if (GameController* c = self.TryGet(); c && c->cards) {
            c->cards->PickupAt(at);
        }
    };
    // Decided when the ball asks, so a powerup switched on after the wiring still counts.
    ball.goldenOnLaunch = [self] {
        const GameController* c = self.TryGet();
        return c && c->IsPowerupActive(EPowerupType::GoldenBall);
    };
    ball.onGoldenChanged = [self](bool golden) {
        GameController* c = self.TryGet();
        FGWorld* w = c ? c->world.TryGet() : nullptr;
        if (!w) {
            return;
        }
        if (golden) {
            w->View().PlaySound(w->globalConfig->GoldenBallActivate);
        }
        // The loop is set both ways, so a ball that stops being golden also ends it; the
        // activation sound is for the start alone.
        w->View().SetGoldenBallLoop(golden);
    };
    ball.onDoink = [self](int count) {
        if (GameController* c = self.TryGet(); c && c->world) {
            c->Vibrate(int(Tivra3PrimeAPI::Tivra3VibrationType::Heavy));
            c->world->View().PlaySound(c->world->globalConfig->SoundDoink);
            c->world->View().Doink(count);
        }
    };
}

// Moves the jig's camera nodes through the flight, while SetState decides which node the main
// camera uses. In ShotA the tracking node stands still and turns to the ball, in ShotBFollow the
// follow node chases it, and in ShotCDrop that node stops and just turns.
void GameController::CameraStep(float dt) {
    PlayerJig* j = jig.TryGet();
    Ball* ball = liveBall.TryGet();
    if (!j || !ball) {
        return;
    }
    const tivra::Vec3 target = ball->Owner().Position();
    const float projected = currentProjectBallResult.Time;
    auto look = [&](tivra::SceneObject& node) {
        const tivra::Vec3 d = target - node.Position();
        if (d.x * d.x + d.y * d.y + d.z * d.z > 1e-6f) {
            node.SetRotation(LookAlong(d));
        }
    };
    if (state == EControlState::ShotA) {
        if (tivra::SceneObject* tracking = j->TrackingCameraNode.TryGet()) {
            look(*tracking);
        }
        const EProjectBallCategory c = currentProjectBallResult.Result;
        const bool nearMiss =
            c == EProjectBallCategory::Low || c == EProjectBallCategory::Left || c == EProjectBallCategory::Right;
        const bool daily = world && world->Config().DailyKick.Get();
        // The follow camera takes over after a tenth of the projected flight, 0.2 s for one of 2
        // s. A daily kick gets it whatever its result; other kicks need 40 yards or more and a
        // near miss, and stay with the tracking camera otherwise. A projection without a time does
        // not start it.
        if (shotTime > 0.1f * projected && projected > 0 && (daily || (j->ShotYards() >= 40 && nearMiss))) {
            followYawTheta = followBTime = followCTime = 0;
            SetState(EControlState::ShotBFollow);
            followYawThetaTarget = 0;
        }
        return;
    }
    tivra::SceneObject* follow = j->FollowCameraNode.TryGet();
    if (!follow) {
        return;
    }
    if (state == EControlState::ShotBFollow) {
        // Both eases are paced by the projected flight, so a short kick and a long one get the
        // same share of it: 0.5 s for a flight of 2 s.
        const float a = ProtoUtility::ProgressiveLerp(followBTime, dt, 0.25f * projected);
        const float b = ProtoUtility::ProgressiveLerp(followCTime, dt, 0.25f * projected);
        followYawTheta += (followYawThetaTarget - followYawTheta) * std::clamp(b, 0.0f, 1.0f);
        tivra::Vec3 v = ball->Velocity();
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A ball at rest has no direction. Zero avoids the division and puts goalPoint on the ball
        // itself.
        tivra::Vec3 dir = speed > 0.00001f ? v / speed : tivra::Vec3(0, 0, 0);
        dir = tivra::AngleAxis(followYawTheta, {0, 1, 0}) * dir;
        const tivra::Vec3 goalPoint = target - dir * FollowDistance;
        const tivra::Vec3 p = follow->Position();
        // The node covers a share of the gap that is left to a point FollowDistance behind the
        // ball; with a at 1 it sits exactly there.
        follow->SetPosition(p + (goalPoint - p) * std::clamp(a, 0.0f, 1.0f));
        // Taken from the node's new position, so the view is aimed from where it now stands. The
        // offset is multiplied on the right and so turns about the camera's own axes.
        const tivra::Vec3 d = target - follow->Position();
        if (d.x * d.x + d.y * d.y + d.z * d.z > 1e-6f) {
            follow->SetRotation(LookAlong(d) * followRotOffset);
        }
        // At 1.8 s of a 2 s flight the chase ends, and from the next step the node watches the
        // ball from where it stopped.
        if (shotTime > 0.9f * projected) {
            SetState(EControlState::ShotCDrop);
        }
    } else if (state == EControlState::ShotCDrop) {
        look(*follow);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
