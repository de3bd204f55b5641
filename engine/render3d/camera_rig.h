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
//     auto* group = marker->AddComponent<CameraTargetGroup>();   // several things framed as one
//     group->AddMember(ball, 1.5f, 0.03f);
//     rig->View("drop").LookingAt(group);                        // looks at the group's weighted centre
//     rig->View("top").Framing(group, 0.9f);                     // and keeps all of it in 90% of the screen
//
//     auto path = std::make_shared<CameraPath>(CameraPath::Loop({{2, 1, 0}, {0, 1.2f, 2}, {-2, 1, 0}, {0, 1.2f, -2}}));
//     rig->AddView("menu", CameraView::OnPath(path, 0).LookingAt(table));
//     rig->View("menu").pathPosition += speed * dt;              // wraps on a looped path
//
// Without a display everything here runs the same: a rig needs no GL.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace tivra {

class SceneObject;

// A weighted group of objects that a view looks at, and may frame, as one. A member of weight 0 pulls nothing; a
// weight ramped from 0 to 1 brings a member into the frame smoothly. Members whose object is gone are skipped.
class CameraTargetGroup : public Component {
public:
    struct Member {
        Ref<SceneObject> target;
        float weight = 1;
        float radius = 0;
    };
    std::vector<Member> members;

    // The index of the member with that object, or -1.
    int FindMember(const SceneObject* target) const;
    void AddMember(Ref<SceneObject> target, float weight, float radius);
    void RemoveMember(const SceneObject* target);
    void Clear() { members.clear(); }
    bool IsEmpty() const { return members.empty(); }
    // Whether any member pulls: alive and of weight above 0.
    bool HasWeight() const;
    // The weighted centre of the members; the group object's own position when none pulls.
    Vec3 Centre() const;
    // How far the members' spheres reach from the centre along two axes (x along `right`, y along `up`), each
    // member's reach scaled by its weight up to 1.
    Vec2 Extents(Vec3 centre, Vec3 right, Vec3 up) const;
    // The radius of a sphere about the centre that holds every member's sphere, scaled the same way.
    float Radius() const;
};

// How a framing view keeps its group in frame: by moving along its line of sight, or by its field of view.
enum class GroupFraming { Dolly, Zoom };

// A smooth path through points (a Catmull-Rom spline), open or looped. A position on it is read in path units
// (0 at the first point, 1 at the second, ...) or as distance along it; on a looped path both wrap.
class CameraPath {
public:
    enum class Units { PathUnits, Distance };

    std::vector<Vec3> points;
    bool looped = false;
    Vec3 up{0, 1, 0};

    CameraPath() = default;
    CameraPath(std::vector<Vec3> points, bool looped);
    static CameraPath Loop(std::vector<Vec3> points) { return CameraPath(std::move(points), true); }
    // Points evenly round an ellipse about `centre` (radii along X and Z), their heights rising and falling
    // by `heightSwing` twice a lap.
    static CameraPath Ellipse(Vec3 centre, float radiusX, float radiusZ, float heightSwing, int count = 8);

    // The path's length in path units (segments) or in distance.
    float MaxUnit(Units units) const;
    // A position brought into the path's range: wrapped on a loop, clamped on an open path.
    float Standardize(float position, Units units) const;
    Vec3 Position(float position, Units units) const;
    Vec3 Tangent(float position, Units units) const;
    // Looking along the path, with `up` as up.
    Quat Orientation(float position, Units units) const;
    // Re-measures the distances after the points change.
    void Measure();

private:
    float ToPathUnits(float position, Units units) const;
    Vec3 At(float unit) const;
    int Segments() const;
    // The distance at each of the samples taken per segment.
    std::vector<float> distances;
};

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
//           point + `target`;
//   Path    stands on `path` at `pathPosition`, looks at followed point + `target`.
// A view with a group looks at the group's weighted centre + `target` instead of the followed point + `target`
// (a Fixed view keeps its rotation); with a framing size it also keeps the whole group on screen.
struct CameraView {
    enum class Kind { Fixed, LookAt, Orbit, Follow, Path };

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
    std::shared_ptr<const CameraPath> path;
    float pathPosition = 0;
    CameraPath::Units pathUnits = CameraPath::Units::Distance;
    Ref<CameraTargetGroup> group;
    // The share of the screen's height (or width, whichever is tighter) the group fills; 0 does not frame.
    float groupFramingSize = 0;
    // Another share for the height alone (the room between a heads-up panel and the controls); 0 is the same.
    float groupFramingHeight = 0;
    GroupFraming framing = GroupFraming::Dolly;
    // Where the group's centre sits on the screen, 0 to 1 from the bottom left; a dolly moves the camera for it.
    Vec2 screenPosition{0.5f, 0.5f};
    float minFieldOfView = 10, maxFieldOfView = 80;
    // Seconds the point looked at lags behind the group's centre; 0 follows exactly.
    float groupDamping = 0;

