/*
 * Works on the scene tree: clears an object's children, builds readable paths by walking up the
 * parents, gives an object its own material and draws temporary axis lines. The lines hang under
 * one new object whose timer component counts down game time and then destroys that object, so the
 * caller has nothing to clean up.
 */
#include "framework/util/proto_objects.h"

#include "engine/core/clock.h"
#include "engine/gfx/line_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace TivProto {

void ProtoObjects::DestroyAllChildrenOf(tivra::SceneObject* object, bool immediate) {
    if (!object) {
        throw tivra::EmptyRefError("DestroyAllChildrenOf: no object");
    }
    // Destruction always waits for the end of the frame here; an immediate request also detaches the children
    // at once, so that the object reads as childless from now on.
    std::vector<tivra::SceneObject*> children;
    // The children are collected first, so the loop that destroys them does not depend on the
    // object's child list staying unchanged.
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
        // Puts the slash in front and then the parent's name before it: "Ball" becomes "/Ball",
        // then "World/Ball".
        path.insert(0, "/").insert(0, at->Name());
    }
    return path;
}

std::string ProtoObjects::GetNamePath(const tivra::Component* component) {
    if (!component) {
        return "NULL";
    }
    // The ending is the owner's name again, not the component's type, so two components of one
    // object get the same path.
    return GetNamePath(&component->Owner()) + "." + component->Owner().Name();
}

// Callers should go on with the returned pointer, because the renderer may no longer draw with mat
// after OwnMaterial.
tivra::LitMaterialPtr ProtoObjects::InstanceMaterialOnObject(const tivra::LitMaterialPtr& mat,
                                                             tivra::SceneObject& object) {
    auto* renderer = object.GetComponent<tivra::MeshRenderer>();
    if (!renderer || !mat || renderer->material != mat) {
        return mat;
    }
    renderer->OwnMaterial();
    return renderer->material;
}

namespace {

// Takes its object away once its time is up.
class DebugLinesTimer : public tivra::Component {
public:
    float remaining = 0;

protected:
    void OnUpdate() override {
        // Time is taken off before the test, so a duration of zero ends at the first update; a
        // duration of 1 with frames of 0.25 ends at the fourth.
        remaining -= tivra::Time::DeltaTime();
        if (remaining <= 0) {
            tivra::Destroy(&Owner());
        }
    }
};

}  // namespace

void ProtoObjects::DrawDebugAxis(tivra::Vec3 position, float size, float duration) {
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Active();
    if (!scene) {
        return;
    }
    tivra::SceneObject* axis = scene->CreateObject("DebugAxis");
    const struct {
        const char* name;
        tivra::Vec3 direction;
        tivra::Color color;
    } lines[] = {
        {"X", {1, 0, 0}, tivra::Color(1, 0, 0, 1)},
        {"Y", {0, 1, 0}, tivra::Color(0, 1, 0, 1)},
        {"Z", {0, 0, 1}, tivra::Color(0, 0, 1, 1)},
    };
    for (const auto& line : lines) {
        auto* renderer = axis->CreateChild(line.name)->AddComponent<tivra::LineRenderer>();
        // The points below are absolute positions, and the axis object itself is never moved to
        // position.
        renderer->worldSpace = true;
        renderer->points = {position, position + line.direction * size};
        renderer->startColor = renderer->endColor = line.color;
        renderer->startWidth = renderer->endWidth = 0.02f;
    }
    // The timer sits on the parent of the three lines, so one Destroy covers them all.
    axis->AddComponent<DebugLinesTimer>()->remaining = duration;
}

}  // namespace TivProto
