#include "framework/core/proto_comp.h"

#include "framework/core/proto_world.h"

namespace TivProto {

ProtoWorld* ProtoComp::GetProtoWorld() const {
    return _protoWorld.TryGet();
}

void ProtoComp::Init() {
    if (_protoWorld) {
        return;
    }
    // The nearest root on an active object, from this object upward.
    for (tivra::SceneObject* at = &Owner(); at; at = at->Parent()) {
        if (!at->ActiveInHierarchy()) {
            continue;
        }
        if (ProtoWorld* world = at->GetComponent<ProtoWorld>()) {
            _protoWorld = tivra::Ref<ProtoWorld>(world);
            return;
        }
    }
}

}  // namespace TivProto
