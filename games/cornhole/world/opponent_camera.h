#pragma once
// The camera of the opponent's picture-in-picture: it stands where the tuning of the opponent's board side (as seen
// from the round's end of the field) puts it, near Thokk, and draws into the frame the interface shows.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/game_state.h"

namespace tivra {
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

struct OpponentCameraTuning {
    EBoardSide BoardSide = EBoardSide::Left;
    tivra::Vec3 LocalPosition{0};
    tivra::Vec3 LocalRotation{0};  // Euler angles in degrees
};

class OpponentCamera : public CHComp {
public:
    std::vector<OpponentCameraTuning> CamTunings;
    tivra::Ref<tivra::Camera> camera;

    // The side is the opponent's board side on the east end and the other side on the west; without a tuning for
    // it the node stays where it is.
    void OnFieldOrBoardSideChanged(EBoardSide currentBoardSide, EFieldSide fieldSide);
    // Authoring: keeps the node's local pose as the tuning of that side.
    void SetBoardSideTuning(EBoardSide boardSide);
    // The tuning's rotation that looks from `from` at `at` (both local).
    static tivra::Vec3 LookingAt(tivra::Vec3 from, tivra::Vec3 at);
};

}  // namespace Tivra3PrimeCornhole
