#pragma once
// Where an object's material draws among the others: the render queue of its renderer's own material, set when the
// object starts. Lower queues draw first; up to 2500 near to far, above it far to near (see lit_material.h).

#include "engine/scene/component.h"

namespace Tivra3PrimePool {

// The queues of the scene: the hall after everything opaque on the table, the aiming guides after the balls that
// fade to let the player see past them.
inline constexpr int kHallQueue = 2450;
// The cloth, and the apron and legs beneath it, after the pieces that stand on the cloth (cushions, jaws, rims,
// pockets, rails, balls): those hide much of the cloth, and a pixel that the depth test already finds covered is
// not shaded. The apron and legs still come after the cloth that hides them. The picture is the one any order gives.
inline constexpr int kClothQueue = 2100;
// The pockets' holes and rims after the cushions, jaws and rails, which hide the parts of them that reach under
// those pieces, and before the cloth.
inline constexpr int kPocketQueue = 2050;
inline constexpr int kAimGuideQueue = 3100;

// For an object drawn by a mesh renderer.
class MaterialRenderOrderOverride : public tivra::Component {
public:
    int indexOverrideValue = 2000;

protected:
    void OnStart() override;
};

// For an object drawn by a sprite renderer in the world.
class SpriteMaterialRenderOrderOverride : public tivra::Component {
public:
    int indexOverrideValue = 2000;

protected:
    void OnStart() override;
};

// A scene-building aid that raised the sorting order of sprites by a step; it does nothing while the game runs.
class SpriteOrderOverrideTool : public tivra::Component {
public:
    int increaseSortIndex = 20;

    void ChangeSortingIndex() {}
};

}  // namespace Tivra3PrimePool
