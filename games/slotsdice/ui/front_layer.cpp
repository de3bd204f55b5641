#include "games/slotsdice/ui/front_layer.h"

#include <algorithm>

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
    if (const tivra::SceneObject* parent = object->Parent()) {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            if (int(i) < map.m_siblingOrder) {
                map.before.emplace_back(parent->Child(i));
            } else if (int(i) > map.m_siblingOrder) {
                map.followers.emplace_back(parent->Child(i));
            }
        }
    }
    if (auto* rect = object->GetComponent<tivra::RectTransform>()) {
        map.anchorMin = rect->anchorMin;
        map.anchorMax = rect->anchorMax;
        map.anchoredPosition = rect->anchoredPosition;
        map.sizeDelta = rect->sizeDelta;
    }
    if (!Owner().ActiveSelf()) {
        Owner().SetActive(true);
    }
    object->SetParent(&Owner());
    TransformMap& held = m_parents.emplace(object, map).first->second;
    Place(*object, held);
}

bool TemporaryTransformParentUI::Place(tivra::SceneObject& object, TransformMap& map) {
    auto* rect = object.GetComponent<tivra::RectTransform>();
    tivra::SceneObject* parent = map.m_parent.TryGet();
    // The holder fills its parent, so the parent's space is its own; the parent's is the one laid out last frame
    // (the holder hides until something is lifted).
    auto* holder = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    auto* from = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !holder || !from || !holder->laidOut || !from->laidOut) {
        return false;
    }
    // Where its pivot stands on screen by its parent's layout (so a hidden object, never laid out, is found too).
    const tivra::RectF space = from->Rect();
    const tivra::Vec2 a0 = space.Min() + map.anchorMin * space.Size();
    const tivra::Vec2 a1 = space.Min() + map.anchorMax * space.Size();
    const tivra::Vec2 size = glm::max(a1 - a0 + map.sizeDelta, tivra::Vec2(0));
    const tivra::Vec2 pivot = a0 + (a1 - a0) * rect->pivot + map.anchoredPosition;
    const tivra::Vec2 pivotOnScreen = tivra::Vec2(from->ScreenMatrix() * tivra::Vec4(pivot, 0, 1));
    // The holder stands over the cabinet in the same units, so the object keeps its size and takes its place.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->anchoredPosition = holder->ScreenToLocal(pivotOnScreen) - holder->Rect().Center();
    map.placed = true;
    map.heldMin = rect->anchorMin;
    map.heldMax = rect->anchorMax;
    map.heldPosition = rect->anchoredPosition;
    map.heldSize = rect->sizeDelta;
    return true;
}

void TemporaryTransformParentUI::OnLateUpdate() {
    for (auto& [key, map] : m_parents) {
        tivra::SceneObject* object = map.m_transform.TryGet();
        auto* rect = object ? object->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        // A layout that placed it anew in its own parent meanwhile: that is its place now, there and on its return.
        if (map.placed && (rect->anchorMin != map.heldMin || rect->anchorMax != map.heldMax ||
                           rect->anchoredPosition != map.heldPosition || rect->sizeDelta != map.heldSize)) {
            map.anchorMin = rect->anchorMin;
            map.anchorMax = rect->anchorMax;
            map.anchoredPosition = rect->anchoredPosition;
            if (rect->sizeDelta != map.heldSize) {
                map.sizeDelta = rect->sizeDelta;
            }
        }
        Place(*object, map);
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
        auto home = [&](const tivra::Ref<tivra::SceneObject>& sibling) {
            const tivra::SceneObject* at = sibling.TryGet();
            return at && at != object && at->Parent() == parent ? at : nullptr;
        };
        // It stands last now; the sibling it goes before keeps its index as it moves in front of it.
        int order = map.m_siblingOrder;
        auto next = std::find_if(map.followers.begin(), map.followers.end(), home);
        auto previous = std::find_if(map.before.rbegin(), map.before.rend(), home);
        if (next != map.followers.end()) {
            order = next->TryGet()->SiblingIndex();
        } else if (previous != map.before.rend()) {
            order = previous->TryGet()->SiblingIndex() + 1;
        }
        object->SetSiblingIndex(order);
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
