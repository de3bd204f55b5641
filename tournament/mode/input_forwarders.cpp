#include "tournament/mode/input_forwarders.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/util/proto_objects.h"

namespace TivSuperTournament {

void GraphicGroup::SetEnable(bool enable) {
    if (isActive == enable) {
        return;
    }
    isActive = enable;
    for (const auto& ref : graphics) {
        if (tivra::Renderer* graphic = ref.TryGet()) {
            graphic->SetEnabled(enable);
        }
    }
}

void GraphicGroup::GetAllRenderers() {
    graphics.clear();
    for (tivra::Renderer* graphic : Owner().GetComponentsInChildren<tivra::Renderer>(true)) {
        graphics.emplace_back(graphic);
    }
}

void UIRaycastTest::OnUpdate() {
    if (!tivra::Input::MouseButtonPressed(tivra::MouseButton::Left)) {
        return;
    }
    const tivra::SceneObject* hit = tivra::EventSystem::Raycast(tivra::Input::MousePosition());
    tivra::Log::Info("Hit: " + (hit ? TivProto::ProtoObjects::GetNamePath(hit) : std::string()));
}

}  // namespace TivSuperTournament
