/*
 * Events and per-frame comparisons raise dirty flags, and the late update turns a raised flag into
 * a rebuilt arc if that arc is visible. A rebuild picks the throw from the round's turn list,
 * solves a launch velocity, steps the flight to the board's plane, then lays out the impact line
 * and swaps the meshes. The point lists and impact fields are shared between these steps, so the
 * flight has to be simulated before the impact line is generated, and drawing comes last. Listen
 * has to run once the world is set, since it subscribes to the world's events.
 */
#include "games/cornhole/world/trajectory_display.h"

#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

namespace {

constexpr Vec3 kUp{0, 1, 0};

// Tolerates a null object and skips the call when the flag already matches, so callers can run it
// on every redraw.
void Activate(tivra::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

}  // namespace

// --- One arc ------------------------------------------------------------------------------------------------------

bool TrajectoryDisplaySub::Simulate(Vec3 origin, Vec3 velocity, Vec3 gravity, float dt, Vec3 n, Vec3 planePoint,
                                    float lift, std::vector<Vec3>& points, Vec3& impact, Vec3& direction) {
    // The plane is kept as dot(n, x) = d and has no edges, so a throw that misses the board
    // sideways still lands on its extension. A crossing counts from either side. On a miss, impact
    // and direction keep the values the caller passed in.
    const float d = glm::dot(n, planePoint);
    Vec3 p = origin, v = velocity;
    Vec3 last = origin;
    bool hit = false;
    for (int step = 0; step < kMaxSteps; ++step) {
        points.push_back(p + lift * kUp);
        const Vec3 v1 = v + gravity * dt;
        // Averaging the old and new velocity is exact under constant gravity. From rest with
        // gravity -10 and dt 0.02, v1 is -0.2 and the step drops 0.002.
        const Vec3 p1 = p + (v + v1) * 0.5f * dt;
        const Vec3 seg = p1 - p;
        const float length = glm::length(seg);
        const Vec3 u = length > 1e-5f ? seg / length : Vec3(0);
        const float nu = glm::dot(n, u);
        last = p1;
        // A zero normal, which Regen passes when there is no board plane, gives nu = 0. This test
        // then skips the division, and the flight runs for all kMaxSteps steps.
        if (std::fabs(nu) >= 8 * std::numeric_limits<float>::denorm_min()) {
            // Because u has unit length, t is a distance along the segment. With an upward normal,
            // d = 0, p one unit above the plane and u straight down, nu is -1 and t is 1, a hit if
            // the segment is longer than 1.
            const float t = (d - glm::dot(n, p)) / nu;
            if (t > 0 && t < length) {
                impact = p + u * t;
                const Vec3 toImpact = impact - p;
                const float l = glm::length(toImpact);
                direction = l >= 1e-5f ? toImpact / l : Vec3(0);
                last = impact;
                hit = true;
                break;
            }
        }
        p = p1;
        v = v1;
    }
    // The loop stores the start of each step, so the end point is added here: the impact after a
    // hit, otherwise the last position reached. The lift applies to the drawn points but not to
    // the reported impact.
    points.push_back(last + lift * kUp);
    return hit;
}

// Rebuilds everything from scratch, so the result depends on the controller's state at the time of
// the call: the same throw gets a different loft curve and coefficient while aiming than in later
// states.
void TrajectoryDisplaySub::Regen(const ThrowData& t, Vec3 origin, Vec3 aimPoint) {
    posHistory.clear();
    const GameController* c = world ? world->gameController.TryGet() : nullptr;
    const GameTuning& tuning = world->Tuning();
    const bool near = c && (c->State() == EState::AimingIdle || c->State() == EState::AimingDrag);
    const tivra::AnimationCurve& curve =
        IsOpponentDisplay ? (near ? tuning.LoftCurve_Display_Opponent_Near : tuning.LoftCurve_Display_Opponent_Far)
                          : (near ? tuning.LoftCurve_Display_Player_Near : tuning.LoftCurve_Display_Player_Far);
    const float coef =
        IsOpponentDisplay
            ? (near ? tuning.LoftCurve_Display_Opponent_Near_Coef : tuning.LoftCurve_Display_Opponent_Far_Coef)
            : (near ? tuning.LoftCurve_Display_Player_Near_Coef : tuning.LoftCurve_Display_Player_Far_Coef);
    const float loft = coef * curve.Evaluate(t.WorkingLoftN());
    const Vec3 gravity = tivra::PhysicsWorld::Get().Gravity();
    // The solver is handed gravity as a positive magnitude, hence the sign flip on the downward y
    // component.
    const Vec3 v = CHGlobals::CalculateLaunchVelocity(origin, aimPoint, loft, -gravity.y);
    Vec3 n(0), planePoint(0);
    if (Board* board = world->board.TryGet()) {
        if (tivra::SceneObject* plane = board->InteractionPlane.TryGet()) {
            const Vec3 up = plane->TransformDirection(kUp);
            n = glm::length(up) > 1e-5f ? glm::normalize(up) : Vec3(0);
            planePoint = plane->Position();
        }
    }
    // Using the fixed physics step keeps the preview's step length equal to that of the
    // simulation.
    Simulate(origin, v, gravity, tivra::Time::FixedDeltaTime(), n, planePoint, 0.2f, posHistory, ImpactPosition,
             ImpactDirection);
    GenerateImpactLine(t);
    if (tivra::SceneObject* arrow = TrajectoryEndArrow.TryGet(); arrow && !posHistory.empty()) {
        arrow->SetPosition(posHistory.back());
        arrow->SetRotation(
            MainCameraController::LookRotation(posHistory.front() - posHistory.back(), arrow->Rotation()));
    }
    Draw();
}

void TrajectoryDisplaySub::GenerateImpactLine(const ThrowData& t) {
    impactPosHistory.clear();
    if (tivra::SceneObject* marker = ImpactLocation.TryGet()) {
        marker->SetPosition(ImpactPosition + Vec3(0, 0.5f, 0));
        marker->SetLocalRotation(tivra::EulerDegrees(Vec3(0, ImpactPosition.z > 0 ? 0.0f : 180.0f, 0)));
    }
    // A throw without a resting place of its own (the player's) keeps the origin of the board's space, the middle of
    // the board's top edge: its line runs from the impact towards it.
    const Vec3 rest = t.FinalDestination();
    Board* board = world ? world->board.TryGet() : nullptr;
    tivra::SceneObject* root = board ? board->MainBoardRoot.TryGet() : nullptr;
    // Without a board root the impact line stays empty and Draw hides it, while the marker has
    // already been placed.
    if (!root) {
        return;
    }
    Vec3 r = root->TransformPoint(rest);
    // The two mirrorings are independent and cancel out. An x of 3 becomes -3 for West alone or
    // Left alone, and stays 3 when both apply.
    if (world->State().CurrentFieldSide.Get() == EFieldSide::West) {
        r.x = -r.x;
    }
    if (world->State().CurrentOpponentBoardSide() == EBoardSide::Left) {
        r.x = -r.x;
    }
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11 makes the twelve points include both ends: i = 0 gives the impact and i =
        // 11 the resting place, all raised by one unit.
        impactPosHistory.push_back(ImpactPosition + (r - ImpactPosition) * (float(i) / 11) + kUp);
    }
}

