#pragma once
// The goal: the plane a kick is judged in, the projection's markers, the golden ball's target and the goal-side
// camera nodes. Its posts widen with the wide-posts power-up, and the plane with them.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/kick_flight.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

// Markers of the colliders a ball meets: an upright (a doink) and the field (the kick ends there).
class GoalPost : public tivra::Component {};
class GroundPlane : public tivra::Component {};

class Goal : public tivra::Component {
public:
    // The opening: between the uprights' inner faces, above the bar.
    static constexpr float kOpeningWidth = 5.64f;
    static constexpr float kCrossbarHeight = 3.05f;
    // How much wider the wide posts stand.
    static constexpr float kWideFactor = 1.6f;
    // The plane reaches this far above the bar (there is no upper limit to a good kick; the frame only needs a
    // scale).
    static constexpr float kPlaneHeight = 20;

    tivra::Ref<tivra::SceneObject> GoalPlane;
    tivra::Ref<tivra::SceneObject> GoldenBallTarget;
    tivra::Ref<tivra::SceneObject> LowCameraNode, LeftCameraNode, RightCameraNode;
    // The uprights' objects, moved apart as the posts widen.
    tivra::Ref<tivra::SceneObject> leftUpright, rightUpright;
    ProjectionMarkers markers;

    GoalPlaneFrame Frame() const;
    bool IsWide() const { return isWide; }
    void SetIsWide(bool wide);
    // The share of the way to wide the posts stand now (they move over a second).
    float Widening() const { return widening; }

protected:
    void OnUpdate() override;

private:
    void Place();
    bool isWide = false;
    float widening = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
