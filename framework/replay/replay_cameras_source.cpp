/*
 * Gathers the marked camera objects of the loaded scenes into a list and, at start, passes that
 * list to the replay manager; without a manager the start does nothing.
 */
#include "framework/replay/replay_cameras_source.h"

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "framework/replay/replay_manager.h"

namespace TivProto {

void ReplayCamerasSource::OnStart() {
    if (ReplayManager* manager = ReplayManager::Instance()) {
        // SetCameras appends the manager's global cameras to the vector it is given, so it gets a
        // copy and _cameras stays unchanged.
        std::vector<tivra::Ref<tivra::SceneObject>> cameras = _cameras;
        manager->SetCameras(cameras);
    }
}

void ReplayCamerasSource::CollectCameras() {
    std::vector<ReplayCamera*> markers;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            tivra::SceneObject* root = scene->Root(i);
            for (ReplayCamera* marker : root->GetComponentsInChildren<ReplayCamera>(true)) {
                markers.push_back(marker);
            }
        }
    }
    if (markers.empty()) {
        tivra::Log::Warning("No ReplayCameras found");
        return;
    }
    // Markers without a camera are skipped below, so the list can end up empty even though markers
    // were found.
    _cameras.clear();
    for (ReplayCamera* marker : markers) {
        if (marker->Owner().GetComponent<tivra::Camera>()) {
            _cameras.emplace_back(&marker->Owner());
        }
    }
}

}  // namespace TivProto
