#pragma once
// A two-bone arm for the batter's rig: shoulder, elbow and hand, each bone hanging along its joint's local -y. A
// solve turns the shoulder and the elbow so that the hand reaches a target (as near as the bones allow), the elbow
// bending towards a pole. The batter's free hand takes the bat's second grip with it.

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeBaseball {

class LimbIK {
public:
    enum class Nodes { Root = 0, Center = 1, End = 2 };
    // The rig's name, which the effectors' names carry.
    std::string m_name = "LimbIK";
    std::array<tivra::Ref<tivra::SceneObject>, 3> m_nodes{};
    float m_rootLength = 0;  // shoulder to elbow
    float m_limbLength = 0;  // elbow to hand
    // Empty marks at the hand and the elbow as the rig was set up: what the hand reaches for and the side the
    // elbow bends to, for a solve without a target of its own.
    tivra::Ref<tivra::SceneObject> targetEffector, centerEffector;
    std::array<tivra::Vec3, 3> offsetRotations{};

    // Sets the chain up from its hand: the hand's parent is the elbow and the elbow's the shoulder. Marks named
    // "TargetEffector_" and "CenterEffector_" followed by the rig's name are placed under `parent` where the hand
    // and the elbow stand, and the bones' lengths are measured. False, changing nothing, when the hand lacks two
    // joints above it.
    bool InitializeFromEnd(tivra::SceneObject* end, tivra::SceneObject* parent);
    void Solve(tivra::Vec3 target, tivra::Vec3 pole);
    // Towards the target mark, bending to the elbow's mark.
    void Solve();
};

// The turn that takes direction `from` onto direction `to` the short way (neither need be of unit length).
tivra::Quat FromToRotation(tivra::Vec3 from, tivra::Vec3 to);

}  // namespace Tivra3PrimeBaseball
