#pragma once
// The streamer on top of an upright, which shows the kick's wind: a small chain of points, each pulled by gravity,
// blown by the wind (with a lift that grows with its strength) and held at its length from the one above, the top
// fixed to its root. The root leans with the wind and flutters, and turns to face along a new wind over the blend;
// each link is drawn as a strip from its point to the next, facing as the root does. Presentation only.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class WindTassel : public tivra::Component {
public:
    // The wind in metres a second, blended in over `LerpDuration` after each change.
    std::function<tivra::Vec3()> wind;
    float WindCoef = 2;
    // How far the root leans with the wind, in metres; seconds to blend to a new wind.
    float OffsetSize = 0.15f;
    float LerpDuration = 0.6f;
    // The lift by wind strength (0 calm, 1 at 45 mph) and the chain's damping by seconds since the wind changed.
    tivra::AnimationCurve UpwardForceCurve = tivra::AnimationCurve::Linear(0, 0, 1, 3.333f);
    tivra::AnimationCurve TransitionTimeToDampingCurve = tivra::AnimationCurve::Linear(0, 0.6f, 4, 0.2f);
    // The root's flutter up and down and its roll, each on two frequencies (Hz) with amplitudes by strength.
    float FlutterFrequency = 0.63f, FlutterFrequency2 = 0.37f, FlutterFrequency3 = 0.535f, FlutterFrequency4 = 0.175f;
    tivra::AnimationCurve FlutterHeightCurve = tivra::AnimationCurve::Linear(0, 0, 1, 0.125f);
    tivra::AnimationCurve FlutterHeightCurve2 = tivra::AnimationCurve::Linear(0, 0, 1, 0.065f);
    tivra::AnimationCurve FlutterRollCurve = tivra::AnimationCurve::Linear(0, 0, 1, 45);
    tivra::AnimationCurve FlutterRollCurve2 = tivra::AnimationCurve::Linear(0, 0, 1, 30);
    // The root the chain hangs from (the tassel's own object when unset): it leans, flutters and rolls.
    tivra::Ref<tivra::SceneObject> ClothRoot;
    float linkLength = 0.16f;
    float damping = 0.06f;
    std::vector<tivra::Ref<tivra::SceneObject>> links;  // one strip a link, top first

    const std::vector<tivra::Vec3>& Points() const { return points; }
    float windStrength = 0;
    float transitionTimeAccum = 0;
    tivra::Vec3 targetWind{0, 0, 0};
    // The blend to a new wind: its progress, whether it runs, and the root's turn from where it was to facing along
    // the new wind.
    float lerpTimeAccum = 0;
    bool isDoingBaseTransition = false;
    tivra::Quat baseRot{1, 0, 0, 0}, targetRot{1, 0, 0, 0};
    // The roll of the strips about their length this frame, in degrees.
    float Roll() const { return roll; }

protected:
    void OnUpdate() override;

private:
    void Place();
    std::vector<tivra::Vec3> points, previous;
    tivra::Vec3 workingWind{0, 0, 0};
    float roll = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
