#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"

namespace tivra {

RectTransform* Graphic::Transform() const {
    return Owner().GetComponent<RectTransform>();
}

RectF Graphic::Rect() const {
    if (auto* rt = Transform(); rt && InCanvas())
        return rt->Rect();
    return {-worldPivot.x * worldSize.x, -worldPivot.y * worldSize.y, worldSize.x, worldSize.y};
}

void Graphic::OnDisable() {
    Renderer::OnDisable();
    InterfaceSystem::Invalidate();
}

bool Graphic::InCanvas() const {
    return Transform() && Owner().GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace tivra
