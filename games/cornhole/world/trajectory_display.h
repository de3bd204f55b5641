#pragma once
// The trajectory preview: a row of dots along the arc the player's bag would fly, from the hand to the throw point
// at the throw's loft, shown while aiming and pulling, and the opponent's next aim as a ring on the board.

#include <vector>

#include "engine/core/math.h"
#include "framework/core/proto_comp.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCornhole {

class CHWorld;

class TrajectoryDisplay : public TivProto::ProtoComp {
public:
    static constexpr int kDots = 16;
    std::vector<tivra::Ref<tivra::SceneObject>> dots;
    tivra::Ref<tivra::SceneObject> opponentAim;
    CHWorld* world = nullptr;

protected:
    void OnLateUpdate() override;

private:
    void Hide();
};

}  // namespace Tivra3PrimeCornhole
