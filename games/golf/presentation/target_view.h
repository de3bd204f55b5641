#pragma once
// The range targets of the hole as the player sees them: a glowing ring laid on the ground, a low band standing on
// it, and a faint dome over the zone, coloured by what the target pays for. A target that has paid and seen the ball
// come to rest drops its rings and keeps its dome.

#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class TargetView : public tivra::Component {
public:
    tivra::Ref<GWorld> world;

    void Attach(GameController& controller);
    void Rebuild(const Hole& hole);
    size_t ShownTargets() const { return shown.size(); }

protected:
    void OnLateUpdate() override;

private:
    struct Shown {
        tivra::Ref<tivra::SceneObject> root, groundRing, band;
    };
    std::vector<Shown> shown;
};

// The colour of a target by what it pays for: bounces blue, flights gold, rests red, combos violet.
tivra::Color TargetColor(ETargetType type);
// A ring from 0.72 to 1 of the radius that follows the ground a little above it, in world space.
tivra::MeshPtr TargetGroundRing(const Hole& hole, Vec3 centre, float radius);
// An open band of the radius, one metre tall, of 64 steps round, centred on the origin.
tivra::MeshPtr TargetBand(float radius);

}  // namespace Tivra3PrimeGolf
