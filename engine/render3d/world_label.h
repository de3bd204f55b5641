#pragma once
// Text standing in the 3D world: laid out by the text layer, drawn with the transparent objects, hidden behind
// nearer meshes. Sizes are world units; a billboard turns to face each camera.

#include <string>

#include "engine/scene/component.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_painter.h"

namespace tivra {

class WorldLabel : public Component {
public:
    WorldLabel();

    std::string text;
    TextStyle style;
    TextEffects effects;
    Vec2 size{4, 1};  // the box it lays out in, around the object's position
    bool billboard = true;
    bool depthTest = true;  // false: always in front
    // Drawn only from the side its text reads from, as a mesh's back faces are culled: text on a solid's face, hidden
    // by the solid whenever it faces away, then costs nothing. A billboard always faces the camera.
    bool oneSided = false;

    // The layout (measured without a display).
    const TextLayout& Layout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TextLayout cached;
    std::string cachedText;
    TextStyle cachedStyle;
    Vec2 cachedSize{-1};
};

}  // namespace tivra