void TrajectoryDisplaySub::SetLine(tivra::MeshRenderer& line, const std::vector<Vec3>& points, float radius) {
    const bool shown = points.size() > 1;
    if (shown) {
        line.mesh = tivra::meshkit::Sweep(tivra::meshkit::CircleOutline(radius, 6), points);
    } else if (line.mesh) {
        // The old tube is replaced by an empty mesh so that stale geometry can't reappear if the
        // object is activated elsewhere. A line that never had a mesh is just deactivated.
        line.mesh = std::make_shared<tivra::Mesh>();
    }
    Activate(&line.Owner(), shown);
}

void TrajectoryDisplaySub::Draw() {
    const bool shown = posHistory.size() > 1;
    if (tivra::MeshRenderer* line = MainTrajectoryLine.TryGet()) {
        SetLine(*line, posHistory, mainLineRadius);
    }
    if (tivra::MeshRenderer* line = ImpactLine.TryGet()) {
        SetLine(*line, impactPosHistory, impactLineRadius);
    }
    // The marker and arrow follow the main arc, not the impact line, so they stay visible when
    // just the impact line is empty.
    Activate(ImpactLocation.TryGet(), shown);
    Activate(TrajectoryEndArrow.TryGet(), shown);
}

void TrajectoryDisplaySub::Clear() {
    posHistory.clear();
    impactPosHistory.clear();
    Draw();
    Activate(ImpactLocation.TryGet(), false);
}

// --- Both arcs ----------------------------------------------------------------------------------------------------

void TrajectoryDisplay::Listen() {
    if (PlayerAimDisplay) {
        PlayerAimDisplay->Clear();
    }
    if (OpponentAimDisplay) {
        OpponentAimDisplay->Clear();
    }
    world->Delegates().GameControllerStateChanged.Add(this, [this](EState) {
        // Both flags are raised here because an arc can stay visible across a state change, for
        // example from AimingIdle to ThrowIdle. DecideVisibility sees no change then, yet the loft
        // curve has to switch from near to far.
        isDirtyPlayer = isDirtyOpponent = true;
        DecideVisibility();
    });
    world->Delegates().GameControllerH1StateChanged.Add(this, [this](EH1State) { DecideVisibility(); });
    world->Delegates().TutorialStateChanged.Add(this, [this](int) { DecideVisibility(); });
    // The opponent's arc isn't marked, as it aims at its own throw's ThrowPoint instead of this
    // shared aim point.
    world->State().AimPointWorld.Changed.Add(this, [this](Vec3) { isDirtyPlayer = true; });
}

// On an opponent's turn this falls back to the turn before it. At index 3 owned by the opponent it
// returns the throw of turn 2, and at index 0 there is none.
const ThrowData* TrajectoryDisplay::PlayerThrow() const {
    GameState& gs = world->State();
    const RoundData* round = gs.CurrentRound();
    const int t = gs.TurnIndex.Get();
    if (!round || t < 0 || t >= int(round->Turns.size())) {
        return nullptr;
    }
    if (round->Turns[size_t(t)].Owner == EOwner::Player) {
        return &round->Turns[size_t(t)].Throw;
    }
    return t > 0 ? &round->Turns[size_t(t - 1)].Throw : nullptr;
}

