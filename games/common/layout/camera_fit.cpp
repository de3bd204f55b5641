/*
 * Computes the camera's size and position afresh from the options and the starting position
 * whenever the aspect changes, then reports a new shape class once the camera is already fitted.
 */
#include "games/common/layout/camera_fit.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

// Both bounds belong to the lower class: with the default options 1.0 is portrait, 1.4 still
// intermediate and 1.5 landscape.
ScreenShape CameraFit::Classify(float aspect, const CameraFitOptions& o) {
    if (aspect <= o.intermediateAbove) {
        return ScreenShape::Portrait;
    }
    return aspect > o.landscapeAbove ? ScreenShape::Landscape : ScreenShape::LandscapeIntermediate;
}

void CameraFit::OnStart() {
    startPos = Owner().LocalPosition();
    AdjustCam();
}

void CameraFit::OnLateUpdate() {
    tivra::Camera* camera = cam.TryGet();
    if (camera && camera->Aspect() != prevAspect) {
        AdjustCam();
    }
}

void CameraFit::AdjustCam() {
    tivra::Camera* camera = cam.TryGet();
    if (!camera) {
        return;
    }
    const float aspect = camera->Aspect();
    prevAspect = aspect;
    const bool wide = aspect > 1;
    const float design = wide ? options.aspectLandscapeMode : options.aspectPortraitMode;
    tivra::Vec3 centre = wide ? options.gameCenterLandscapeMode : options.gameCenterPortraitMode;
    // A portrait screen of 0.5 against a design of 0.5625 gives 1.125, so a half height of 4.5
    // becomes 5.0625.
    float mult = aspect < design ? design / aspect : 1.0f;
    if (!wide && aspect > design && options.portraitZoomMax > 1) {
        // The larger value limits the zoom: at aspect 0.75 with a maximum of 1.2, 0.75 is held at
        // about 0.833.
        mult = std::max(design / aspect, 1 / options.portraitZoomMax);
        centre = options.portraitZoomCenter.value_or(centre);
    }
    const tivra::Vec3 offset = wide ? options.landscapeOffset : tivra::Vec3(0, 0, 0);
    const ScreenShape shape = Classify(aspect, options);
    camera->orthographicSize = offset.z + options.size * mult;
    // Scaling the distance from the centre by `mult` keeps that point at the same place on screen
    // as the size changes; z is left out, so the camera's depth stays.
    Owner().SetLocalPosition(startPos + tivra::Vec3(offset.x, offset.y, 0) +
                             (mult - 1) * (startPos - centre) * tivra::Vec3(1, 1, 0));
    if (shape != screenOrientationSetting) {
        screenOrientationSetting = shape;
        if (onModeChange) {
            onModeChange(shape);
        }
    }
}

}  // namespace Tivra3PrimeCommon
