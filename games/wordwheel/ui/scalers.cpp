/*
 * Adjusts scale settings to the screen shape and device: the canvas match is checked again after
 * each frame's update, the desktop enlargements are set once at start.
 */
#include "games/wordwheel/ui/scalers.h"

#include <cmath>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Client {

void ResolutionScaler::Apply() {
    if (tivra::Display::Height() <= 0) {
        return;
    }
    double aspect = double(tivra::Display::Width()) / double(tivra::Display::Height());
    // Skips the canvas unless the shape has changed. The stored ratio begins at 0, so the first
    // real screen size gets through: 1080 by 1920 gives 0.5625 and matches the width, 768 by 1024
    // gives 0.75 and matches the height.
    if (std::abs(aspect - _lastAspectRatio) <= DELTA_EPSILON) {
        return;
    }
    _lastAspectRatio = aspect;
    if (auto* canvas = Owner().GetComponent<tivra::Canvas>()) {
        canvas->matchWidthOrHeight = aspect >= kMatchHeightFrom ? 1.0f : 0.0f;
    }
}

void BackgroundScaler::OnStart() {
    if (Tivra3PrimeLegacy::DeviceUtils::IsDesktop()) {
        Owner().SetLocalScale(tivra::Vec3(1.3f, 1.3f, 1));
    }
}

void PuzzleBoardScaler::OnStart() {
    if (Tivra3PrimeLegacy::DeviceUtils::IsDesktop()) {
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, -42};
        }
        Owner().SetLocalScale(tivra::Vec3(1.1f, 1.1f, 1));
    }
}

}  // namespace RotawordTivra3Prime::Client
