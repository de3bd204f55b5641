#pragma once
// A place for marketing screenshots in a scene: the camera to take them through, the objects to hide for them, and
// where they would go. Taking one is left to the tools: TakeScreenshot does nothing in the game.

#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

class ScreenCaptureMaker : public tivra::Component {
public:
    std::string fileName = "MyScreenshot";
    std::string folder = "PN/";
    tivra::Ref<tivra::Camera> cam;
    std::vector<tivra::Ref<tivra::SceneObject>> HideForMarketingShot;

    void TakeScreenshot() {}
};

}  // namespace TivProto
