#pragma once
// A sequence player: one authored clip laid over the objects under its own (a camera's move and the look points it
// turns to), played on real time by an animator of its own, with named markers that call back as the clip passes
// them. Several players may sit on one object; each keeps its own animator. `BBSequenceCamera` is the camera a
// sequence moves: its clip keys the camera's position, the point it looks at and its lens.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "games/common/layout/cam_resize.h"

namespace Tivra3PrimeBasketball {

class BBTimeline : public tivra::Component {
public:
    // Replaces the clip; a playing sequence stops.
    void SetClip(std::shared_ptr<const tivra::AnimationClip> clip);
    const tivra::AnimationClip* Clip() const { return clip.get(); }
    // From the start.
    void Play();
    // Holds where it stands; nothing it drives moves again until it plays.
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (a looping clip's time within its current pass); 0 when it never played.
    float Time() const;
    // Moves to a time; markers at or after it fire as the clip runs on from there.
    void SetTime(float seconds);
    // Calls `handler` each time the clip passes a marker of that name.
    void OnMarker(const std::string& name, std::function<void()> handler);

private:
    tivra::Animator* EnsureAnimator();
    std::shared_ptr<const tivra::AnimationClip> clip;
    tivra::Ref<tivra::Animator> animator;
};

class BBSequenceCamera : public tivra::Component, public tivra::Animatable {
public:
    tivra::Ref<tivra::Camera> camera;
    // Widens the lens on a screen narrower than the framing's.
    tivra::Ref<Tivra3PrimeCommon::CamResize> resize;
    tivra::Vec3 look{0, 0, 1};
    float fieldOfView = 60;

    bool SetAnimatedValue(std::string_view property, float value) override;
    bool GetAnimatedValue(std::string_view property, float& value) const override;
    // Stands at `position`, looking at `target`, through a lens of `degrees`, now.
    void Pose(tivra::Vec3 position, tivra::Vec3 target, float degrees);

protected:
    void OnLateUpdate() override;
};

// Shows or hides a sequence's scene object (a figure it stands in), when there is one.
void ShowInScene(const tivra::Ref<tivra::SceneObject>& object, bool on);

// A keyed camera move: each key stands somewhere, looks at something, through a lens; keys between the ends ease
// through smoothly, the ends ease in and out.
struct BBCameraKey {
    float time;
    tivra::Vec3 position, look;
    float fieldOfView;
};
// The clip that moves a `BBSequenceCamera` at `path` (below the player's object) through the keys.
std::shared_ptr<tivra::AnimationClip> CameraMove(std::string name, const std::string& path,
                                                 const std::vector<BBCameraKey>& keys, float length, bool loop);

}  // namespace Tivra3PrimeBasketball
