#pragma once
// Keeps the width a framing was made for on screens narrower than `aspect` (width over height): an orthographic
// camera's view grows by aspect / the screen's, a perspective one stands back from its start by that factor, from
// the origin of its parent. It fits at start and again whenever the camera's aspect changes. A camera whose pose
// and lens something else sets every frame (`widenLens`) is left as it stands: that owner reads `Mult()`, or
// `Widened()` for the same width through a wider lens.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeCommon {

class CamResize : public tivra::Component {
public:
    float aspect = 0.62f;
    tivra::Ref<tivra::Camera> cam;  // the object's own camera when left empty
    float size = 4;                 // the orthographic size at start
    tivra::Vec3 startPos{0, 0, 0};  // the local position at start
    float prevAspect = 0;
    bool widenLens = false;

    // Fits the camera to its aspect now.
    void AdjustCam();
    float Mult() const { return mult; }
    // A vertical field of view widened so that its width at this screen is the one it has at `aspect`.
    float Widened(float verticalDegrees) const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float mult = 1;
};

}  // namespace Tivra3PrimeCommon
