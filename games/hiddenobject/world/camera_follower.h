#pragma once
// Puts the drawing camera where the world's camera model stands (the canvas scaler puts it into the play column).

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class CameraFollower : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::Camera> camera;

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeHiddenObject
