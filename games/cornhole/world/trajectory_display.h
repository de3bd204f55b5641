#pragma once
// The trajectory preview: while the player aims and pulls, the predicted arc of the player's throw from the
// throwing hand to where it meets the board's plane, an impact marker there and a short line on to where the bag
// should come to rest; while aiming, the opponent's coming throw too. Each arc is stepped as the physics steps it,
// at the loft of the display curves (near while aiming, far while pulling), and rebuilt at most once a frame when
// something it depends on changed.

#include <vector>

#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class MeshRenderer;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class ThrowData;

class TrajectoryDisplaySub : public CHComp {
public:
    static constexpr int kMaxSteps = 1000;
    // The flight arc and the short line from its impact to the resting place, each a round line through its points.
    tivra::Ref<tivra::MeshRenderer> MainTrajectoryLine, ImpactLine;
    float mainLineRadius = 1.2f, impactLineRadius = 0.8f;
    tivra::Ref<tivra::SceneObject> ImpactLocation;
    // Optional: an arrow at the arc's end, turned to look back at its start.
    tivra::Ref<tivra::SceneObject> TrajectoryEndArrow;
    std::vector<tivra::Vec3> posHistory, impactPosHistory;
    tivra::Vec3 ImpactPosition{0}, ImpactDirection{0};
    bool IsOpponentDisplay = false;
    tivra::Ref<CHWorld> world;

    // The arc of `throwData` from `origin` towards `aimPoint`.
    void Regen(const ThrowData& throwData, tivra::Vec3 origin, tivra::Vec3 aimPoint);
    void GenerateImpactLine(const ThrowData& throwData);
    void Clear();

    // Steps a flight from `origin` at `velocity` under `gravity` with step `dt` until it crosses the plane through
    // `planePoint` with normal `planeNormal`; true when it did, with the points (each raised `lift`) and the impact.
    static bool Simulate(tivra::Vec3 origin, tivra::Vec3 velocity, tivra::Vec3 gravity, float dt,
                         tivra::Vec3 planeNormal, tivra::Vec3 planePoint, float lift, std::vector<tivra::Vec3>& points,
                         tivra::Vec3& impact, tivra::Vec3& direction);

    // The line's mesh for these points: a thin tube along them, empty for fewer than two.
    static void SetLine(tivra::MeshRenderer& line, const std::vector<tivra::Vec3>& points, float radius);

private:
    void Draw();
};

class TrajectoryDisplay : public CHComp {
public:
    tivra::Ref<TrajectoryDisplaySub> PlayerAimDisplay, OpponentAimDisplay;
    bool isPlayerTrajectoryVisible = false, isOpponentTrajectoryVisible = false;
    bool isDirtyPlayer = false, isDirtyOpponent = false;
    tivra::Ref<CHWorld> world;

    void Listen();

protected:
    void OnLateUpdate() override;

private:
    void DecideVisibility();
    const ThrowData* PlayerThrow() const;
    const ThrowData* OpponentThrow() const;
    // The throws last followed, and their values, to see a change without holding their events.
    // Compared with the current throws only, never read through: a stale one just counts as a change.
    const ThrowData* followedPlayer = nullptr;
    const ThrowData* followedOpponent = nullptr;
    tivra::Vec2 playerValues{-1}, opponentValues{-1};
};

}  // namespace Tivra3PrimeCornhole
