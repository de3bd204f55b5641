#pragma once
// Draws a mesh with a lit material at its object's transform, for every camera that sees the object's layer.

#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"

namespace tivra {

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    LitMaterialPtr material;
    bool castShadows = true;
    // False: no camera draws it, though it still casts its shadow (as `castShadows` says), takes rays and keeps its
    // place among the copies drawn together with it. For a mesh that something nearer is known to hide wholly (a cube
    // walled in by its neighbours), whose shadow still falls where it did.
    bool drawn = true;
    // Multiplies the material's base colour for this renderer alone, so that copies of one mesh in different
    // colours (a crowd's faces) still share a material and are drawn together in one instanced call.
    Color tint = Color::White();
    // Among transparent renderers at the same distance, lower first.
    int sortingOrder = 0;
    // For an object that moves about inside a known box (a ball on a table): its lights are chosen for the box
    // rather than for where it is, so that its shader stays the same wherever it goes. Empty: its own bounds.
    Bounds lightBounds;
    // For one part of a larger mesh cut into pieces (a ground in tiles, so that a camera draws only those in view):
    // the whole's bounds in world space, over which the key light's shadow is fitted as over the one mesh. Empty:
    // the part's own bounds.
    Bounds wholeBounds;
    // A coarser mesh that casts this one's shadow, for a mesh finer than the shadow map shows it (a ball a few texels
    // across): the map is drawn again whenever a caster moves, and every triangle of it costs. Empty: the mesh.
    MeshPtr shadowMesh;
    // For a level surface that casters' shadows cross in small parts (a table's cloth under its balls): the shadow
    // is looked up only inside the rectangles that a caster's shadow can reach, and the rest is drawn without the
    // lookup, the same but for the cost. Its mesh must be one level plane facing up whose texture coordinates and
    // colour change evenly across it; any other mesh draws as ever.
    bool shadowRegions = false;
    // With `shadowRegions`: the rest is drawn with the lookup too, by the program of the shadowed parts, while the
    // program without it is not yet built (a load that leaves it for a later frame). The same pixels: the lookup
    // finds the rest lit.
    bool regionsLookedUpWhole = false;
    // For a renderer that is never drawn itself and whose mesh others draw in parts (a ground in tiles, each tile
    // with its material): a warm-up sends and draws nothing of it, the parts standing for it.
    bool leftOutOfWarmUp = false;

    // This renderer's own copy of its material, made on first use, so that a change reaches no other renderer
    // (nor draws with them in one instanced call any more).
    LitMaterial& OwnMaterial();

    // The mesh's bounds in world space; empty without a mesh.
    Bounds WorldBounds() const;
    // Registration order: the last tie-break of sorting.
    uint64_t Sequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence = 0;
    const LitMaterial* own = nullptr;
};

}  // namespace tivra
