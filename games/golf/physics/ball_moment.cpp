/*
 * Supports the ball's state with a live test, the bookkeeping of colliders the ball is inside, and
 * printing. The live test splits the states into those a step still moves and those where the ball
 * has come to its end or waits. Both collider lists go through one toggle, which keeps them either
 * absent or non-empty.
 */
#include "games/golf/physics/ball_moment.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"

namespace Tivra3PrimeGolf {

BallMoment::BallMoment(EState momentState, ESurfaceType surface, Vec3 momentPosition, tivra::Quat momentRotation,
                       Vec3 momentVelocity, Vec3 momentAngularVelocity, Vec3 momentGroundSpin, bool safe, bool putt)
    : state(momentState),
      surfaceType(surface),
      position(momentPosition),
      rotation(momentRotation),
      velocity(momentVelocity),
      angularVelocity(momentAngularVelocity),
      groundSpin(momentGroundSpin),
      isSafe(safe),
      isPutt(putt) {}

bool BallMoment::IsLiveState(EState state) {
    switch (state) {
        case EState::Carry:
        case EState::Bounce:
        case EState::Roll:
        case EState::EnteringHole:
        case EState::EnteringHoleB:
            return true;
        case EState::Idle:
        case EState::Holed:
        case EState::OOB_Tree:
        case EState::OOB_Water:
        case EState::OOB_Terrain:
            return false;
    }
    // Reached only by a number cast into the enumeration, since each named state returns above.
    throw std::out_of_range("BallMoment.IsLiveState: state");
}

// A collider met once is entered and met again is removed. Toggling 3, 5, 3, 5 gives [3], [3, 5],
// [5] and then an absent list, so has_value() alone tells whether the ball is inside something.
void BallMoment::Toggle(std::optional<std::vector<ColliderPair>>& list, ColliderPair pair) {
    if (!list) {
        list.emplace(1, pair);
        return;
    }
    const auto found = std::find(list->begin(), list->end(), pair);
    if (found == list->end()) {
        list->push_back(pair);
        return;
    }
    list->erase(found);
    if (list->empty()) {
        list.reset();
    }
}

const char* BallStateName(BallMoment::EState state) {
    // The names stand in the order of the enumeration's numbers, so a new state needs its name
    // here and a higher bound in the range check below.
    static const char* const kNames[] = {"Idle",          "Carry", "Bounce",   "Roll",      "EnteringHole",
                                         "EnteringHoleB", "Holed", "OOB_Tree", "OOB_Water", "OOB_Terrain"};
    const int i = int(state);
    return i >= 0 && i <= 9 ? kNames[i] : "?";
}

std::string BallMoment::ToString() const {
    auto vec = [](Vec3 v) { return tivra::Format("({0}, {1}, {2})", v.x, v.y, v.z); };
    return tivra::Format("[BallMoment state: {0} SurfaceType: {1} pos:{2} vel:{3} avel:{4} t:{5} bounceCount:{6}",
                         BallStateName(state), SurfaceName(surfaceType), vec(position), vec(velocity),
                         vec(angularVelocity), time, bounceCount);
}

}  // namespace Tivra3PrimeGolf
