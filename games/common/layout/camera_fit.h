#pragma once
// Keeps the table in view on screens of any shape. The design fixes an aspect and a centre for portrait and for
// landscape screens; a screen narrower than designed widens the view about the centre, a wider one keeps the
// design's height (or, with `portraitZoomMax`, closes in on a portrait one as far as that allows). When the
// screen's shape class changes (portrait, intermediate, landscape), the listener lays the game out again.

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/common/layout/screen_shape.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeCommon {

struct CameraFitOptions {
    float size = 4.5f;  // the design's half height
    float aspectPortraitMode = 0.5625f;
    tivra::Vec3 gameCenterPortraitMode{0, 0, 0};
    float aspectLandscapeMode = 1.2f;
    tivra::Vec3 gameCenterLandscapeMode{0, 0, 0};
    // Added to the position, and its z to the half height, on screens wider than high.
    tivra::Vec3 landscapeOffset{0, 0, 1};
    float intermediateAbove = 1.0f;
    float landscapeAbove = 1.4f;
    // On a portrait screen wider than designed, the view may close in by up to this factor to keep more of the
    // design's width in the screen's width; 1 keeps the design's height.
    float portraitZoomMax = 1.0f;
    // The point that such a closer view closes in about; unset, the portrait centre.
    std::optional<tivra::Vec3> portraitZoomCenter;
};

class CameraFit : public tivra::Component {
public:
    CameraFitOptions options;
    tivra::Ref<tivra::Camera> cam;
    ScreenShape screenOrientationSetting = ScreenShape::Portrait;
    std::function<void(ScreenShape)> onModeChange;

    static ScreenShape Classify(float aspect, const CameraFitOptions& options);
    // Fits the camera now.
    void AdjustCam();

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    tivra::Vec3 startPos{0, 0, -10};
    float prevAspect = -1;
};

}  // namespace Tivra3PrimeCommon
