#pragma once
// A two-bone arm for the batter's rig: shoulder, elbow and hand, each bone hanging along its joint's local -y. A
// solve turns the shoulder and the elbow so that the hand reaches a target (as near as the bones allow), the elbow
// bending towards a pole. The batter's free hand takes the bat's second grip with it.

#include <array>

#include "engine/core/math.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeBaseball {

class LimbIK {
public:
    enum class Nodes { Root = 0, Center = 1, End = 2 };
    std::array<tivra::SceneObject*, 3> m_nodes{};
    float m_rootLength = 0;  // shoulder to elbow
    float m_limbLength = 0;  // elbow to hand

    void Solve(tivra::Vec3 target, tivra::Vec3 pole);
};

// The turn that takes direction `from` onto direction `to` the short way (neither need be of unit length).
tivra::Quat FromToRotation(tivra::Vec3 from, tivra::Vec3 to);

}  // namespace Tivra3PrimeBaseball
