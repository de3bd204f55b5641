#pragma once
// Streams a sprite's picture sideways inside its own frame: each second `offset` grows by `ScrollSpeed` (wrapped
// back into [0, 1)), and the renderer draws through a material of its own whose picture is shifted by (offset, 0)
// of its size, wrapping round at its edges. A tiled sprite streams within every tile.

#include "engine/gfx/material.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeMatch3 {

class ScrollUV : public tivra::Component {
public:
    float ScrollSpeed = 0.1f;  // picture widths a second
    tivra::Ref<tivra::SpriteRenderer> MyRenderer;
    float offset = 0;

protected:
    void OnUpdate() override;

private:
    tivra::MaterialPtr material;
};

}  // namespace Tivra3PrimeMatch3
