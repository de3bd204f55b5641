#include "framework/util/proto_objects.h"

namespace TivProto {

void ProtoObjects::DestroyAllChildrenOf(tivra::SceneObject* object, bool immediate) {
    if (!object) {
        throw tivra::EmptyRefError("DestroyAllChildrenOf: no object");
    }
    // Destruction always waits for the end of the frame here; an immediate request also detaches the children
    // at once, so that the object reads as childless from now on.
    std::vector<tivra::SceneObject*> children;
    children.reserve(object->ChildCount());
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        children.push_back(object->Child(i));
    }
    for (tivra::SceneObject* child : children) {
        if (immediate) {
            child->SetActive(false);
        }
        tivra::Destroy(child);
    }
}

std::string ProtoObjects::GetNamePath(const tivra::SceneObject* object) {
    if (!object) {
        return "NULL";
    }
    std::string path = object->Name();
    for (const tivra::SceneObject* at = object->Parent(); at; at = at->Parent()) {
        path.insert(0, "/").insert(0, at->Name());
    }
    return path;
}

std::string ProtoObjects::GetNamePath(const tivra::Component* component) {
    if (!component) {
        return "NULL";
    }
    return GetNamePath(&component->Owner()) + "." + component->Owner().Name();
}

}  // namespace TivProto
