#pragma once
// The bag template: the soft body of nine spheres on twelve joints with its settings, and its cloth mesh, which
// follows the spheres every frame while the bag moves (there is no skinning: the mesh itself is reshaped).

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCornhole {

class Bag;
class CHWorld;
struct BagTuning;

Bag* MakeBag(tivra::SceneObject& parent, CHWorld& world);
// The same template built by another pattern or resolution.
Bag* MakeBag(tivra::SceneObject& parent, CHWorld& world, const BagTuning& tuning);
// The template the world's pools spawn from: the bag takes its world from its pools manager when spawned.
Bag* MakeBagTemplate(tivra::SceneObject& parent);

}  // namespace Tivra3PrimeCornhole
