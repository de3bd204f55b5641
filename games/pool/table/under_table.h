#pragma once
// The table's legs, under its apron: no camera over the table's top and inside the apron's outline can see them, for
// every line of sight from there to a leg passes through the apron's flat top first. (The apron itself shows through
// the few pixels' gaps round the corner pockets.) While the camera stands there each leg draws a stand-in of its own
// bounds that covers no pixel, and still casts its shadow from its own shape, so that neither the shadow map nor its
// fit round the casters changes; a camera anywhere else draws them as ever. A software driver works out every vertex
// of a draw on the main thread, and shades the pixels of hidden ones before the depth test throws them away.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class MeshRenderer;
}  // namespace tivra

namespace Tivra3PrimePool {

class UnderTable : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> camera;

    // A part under the apron: its mesh is kept, and casts its shadow from now on.
    void Add(tivra::MeshRenderer& part);
    // Whether a camera at `eye` sees none of the parts: well over the table's top, and inside the apron's outline.
    static bool Hidden(tivra::Vec3 eye);
    // The mesh drawn in a part's place while it is hidden: one triangle without area across the shape's bounds.
    static tivra::MeshPtr StandIn(const tivra::Mesh& shape);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Part {
        tivra::Ref<tivra::MeshRenderer> renderer;
        tivra::MeshPtr shape, standIn;
    };
    std::vector<Part> parts;
    int stage = -1;

    void Choose();
};

}  // namespace Tivra3PrimePool
