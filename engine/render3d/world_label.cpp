/*
 * Re-lays a label's text only when its inputs change, and keeps it in World3D's registry while
 * enabled.
 */
#include "engine/render3d/world_label.h"

#include "engine/render3d/world_3d.h"

namespace tivra {

WorldLabel::WorldLabel() {
    style.size = 0.5f;
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    style.wrap = false;
}

const TextLayout& WorldLabel::Layout() {
    // cachedSize starts at -1, so even an empty default label misses here once.
    if (text == cachedText && style == cachedStyle && size == cachedSize)
        return cached;
    // Centred on the origin: size 4 x 1 gives {-2, -0.5, 4, 1}.
    cached = LayoutText(text, style, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    cachedText = text;
    cachedStyle = style;
    cachedSize = size;
    return cached;
}

void WorldLabel::OnEnable() {
    World3D::Register(this);
}
void WorldLabel::OnDisable() {
    World3D::Unregister(this);
}

}  // namespace tivra
