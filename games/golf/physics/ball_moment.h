#pragma once
// The golf ball's whole simulation state at one instant; every step reads and writes one in place.

#include <optional>
#include <string>
#include <vector>

#include "games/golf/course/golf_vector.h"
#include "games/golf/course/surface_type.h"

namespace Tivra3PrimeGolf {

// A collider the ball is inside, by its index in the hole's list (compared by value).
struct ColliderPair {
    int collider = -1;
    bool operator==(const ColliderPair&) const = default;
};

class BallMoment {
public:
    enum class EState : int {
        Idle = 0,
        Carry = 1,
        Bounce = 2,
        Roll = 3,
        EnteringHole = 4,
        EnteringHoleB = 5,
        Holed = 6,
        OOB_Tree = 7,
        OOB_Water = 8,
        OOB_Terrain = 9,
    };

    EState state = EState::Idle;
    ESurfaceType surfaceType = ESurfaceType::Green;
    Vec3 position{0};
    tivra::Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0};
    Vec3 angularVelocity{0};
    Vec3 groundSpin{0};
    Vec3 impactNormal{0};
    float time = 0;
    bool isSafe = false;
    bool isPutt = false;
    // Absent or non-empty: removing the last entry drops the list.
    std::optional<std::vector<ColliderPair>> currentSoftColliders;
    std::optional<std::vector<ColliderPair>> currentExclusionColliders;
    int hardColliderHit = -1;
    float rollTimeAccum = 0;
    float enteringHoleTimeAccum = 0;
    bool bounced = false;
    int bounceCount = 0;
    ESurfaceType bounceSurfaceType = ESurfaceType::_INVALID;

    BallMoment() = default;
    BallMoment(EState state, ESurfaceType surfaceType, Vec3 position, tivra::Quat rotation, Vec3 velocity,
               Vec3 angularVelocity, Vec3 groundSpin, bool isSafe, bool isPutt);

    void Set(const BallMoment& other) { *this = other; }

    // Throws std::out_of_range for a value outside the enumeration.
    static bool IsLiveState(EState state);
    bool IsLive() const { return IsLiveState(state); }
    bool IsIdle() const { return !IsLive(); }
    bool InSoftCollider() const { return currentSoftColliders.has_value(); }

    void ToggleSoftCollider(ColliderPair pair) { Toggle(currentSoftColliders, pair); }
    void ToggleExclusionCollider(ColliderPair pair) { Toggle(currentExclusionColliders, pair); }

    std::string ToString() const;

private:
    static void Toggle(std::optional<std::vector<ColliderPair>>& list, ColliderPair pair);
};

const char* BallStateName(BallMoment::EState state);

}  // namespace Tivra3PrimeGolf
