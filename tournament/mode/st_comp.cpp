/*
 * Resolves the world once and keeps it: a reference that is already set is left alone, so
 * validation and creation may both run, in either order.
 */
#include "tournament/mode/st_comp.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tournament/mode/st_world.h"

namespace TivSuperTournament {

void STComp::OnValidate() {
    FindWorld();
}

void STComp::Init() {
    FindWorld();
}

STWorld* STComp::World() const {
    return world.TryGet();
}

void STComp::FindWorld() {
    if (world) {
        return;
    }
    if (STWorld* found = Owner().GetComponentInParent<STWorld>()) {
        world = tivra::Ref(found);
        return;
    }
    if (tivra::Scene* scene = Owner().GetScene()) {
        // With several worlds in the scene, the first one found is taken.
        if (auto worlds = scene->FindComponents<STWorld>(true); !worlds.empty()) {
            world = tivra::Ref(worlds.front());
        }
    }
}

}  // namespace TivSuperTournament
