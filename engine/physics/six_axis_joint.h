#pragma once
// SixAxisJoint: ties the Rigidbody on its object to another body, or to the world, with each of the three
// linear and three angular axes locked, limited or free, and an optional spring on each. The joint's axes
// are the body's local axes at the anchor; limits are set in metres and degrees.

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
        float springStiffness = 0;   // pulls back towards 0 when above 0
        float springDamping = 0;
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
    void SetAxis(int index, const Axis& axis);  // an index outside 0 to 5 throws std::out_of_range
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

    Ref<Rigidbody> connected;
    Vec3 anchor{0};
    std::array<Axis, kAxes> axes{};
    physics_detail::JointRecord* record = nullptr;
    uint64_t serial = 0;
    uint64_t serialWorld = 0;
};

}  // namespace tivra
