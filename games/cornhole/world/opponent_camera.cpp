/*
 * Poses the picture-in-picture camera's node from `CamTunings`, a list of local poses in Euler
 * degrees keyed by board side. `SetBoardSideTuning` and `LookingAt` make the entries that
 * `OnFieldOrBoardSideChanged` later applies.
 */
#include "games/cornhole/world/opponent_camera.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCornhole {

void OpponentCamera::OnFieldOrBoardSideChanged(EBoardSide currentBoardSide, EFieldSide fieldSide) {
    const EBoardSide other = currentBoardSide == EBoardSide::Left ? EBoardSide::Right : EBoardSide::Left;
    // The west end sees the board mirrored: a current side of Left looks up Right there, and Left
    // on the east.
    const EBoardSide side = fieldSide == EFieldSide::East ? currentBoardSide : other;
    for (const OpponentCameraTuning& t : CamTunings) {
        if (t.BoardSide == side) {
            Owner().SetLocalPosition(t.LocalPosition);
            Owner().SetLocalRotation(tivra::EulerDegrees(t.LocalRotation));
            return;
        }
    }
}

void OpponentCamera::SetBoardSideTuning(EBoardSide boardSide) {
    const OpponentCameraTuning pose{boardSide, Owner().LocalPosition(), tivra::ToEulerDegrees(Owner().LocalRotation())};
    for (OpponentCameraTuning& t : CamTunings) {
        if (t.BoardSide == boardSide) {
            // Replacing the entry in place keeps one per side; the lookup above stops at the first
            // match.
            t = pose;
            return;
        }
    }
    CamTunings.push_back(pose);
}

tivra::Vec3 OpponentCamera::LookingAt(tivra::Vec3 from, tivra::Vec3 at) {
    const tivra::Vec3 d = at - from;
    const float yaw = std::atan2(d.x, d.z) * tivra::kRadToDeg;
    // Looking down gives a positive pitch: 1 down over 1 along is 45 degrees.
    const float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * tivra::kRadToDeg;
    return {pitch, yaw, 0};
}

}  // namespace Tivra3PrimeCornhole
