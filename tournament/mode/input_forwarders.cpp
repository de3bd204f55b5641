/*
 * Switches a token's renderers as a group and logs which interface elements a press lands on. The
 * group works on the set last gathered by GetAllRenderers, while the press report reads the
 * interface system's current elements afresh on each press.
 */
#include "tournament/mode/input_forwarders.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/proto_objects.h"

namespace TivSuperTournament {

void GraphicGroup::SetEnable(bool enable) {
    if (isActive == enable) {
        return;
    }
    isActive = enable;
    // The set holds Refs, so renderers destroyed since they were gathered are passed over.
    for (const auto& ref : graphics) {
        if (tivra::Renderer* graphic = ref.TryGet()) {
            graphic->SetEnabled(enable);
        }
    }
}

void GraphicGroup::GetAllRenderers() {
    // Emptied first, so a repeated call leaves no duplicates. The new members are not brought to
    // the group's state, so gather them while the group is active.
    graphics.clear();
    for (tivra::Renderer* graphic : Owner().GetComponentsInChildren<tivra::Renderer>(true)) {
        graphics.emplace_back(graphic);
    }
}

void UIRaycastTest::OnUpdate() {
    if (!tivra::Input::MouseButtonPressed(tivra::MouseButton::Left)) {
        return;
    }
    // Everything of the interface under the pointer that takes touches, front-most first.
    const tivra::Vec2 at = tivra::Input::MousePosition();
    const auto& elements = tivra::InterfaceSystem::Elements();
    std::string names;
    // Walks backwards with an unsigned index: the test comes before the decrement, so 3 elements
    // give 2, 1, 0 and none gives no pass.
    for (std::size_t i = elements.size(); i-- > 0;) {
        const tivra::InterfaceSystem::Element& e = elements[i];
        if (!e.graphic->raycastTarget || !e.blocksRaycasts || !e.graphic->IsActiveAndEnabled() ||
            !e.transform->ContainsScreenPoint(at)) {
            continue;
        }
        // The pointer must lie inside every clipping rectangle; one miss means the element is not
        // visible there.
        bool clipped = false;
        for (tivra::RectTransform* clip : e.clips) {
            clipped = clipped || !clip->ContainsScreenPoint(at);
        }
        if (!clipped) {
            names += (names.empty() ? "" : ", ") + TivProto::ProtoObjects::GetNamePath(&e.graphic->Owner());
        }
    }
    tivra::Log::Info("Hit: " + names);
}

}  // namespace TivSuperTournament
