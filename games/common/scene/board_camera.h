#pragma once
// A card game's board camera: the "Main Camera", orthographic, ten units in front of the table, with the fit that
// keeps the board in view on any screen. The game sets the fit's options for its own layouts.

#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/layout/camera_fit.h"

namespace Tivra3PrimeCommon {

// What the builder returns, for wiring while the scene is built: the camera object it made and its components.
struct BoardCamera {
    tivra::SceneObject* object = nullptr;
    tivra::Camera* camera = nullptr;
    CameraFit* fit = nullptr;
};

inline BoardCamera BuildBoardCamera(tivra::Scene& scene, float orthographicSize, tivra::Color background) {
    BoardCamera out;
    out.object = scene.CreateObject("Main Camera");
    out.object->tag = "MainCamera";
    out.object->SetLocalPosition({0, 0, -10});
    out.camera = out.object->AddComponent<tivra::Camera>();
    out.camera->orthographicSize = orthographicSize;
    out.camera->background = background;
    out.fit = out.object->AddComponent<CameraFit>();
    out.fit->cam = tivra::Ref(out.camera);
    return out;
}

}  // namespace Tivra3PrimeCommon
