#pragma once
// A shape in the world that bounds the renderers asking to be seen inside a mask (a board's frame over its falling
// pieces, a card's window over its picture). A camera draws such renderers only where one of the masks it sees
// covers: a sprite's pixels whose alpha is above a half, or a rectangle of `size` centred on the object.

#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"

namespace tivra {

class Camera;
class Painter;

class SpriteMask : public Component {
public:
    SpritePtr sprite;  // none: the rectangle
    Vec2 size{1, 1};   // world units, for the rectangle

    // The active masks on a layer the camera sees, in the order they were switched on.
    static std::vector<SpriteMask*> SeenBy(const Camera& camera);
    // Paints the shape (into the stencil, while the painter writes a mask).
    void PaintShape(Painter& painter) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tivra
