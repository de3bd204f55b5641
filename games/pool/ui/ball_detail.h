#pragma once
// The balls' sphere by their size on the screen: a ball drawn small (the view from above shows it about twenty
// pixels across) takes a sphere of a third of the triangles, whose outline and light can't be told from the fine
// one's at that size, and a ball drawn large the fine sphere. A software driver works out every vertex and triangle
// on the main thread, and the balls are most of them.
//
// Each ball also hands the key light's shadow its sphere's box, which stays the same whichever way the ball is
// turned: the shadow map is fitted round its casters' boxes, and a rolling ball's own box (its mesh's corners,
// turned with it) reached over the rails' top in most frames and moved the fit with every turn, so that the whole
// map, the table's still parts and all, was drawn again each frame a ball rolled. On the table the sphere lies
// inside the table's own box, and the fit stands. It only presents: no ball, score or rule changes.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimePool {

class BallDetail : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> camera;
    // The balls' parent: every child that draws one of the balls' spheres takes the one its size asks for.
    tivra::Ref<tivra::SceneObject> balls;
    // Across the screen, in pixels, from which a ball takes the fine sphere.
    static constexpr float kFinePixels = 40;

    // How many pixels across a ball of the table's radius at `centre` is drawn by `camera` (its screen's pixels).
    static float PixelsAcross(const tivra::Camera& camera, tivra::Vec3 centre);
    // The box round a ball of the table's radius at `centre`, however it is turned: what its shadow is fitted over.
    static tivra::Bounds SphereBounds(tivra::Vec3 centre);

protected:
    void OnLateUpdate() override;

private:
    // Held here, so that the sphere not in use stays made and sent.
    tivra::MeshPtr fine, small;
};

}  // namespace Tivra3PrimePool
