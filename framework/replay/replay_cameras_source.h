#pragma once
// Which cameras of a scene a recording shows. ReplayCamera marks an object whose camera is recorded;
// ReplayCamerasSource hands its list to the replay manager when it starts, and can fill the list from the markers
// of the loaded scenes. A scene without one records its main camera.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

class ReplayCamera : public tivra::Component {};

class ReplayCamerasSource : public tivra::Component {
public:
    // Objects whose cameras are recorded.
    std::vector<tivra::Ref<tivra::SceneObject>> _cameras;

    // The marked objects of the loaded scenes, inactive ones too, that hold a camera; the list stays as it was
    // (with a warning) when nothing is marked.
    void CollectCameras();

protected:
    void OnStart() override;
};

}  // namespace TivProto
