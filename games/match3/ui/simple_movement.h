#pragma once
// A decoration that floats about its place, turning a little as it goes, on its own phase and at its own pace. With
// a start target it flies in from the target each time it shows, fading in as it comes; without one it fades in
// where it stands. On an interface element the place is its anchored position, elsewhere its local position. Its
// phase and its pace are drawn once, from a generator of the decorations' own.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class SimpleMovement : public tivra::Component {
public:
    tivra::Vec2 moveRange{1, 1};
    float addRotation = 0;  // degrees of turn at the swing's ends
    float speed = 1;
    float speedRandomness = 0.25f;
    tivra::Ref<tivra::RectTransform> StartTarget;
    float flyInTime = 0.5f, fadeTime = 0.5f, fadeOutTime = 0.5f;

    // Fades out and flies back to the start target.
    void despawn();
    void SetSpriteAlphas(float alpha);
    // Where the decoration stands now, beyond its own place: the fly-in's share of the way from the target.
    tivra::Vec2 AnimPos() const { return animPos; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool made = false, firstFrame = true, flyInPending = false;
    tivra::Vec2 startPos{0, 0};
    tivra::Vec3 startRotation{0, 0, 0};
    float timeOffset = 0;
    int speedRndAdjst = 0;
    tivra::Vec2 movement{0, 0}, flyInOffset{0, 0}, animPos{0, 0};
    double spawnTime = 0;
    std::vector<tivra::Ref<tivra::Image>> fadeSprites;
    tivra::RoutineHandle flyIn, fadeIn, flyOut, fadeOut;

    void Make();
    void Place();
    // The offset from this element's place to the target's centre, once both have been laid out.
    bool MeasureFlyIn();
    tivra::Routine FlyInAnim();
    tivra::Routine FadeInAnim();
    tivra::Routine FlyOutAnim();
    tivra::Routine FadeOutAnim();
};

}  // namespace Tivra3PrimeMatch3
