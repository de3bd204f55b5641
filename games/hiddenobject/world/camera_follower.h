#pragma once
// Puts the drawing camera where the world's camera model stands, and into the play column of the window; sets the
// canvas to match the column's width on a narrow window and its height on a wide one.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class Canvas;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class CameraFollower : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::Canvas> canvas;

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeHiddenObject
