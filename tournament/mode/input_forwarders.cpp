#include "tournament/mode/input_forwarders.h"

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/util/proto_objects.h"

namespace TivSuperTournament {

void UIRaycastTest::OnUpdate() {
    if (!tivra::Input::MouseButtonPressed(tivra::MouseButton::Left)) {
        return;
    }
    const tivra::SceneObject* hit = tivra::EventSystem::Raycast(tivra::Input::MousePosition());
    tivra::Log::Info("Hit: " + (hit ? TivProto::ProtoObjects::GetNamePath(hit) : std::string()));
}

}  // namespace TivSuperTournament
