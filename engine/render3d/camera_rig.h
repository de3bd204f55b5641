#pragma once
// A camera rig: named views of a scene, and eased blends between them. It sits on the camera's object and, after
// every update, sets that object's pose and the camera's field of view from the live view, or from a blend of two.
//
//     auto* rig = cameraObject->AddComponent<CameraRig>();
//     rig->AddView("table", CameraView::LookAt({0, 3.2f, -0.4f}, {0, 0, 0}, 40));
//     rig->AddView("aim", CameraView::Orbit({0, 0.05f, 0}, 0, 12, 0.9f, 50).Following(cueBall));
//     rig->Cut("table");
//     rig->BlendTo("aim", 0.6f, Ease::InOutCubic);      // blendFinished("aim") fires when it lands
//     rig->View("aim").yaw = aimDegrees;                // views can be changed while live
//
// Without a display everything here runs the same: a rig needs no GL.

#include <string>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace tivra {

class SceneObject;

// Where a camera stands, where it looks, and how wide.
struct CameraPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;

    Vec3 Forward() const { return rotation * Vec3(0, 0, 1); }
    // Position and field of view lerped, rotation slerped, by t in [0, 1].
    static CameraPose Between(const CameraPose& a, const CameraPose& b, float t);
};

// One way of looking at the scene. A followed object moves the view with it; the kinds differ in how the pose is
// made from the followed point (the object's position, or the world origin with none):
//   Fixed   the pose as given;
//   LookAt  stands at `position`, looks at `target`;
//   Orbit   looks at followed point + `target` from `distance` away, heading `yaw` degrees (0 looks along +Z, 90
//           along +X), `pitch` degrees down from level;
//   Follow  stands at followed point + `position` (turned with the object when `turnWithObject`), looks at followed
//           point + `target`.
struct CameraView {
    enum class Kind { Fixed, LookAt, Orbit, Follow };

    Kind kind = Kind::LookAt;
    Vec3 position{0, 0, -10};
    Vec3 target{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    float yaw = 0;
    float pitch = 20;  // kept within +-89 degrees, where "up" still means something
    float distance = 10;
    Vec3 up{0, 1, 0};
    Ref<SceneObject> follow;
    bool turnWithObject = false;
    // Seconds the view's followed point lags behind the object (a critically damped spring); 0 follows exactly.
    float damping = 0;

    static CameraView Fixed(Vec3 position, Quat rotation, float fieldOfView = 60);
    // The pose of an object as it stands now (a marker placed in the scene).
    static CameraView At(const SceneObject& marker, float fieldOfView = 60);
    static CameraView LookAt(Vec3 position, Vec3 target, float fieldOfView = 60);
    static CameraView Orbit(Vec3 target, float yaw, float pitch, float distance, float fieldOfView = 60);
    static CameraView Follow(Ref<SceneObject> object, Vec3 offset, Vec3 lookOffset = Vec3(0), float fieldOfView = 60);

    CameraView& Following(Ref<SceneObject> object, float dampingSeconds = 0) {
        follow = std::move(object);
        damping = dampingSeconds;
        return *this;
    }

    // The pose seen from a followed point.
    CameraPose PoseFrom(Vec3 followedPoint, const Quat& followedRotation) const;
    // Whether the view looks at a point (all kinds but Fixed), and where.
    bool HasLookPoint() const { return kind != Kind::Fixed; }
    Vec3 LookPoint(Vec3 followedPoint) const;
};

class CameraRig : public Component {
public:
    // Time of the blends and dampings: the game's scaled time, or real time (which a paused game keeps).
    bool unscaledTime = false;

    // Fires once when a blend lands on its view, with the view's name. A blend that another blend or a cut
    // replaces never lands. A blend of no duration lands at once.
    Event<std::string> blendFinished;

    // Adds a view, or replaces the one of that name.
    CameraView& AddView(const std::string& name, CameraView view);
    bool HasView(const std::string& name) const;
    // A view to change in place; throws for an unknown name, as Cut and BlendTo do.
    CameraView& View(const std::string& name);

    // Jumps to a view now: the camera stands there when this returns. A running blend ends without landing.
    void Cut(const std::string& name);
    // Blends from where the camera stands now to a view. While blending, the view it left keeps moving with its
    // followed object when the rig was resting on it; from the middle of another blend, the pose at that moment is
    // the start. Two orbits blend their angles and distance, so the camera swings around; two views that look at
    // points blend those points, so what both look at stays in frame; otherwise the rotation is slerped.
    void BlendTo(const std::string& name, float seconds, Ease ease = Ease::InOutSine);
    void BlendTo(const std::string& name, float seconds, AnimationCurve curve);

    // The view the rig rests on, or is blending towards; empty before the first cut.
    const std::string& ActiveView() const { return active; }
    bool IsBlending() const { return blending; }
    // The blend's linear progress in [0, 1]; 1 while resting.
    float BlendProgress() const;
    // The pose it set last.
    const CameraPose& Pose() const { return pose; }
    // The pose a view gives now, without moving anything.
    CameraPose Evaluate(const std::string& name);

protected:
    void OnLateUpdate() override;

private:
    struct Slot {
        CameraView view;
        Vec3 focus{0};  // the followed point, damped
        Vec3 velocity{0};
        bool primed = false;
    };
    Slot& Find(const std::string& name);
    Vec3 Focus(Slot& slot, float dt);
    CameraPose PoseOf(Slot& slot, float dt);
    CameraPose Blend(Slot* from, Slot& to, float e, float dt);
    void StartBlend(const std::string& name, float seconds);
    void Apply(const CameraPose& p);

    OrderedMap<std::string, Slot> views;
    std::string active;
    std::string leaving;  // the view a blend started from while resting on it; empty: the frozen start pose
    CameraPose start;
    bool startLooks = false;
    Vec3 startLook{0};
    CameraPose pose;
    bool lastLooks = false;  // whether the pose set last looked at a point, and which
    Vec3 lastLook{0};
    bool blending = false;
    float elapsed = 0;
    float duration = 0;
    Ease ease = Ease::InOutSine;
    AnimationCurve curve;
};

}  // namespace tivra
