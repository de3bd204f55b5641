#include "games/slotsdice/ui/front_layer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

bool TemporaryTransformParentUI::Contains(const tivra::SceneObject* object) const {
    return object && m_parents.contains(object);
}

void TemporaryTransformParentUI::Add(tivra::SceneObject* object) {
    if (!object) {
        return;
    }
    if (Contains(object)) {
        tivra::Log::Warning("TemporaryTransformParentUI.Add already contains key: " + object->Name());
        return;
    }
    TransformMap map{.m_transform = tivra::Ref(object),
                     .m_parent = tivra::Ref(object->Parent()),
                     .m_siblingOrder = object->SiblingIndex()};
    auto* rect = object->GetComponent<tivra::RectTransform>();
    // The holder fills its parent, so the parent's space is its own; the parent's is the one laid out this frame
    // (the holder hides until something is lifted).
    auto* holder = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    auto* from = object->Parent() ? object->Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    // Where its pivot stands on screen by its parent's layout (so a hidden object, never laid out, is found too).
    const bool placed = rect && holder && from && holder->laidOut && from->laidOut;
    tivra::Vec2 pivotOnScreen{0, 0}, size{0, 0};
    if (rect) {
        map.anchorMin = rect->anchorMin;
        map.anchorMax = rect->anchorMax;
        map.anchoredPosition = rect->anchoredPosition;
        map.sizeDelta = rect->sizeDelta;
    }
    if (placed) {
        const tivra::RectF space = from->Rect();
        const tivra::Vec2 a0 = space.Min() + rect->anchorMin * space.Size();
        const tivra::Vec2 a1 = space.Min() + rect->anchorMax * space.Size();
        size = glm::max(a1 - a0 + rect->sizeDelta, tivra::Vec2(0));
        const tivra::Vec2 pivot = a0 + (a1 - a0) * rect->pivot + rect->anchoredPosition;
        pivotOnScreen = tivra::Vec2(from->ScreenMatrix() * tivra::Vec4(pivot, 0, 1));
    }
    m_parents.emplace(object, map);
    if (!Owner().ActiveSelf()) {
        Owner().SetActive(true);
    }
    object->SetParent(&Owner());
    // The holder stands over the cabinet in the same units, so the object keeps its size and takes its place.
    if (placed) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = size;
        rect->anchoredPosition = holder->ScreenToLocal(pivotOnScreen) - holder->Rect().Center();
    }
}

void TemporaryTransformParentUI::Remove(tivra::SceneObject* object) {
    if (!object) {
        return;
    }
    auto it = m_parents.find(object);
    if (it == m_parents.end()) {
        tivra::Log::Warning("TemporaryTransformParentUI.Remove doesn't contain key: " + object->Name());
        return;
    }
    const TransformMap map = it->second;
    m_parents.erase(it);
    if (tivra::SceneObject* parent = map.m_parent.TryGet()) {
        object->SetParent(parent);
        object->SetSiblingIndex(map.m_siblingOrder);
    }
    if (auto* rect = object->GetComponent<tivra::RectTransform>()) {
        rect->anchorMin = map.anchorMin;
        rect->anchorMax = map.anchorMax;
        rect->anchoredPosition = map.anchoredPosition;
        rect->sizeDelta = map.sizeDelta;
    }
    if (m_parents.empty()) {
        Owner().SetActive(false);
    }
}

}  // namespace Tivra3PrimeSlotsDice
