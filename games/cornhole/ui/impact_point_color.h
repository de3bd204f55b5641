#pragma once
// The mark on the board under the aim ring: clear while the player aims and pulls, it takes the ring's rim colour,
// darkened, once the bag is in the air, and clears again each time it is shown anew (where it lies is its
// `ThrowPoint`'s).

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/game_state.h"

namespace tivra {
class MeshRenderer;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;

class ImpactPointColor : public CHComp {
public:
    static constexpr float kShade = 0.6f;

    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::MeshRenderer> mesh;
    // The renderer's own material, taken at creation, so the tint reaches no other mark.
    tivra::LitMaterialPtr mat;
    // The aim ring whose rim colour it takes.
    tivra::Ref<tivra::RoundedBox> refImage;
    tivra::Color col{0, 0, 0, 0};

    // Subscribes to the game state; the scene calls it once the world is set.
    void Listen();
    // The tint for the live throw: the reference colour darkened, fully opaque.
    static tivra::Color LiveTint(tivra::Color reference);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnStateChanged(EState state);
    void Apply();
};

}  // namespace Tivra3PrimeCornhole
