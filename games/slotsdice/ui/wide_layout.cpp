/*
 * Compares the parent's width and height on each late update and, when the shape has changed,
 * gives the column, its mirrors and its parts the sizes and places of the new shape.
 */
#include "games/slotsdice/ui/wide_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

// A square parent, or none, counts as portrait.
bool WideLayout::Wide() const {
    tivra::SceneObject* parent = Owner().Parent();
    auto* outer = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    return outer && outer->Rect().width > outer->Rect().height;
}

void WideLayout::OnLateUpdate() {
    const bool wide = Wide();
    // The initial -1 equals neither shape, so the first update always lays out; later edits to the
    // places wait for a change of shape.
    if (applied == int(wide)) {
        return;
    }
    applied = int(wide);
    const tivra::Vec2 size = wide ? landscapeSize : portraitSize;
    if (auto* own = GetComponent<tivra::RectTransform>()) {
        own->sizeDelta = size;
    }
    for (auto& mirror : mirrors) {
        if (tivra::RectTransform* rect = mirror.TryGet()) {
            rect->sizeDelta = size;
        }
    }
    for (Part& part : parts) {
        tivra::RectTransform* rect = part.rect.TryGet();
        if (!rect) {
            continue;
        }
        const Place& place = wide ? part.landscape : part.portrait;
        rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
        rect->anchoredPosition = place.offset;
    }
}

}  // namespace Tivra3PrimeSlotsDice
