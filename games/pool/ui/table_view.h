#pragma once
// What the player sees on the table besides the balls: the cue stick drawn back by the
// power, the aiming line with the ghost ball and both balls' paths, the rings under the balls to aim at, and
// the ball in hand's marker.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/pool/flow/presentation.h"

namespace Tivra3PrimePool {

class BallInfo;
class PoolWorld;

class TableView : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    tivra::Ref<tivra::SceneObject> cue;
    tivra::Ref<tivra::SceneObject> aimLine, ghost, objectLine, cueLine, railFan, targetMarker;
    // The arrows along the cue ball's line, its line after the contact and the struck ball's, and their shines.
    std::vector<tivra::Ref<tivra::SceneObject>> arrowStrips, arrowShines;
    // Rings under the balls to aim at: each fades in over `timeToChangeAlphaUnderCircle` and pulses from the moment
    // it appears; the ring of the ball the aim meets fades out while the aim rests on it, and all fade out as the
    // balls start rolling.
    std::vector<tivra::Ref<tivra::SceneObject>> targetRings;
    float timeToChangeAlphaUnderCircle = 0.1f;
    float ringPulseSeconds = 1.2f, ringPulseGrowth = 0.12f;
    tivra::Ref<tivra::SceneObject> handRing;
    // While the ball in hand is being placed: the cross on its spot, turning slowly and pulsing when the finger
    // lets go, and the part of the cloth it may go on when that is not the whole table.
    tivra::Ref<tivra::SceneObject> placementCross, moveArea;
    float crossDegreesPerFrame = 0.5f;
    // Round the cue ball while a finger turns the cue like a wheel from above.
    tivra::Ref<tivra::SceneObject> rotationMarker;
    float grabMinScale = 0.8f, grabMaxScale = 1.2f;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // The rings follow the rules' list of balls to aim at; a ball that drops loses its ring until it is put back.
    void OnCircleIds(const std::vector<int>& ids) { circleIds = ids; }
    void OnBallPocketed(BallInfo& ball, int pocket);
    void OnBallReturned(BallInfo& ball);

    void DrawGuide(PoolWorld& w, bool aiming);
    void DrawTargetRings(PoolWorld& w, bool aiming);

    std::vector<int> circleIds;
    std::vector<int> pocketed;
    // What each ring stands under: its ball (-1 when free), how far it has faded in, its pulse's own clock.
    struct RingState {
        int ball = -1;
        float alpha = 0, pulse = 0;
    };
    std::vector<RingState> rings;
    std::vector<tivra::Color> ringColours;
    float crossAngle = 0, crossPulse = 0;
};

}  // namespace Tivra3PrimePool