// Looks one turn ahead while the player is up: at index 2 it returns the throw of turn 3, or null
// past the end. On the opponent's own turn it returns a throw just for index 0, when the opponent
// opens the round.
const ThrowData* TrajectoryDisplay::OpponentThrow() const {
    GameState& gs = world->State();
    const RoundData* round = gs.CurrentRound();
    const int t = gs.TurnIndex.Get();
    if (!round || t < 0 || t >= int(round->Turns.size())) {
        return nullptr;
    }
    if (round->Turns[size_t(t)].Owner == EOwner::Player) {
        return t + 1 < int(round->Turns.size()) ? &round->Turns[size_t(t + 1)].Throw : nullptr;
    }
    return t == 0 ? &round->Turns[0].Throw : nullptr;
}

void TrajectoryDisplay::DecideVisibility() {
    const GameController* c = world->gameController.TryGet();
    if (!c) {
        return;
    }
    const EState s = c->State();
    const bool aiming = s == EState::AimingIdle || s == EState::AimingDrag;
    const bool validPull =
        s == EState::ThrowH1 && (c->H1State() == EH1State::ValidPull || c->H1State() == EH1State::PotentialThrowPull);
    const bool player = aiming || s == EState::ThrowIdle || validPull;
    bool opponent = aiming && !world->Config().DisableOpponent.Get() && !c->Tutorial_DisableOpponentThrows;
    GameState& gs = world->State();
    if (const RoundData* round = gs.CurrentRound(); opponent && round && !round->Turns.empty()) {
        const int t = gs.TurnIndex.Get();
        // On the round's last turn no opponent throw follows the player's. With 8 turns that is
        // index 7, and the arc is hidden.
        if (t >= int(round->Turns.size()) - 1 && t < int(round->Turns.size()) &&
            round->Turns[size_t(t)].Owner == EOwner::Player) {
            opponent = false;
        }
    }
    // Acts on changes alone. Hiding clears the arc at once, while showing just marks it dirty, so
    // the rebuild waits for the next late update.
    auto apply = [](bool shown, bool& visible, bool& dirty, TrajectoryDisplaySub* sub) {
        if (shown == visible) {
            return;
        }
        visible = shown;
        if (shown) {
            dirty = true;
        } else if (sub) {
            sub->Clear();
        }
    };
    apply(player, isPlayerTrajectoryVisible, isDirtyPlayer, PlayerAimDisplay.TryGet());
    apply(opponent, isOpponentTrajectoryVisible, isDirtyOpponent, OpponentAimDisplay.TryGet());
}

void TrajectoryDisplay::OnLateUpdate() {
    if (!world) {
        return;
    }
    // A change of the followed throws' loft or stance marks their arc for a rebuild.
    const ThrowData* p = world->State().CurrentPlayerThrow.Get();
    const ThrowData* o = world->State().CurrentOpponentThrow.Get();
    const tivra::Vec2 pv = p ? tivra::Vec2(p->WorkingLoftN(), p->WorkingPitchPosition()) : tivra::Vec2(-1);
    const tivra::Vec2 ov = o ? tivra::Vec2(o->WorkingLoftN(), o->WorkingPitchPosition()) : tivra::Vec2(-1);
    // The pointer is compared as well as the values, so switching to another throw with equal loft
    // and stance still triggers a rebuild. Without a throw the values are (-1, -1).
    if (p != followedPlayer || pv != playerValues) {
        followedPlayer = p;
        playerValues = pv;
        isDirtyPlayer = true;
    }
    if (o != followedOpponent || ov != opponentValues) {
        followedOpponent = o;
        opponentValues = ov;
        isDirtyOpponent = true;
    }
    // A hidden arc keeps its dirty flag until it is shown. The flag drops before the throw and jig
    // are looked up, so if either is missing the arc is cleared once and not retried until
    // something marks it again.
    if (isPlayerTrajectoryVisible && isDirtyPlayer) {
        isDirtyPlayer = false;
        const ThrowData* t = PlayerThrow();
        const PlayerJig* jig = world->playerJig.TryGet();
        if (TrajectoryDisplaySub* sub = PlayerAimDisplay.TryGet()) {
            if (t && jig) {
                sub->Regen(*t, jig->ThrowHandPosition(), world->State().AimPointWorld.Get());
            } else {
                sub->Clear();
            }
        }
    }
    if (isOpponentTrajectoryVisible && isDirtyOpponent) {
        isDirtyOpponent = false;
        const ThrowData* t = OpponentThrow();
        const OpponentJig* jig = world->opponentJig.TryGet();
        if (TrajectoryDisplaySub* sub = OpponentAimDisplay.TryGet()) {
            if (t && jig) {
                sub->Regen(*t, jig->ThrowHandPosition(), t->ThrowPoint());
            } else {
                sub->Clear();
            }
        }
    }
}

}  // namespace Tivra3PrimeCornhole
