#pragma once
// The golf camera over the engine's camera rig: high over the hole while the player plans, behind the ball at
// address, after the ball in flight and at rest, low behind a putt. Each change of the round's state blends to its
// view; the views follow the ball, the aim and the flag every frame.

#include <string>

#include "engine/core/object.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class GolfCamera : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::CameraRig> rig;

    void Attach(GameController& controller);
    // The view the round's state asks for.
    static const char* ViewFor(EState state);
    const std::string& CurrentView() const { return current; }

protected:
    void OnLateUpdate() override;

private:
    void Place(const GameController& controller);
    std::string current;
};

}  // namespace Tivra3PrimeGolf
