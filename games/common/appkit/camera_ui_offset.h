#pragma once
// Tilts its camera, once before the first frame, so that a target stands at a set height on the screen: a share
// `m_screenHeightOffsetScale` of the screen's height below its top edge, whatever the screen's shape.

#include "engine/core/object.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class Camera;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeAppKit {

class CameraUIOffset : public SystemBase {
public:
    float m_screenHeightOffsetScale = 0.275f;
    tivra::Ref<tivra::SceneObject> target;
    float m_heightBelowScreenHeight = 0;
    // The camera on the same object, taken when unset.
    tivra::Ref<tivra::Camera> m_camera;

    // Ten steps of the tilt, each turning the camera about its x axis by a share of the target's distance from
    // the wanted row; they bring it onto the row.
    void Frame();

protected:
    void OnStart() override;
};

}  // namespace Tivra3PrimeAppKit
