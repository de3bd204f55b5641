/*
 * Fits rectangles, backgrounds and the canvas to the screen by polling in the late update, so no
 * resize event is needed. The aspect helpers pass the current ratio to their own AspectWatcher and
 * return early while it holds. The safe-area fit keeps trying until layout is ready and then
 * stops, while CoverParent measures its parent on every late update.
 */
#include "games/blocks/view/layout_scalers.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeTilepath {

namespace {

float ScreenAspect() {
    const float height = float(tivra::Display::Height());
    return height > 0 ? float(tivra::Display::Width()) / height : 0;
}

// A square screen counts as tall.
bool Wide() {
    return tivra::Display::Width() > tivra::Display::Height();
}

}  // namespace

void CanvasSafeAreaBounds::OnLateUpdate() {
    if (applied) {
        return;
    }
    auto* rect = GetComponent<tivra::RectTransform>();
    const float screenWidth = float(tivra::Display::Width());
    const float screenHeight = float(tivra::Display::Height());
    if (!rect || !rect->laidOut || screenHeight <= 0) {
        return;
    }
    // Set only once the rectangle is laid out and the screen has a height; until then each frame
    // tries again.
    applied = true;
    const tivra::RectF safe = tivra::Display::SafeArea();
    // Whole pixels, ties to even.
    const float left = std::nearbyint(safe.x);
    const float bottom = std::nearbyint(safe.y);
    const float right = std::nearbyint(safe.x + safe.width);
    const float top = std::nearbyint(safe.y + safe.height);
    // Turns screen pixels into the rectangle's own units, taking its height to span the whole
    // screen: 1170 units on 2340 pixels give 0.5, so a 100-pixel inset becomes 50. The size must
    // be read before Stretch changes it.
    const float k = rect->Size().y / screenHeight;
    rect->Stretch(left * k, bottom * k, (screenWidth - right) * k, (screenHeight - top) * k);
}

// The remembered ratio starts at 0, so the first real one counts as a change, while the 0 that
// ScreenAspect gives for a screen without height does not.
bool AspectWatcher::Changed(float aspect) {
    if (std::fabs(aspect - _lastAspectRatio) <= DELTA_EPSILON) {
        return false;
    }
    _lastAspectRatio = aspect;
    return true;
}

void BGResolutionPosition::OnLateUpdate() {
    // The new ratio is recorded even if the background is unset, so one assigned later waits for
    // the next change of shape.
    if (!watcher.Changed(ScreenAspect())) {
        return;
    }
    if (tivra::SceneObject* background = _background.TryGet()) {
        const bool wide = Wide();
        background->SetLocalPosition(wide ? _desktopDevicePosition : _tallDevicePosition);
        background->SetLocalScale(wide ? _desktopDeviceScale : _tallDeviceScale);
    }
}

void BGResolutionScaler::OnLateUpdate() {
    if (!watcher.Changed(ScreenAspect())) {
        return;
    }
    const bool wide = Wide();
    if (tivra::SceneObject* horizontal = _horizontalBG.TryGet()) {
        horizontal->SetActive(wide);
    }
    if (tivra::SceneObject* vertical = _verticalBG.TryGet()) {
        vertical->SetActive(!wide);
    }
}

void ResolutionScaler::OnLateUpdate() {
    const float aspect = ScreenAspect();
    if (!watcher.Changed(aspect)) {
        return;
    }
    if (auto* canvas = GetComponent<tivra::Canvas>()) {
        // 1 matches the height and 0 the width: at the default switch of 0.57, 1080 by 1920
        // (0.5625) matches the width and 1536 by 2048 (0.75) the height.
        canvas->matchWidthOrHeight = aspect >= switchAspect ? 1.0f : 0.0f;
    }
}

void CoverParent::OnLateUpdate() {
    auto* rect = GetComponent<tivra::RectTransform>();
    tivra::SceneObject* parent = Owner().Parent();
    auto* around = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !around || shape.x <= 0 || shape.y <= 0) {
        return;
    }
    const tivra::RectF area = around->Rect();
    auto* image = GetComponent<tivra::Image>();
    if (image && wideSource && !askedWide && area.width > area.height) {
        // Set before asking, so a source that gives nothing is not asked again every frame.
        askedWide = true;
        tallPicture = image->sprite;
        widePicture = wideSource();
    }
    const bool wide = widePicture && area.width > area.height;
    if (image && widePicture && image->sprite != (wide ? widePicture : tallPicture)) {
        image->sprite = wide ? widePicture : tallPicture;
    }
    const tivra::Vec2 cover = wide ? wideShape : shape;
    // The larger ratio leaves no gap: a 1080 by 1170 parent and a 540 by 1170 shape give 2 and 1,
    // so the picture becomes 1080 by 2340 and overhangs equally above and below.
    const float scale = std::max(area.width / cover.x, area.height / cover.y);
    if (scale > 0) {
        rect->Place({0.5f, 0.5f}, {0, 0}, cover * scale);
    }
}

}  // namespace Tivra3PrimeTilepath