    static CameraView Fixed(Vec3 position, Quat rotation, float fieldOfView = 60);
    // The pose of an object as it stands now (a marker placed in the scene).
    static CameraView At(const SceneObject& marker, float fieldOfView = 60);
    static CameraView LookAt(Vec3 position, Vec3 target, float fieldOfView = 60);
    static CameraView Orbit(Vec3 target, float yaw, float pitch, float distance, float fieldOfView = 60);
    static CameraView Follow(Ref<SceneObject> object, Vec3 offset, Vec3 lookOffset = Vec3(0), float fieldOfView = 60);
    static CameraView OnPath(std::shared_ptr<const CameraPath> path, float position, float fieldOfView = 60);

    CameraView& Following(Ref<SceneObject> object, float dampingSeconds = 0) {
        follow = object;
        damping = dampingSeconds;
        return *this;
    }

    CameraView& LookingAt(Ref<CameraTargetGroup> targets, float dampingSeconds = 0) {
        group = targets;
        groupDamping = dampingSeconds;
        return *this;
    }
    CameraView& Framing(Ref<CameraTargetGroup> targets, float size, GroupFraming how = GroupFraming::Dolly) {
        group = targets;
        groupFramingSize = size;
        framing = how;
        return *this;
    }

    // The pose seen from a followed point, looking at `groupPoint` when the view has a group, on a screen of that
    // width over height.
    CameraPose PoseFrom(Vec3 followedPoint, const Quat& followedRotation, Vec3 groupPoint = Vec3(0),
                        float aspect = 1) const;
    // Whether the view looks at a point (all kinds but Fixed), and where.
    bool HasLookPoint() const { return kind != Kind::Fixed; }
    Vec3 LookPoint(Vec3 followedPoint, Vec3 groupPoint = Vec3(0)) const;
    bool LooksAtGroup() const { return kind != Kind::Fixed && group.TryGet() != nullptr; }

private:
    void Frame(CameraPose& pose, Vec3 look, float aspect) const;
};

class CameraRig : public Component {
public:
    // Time of the blends and dampings: the game's scaled time, or real time (which a paused game keeps).
    bool unscaledTime = false;
    // The share of a blend's time in which the field of view arrives, eased on the blend's own curve: 1 moves the
    // lens with the pose; 0.5 lands the lens half way through and holds it while the pose finishes.
    float lensTimeShare = 1;
    // The field of view's own progress over a blend's linear time, in place of the blend's ease (and of the share
    // above); empty, the lens keeps the blend's ease.
    AnimationCurve lensCurve;
    // The lowest a blending camera may stand at a point (the ground under it and a margin, say); unset, a blend
    // goes where its views take it. A rig resting on a view stands where the view says.
    std::function<float(Vec3)> blendFloor;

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
        Vec3 groupFocus{0};  // the group's centre, damped
        Vec3 groupVelocity{0};
        bool groupPrimed = false;
    };
    Slot& Find(const std::string& name);
    Vec3 Focus(Slot& slot, float dt);
    Vec3 GroupFocus(Slot& slot, float dt);
    Vec3 LookOf(const Slot& slot) const;
    float Aspect() const;
    CameraPose PoseOf(Slot& slot, float dt);
    CameraPose Blend(Slot* from, Slot& to, float e, float lens, float dt);
    Vec3 Floored(Vec3 position) const;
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
