#pragma once
// SixAxisJoint: ties the Rigidbody on its object to another body, or to the world, with each of the three
// linear and three angular axes locked, limited or free, and on each an optional spring (a drive towards a
// position), an optional motor (a drive towards a speed) and soft limits. The joint's axes are the body's local
// axes at the anchor, turned by the frame's rotation; limits are set in metres and degrees.

#include <array>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace tivra {

namespace physics_detail {
struct JointRecord;
struct WorldState;
}  // namespace physics_detail

enum class JointMotion { Locked, Limited, Free };

class SixAxisJoint : public Component {
public:
    struct Axis {
        JointMotion motion = JointMotion::Locked;
        float lower = 0, upper = 0;  // limits, used when Limited
        float springStiffness = 0;   // pulls towards springTarget when above 0
        float springDamping = 0;
        float springTarget = 0;
        // A Limited axis with a limit spring has soft stops: past lower or upper this spring, with its damper,
        // pulls the joint back to the limit instead of a hard stop. Inside the limits the axis's own spring, if
        // any, works as usual.
        float limitSpring = 0;
        float limitDamper = 0;
        // A motor above 0 force pushes the axis towards motorVelocity (metres or degrees a second) with at most
        // that force (or torque).
        float motorVelocity = 0;
        float motorMaxForce = 0;
    };
    // 0 to 2: linear X, Y, Z; 3 to 5: angular X, Y, Z.
    static constexpr int kAxes = 6;

    // The other body; an empty Ref ties this one to the world.
    void SetConnectedBody(Ref<Rigidbody> body);
    Ref<Rigidbody> ConnectedBody() const { return connected; }
    // The anchor in this object's local space; the connected body's anchor is where it lies when the joint
    // comes into the world.
    void SetAnchor(Vec3 local);
    Vec3 Anchor() const { return anchor; }
    // The joint's axes in this object's local space: its local axes turned by this rotation.
    void SetFrameRotation(Quat local);
    Quat FrameRotation() const { return frameRotation; }
    // A joint in the world takes new axes at once, keeping its bodies where they are.
    void SetAxis(int index, const Axis& axis);  // an index outside 0 to 5 throws std::out_of_range
    void SetAxes(const std::array<Axis, kAxes>& all);
    const Axis& GetAxis(int index) const;

    // The joint's current offset on each axis (metres, degrees), as the solver measured it last.
    float Offset(int index) const;

    ~SixAxisJoint() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::JointRecord;
    friend struct physics_detail::WorldState;
    friend class PhysicsWorld;
    void Changed();
    void AxesChanged();

    Ref<Rigidbody> connected;
    Vec3 anchor{0};
    Quat frameRotation{1, 0, 0, 0};
    std::array<Axis, kAxes> axes{};
    physics_detail::JointRecord* record = nullptr;
    uint64_t serial = 0;
    uint64_t serialWorld = 0;
};

}  // namespace tivra
