/*
 * Sizes and places the locator from the ratio between the ground distance seen now and the one
 * recorded when the camera last finished a move. That record is the full-size reference, so the
 * ratio starts at 1 after a move and falls as the view narrows. The subscription that refreshes it
 * lives from OnEnable to OnDisable.
 */
#include "games/hiddenobject/ui/minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

float UiMinimap::CalculateViewDistance(const ViewCamera& camera) {
    const Ray a = camera.ScreenRay({0, 0});
    const Ray b = camera.ScreenRay(camera.screen);
    if (Approximately(a.direction.y, 0)) {
        return 1;
    }
    // t is where the first ray meets the plane y = 0: from a height of 10 with direction.y -0.5 it
    // is 20. The second ray is taken at the same t.
    const float t = -a.origin.y / a.direction.y;
    if (t < 0) {
        return 1;
    }
    return glm::length((a.origin + a.direction * t) - (b.origin + b.direction * t));
}

UiMinimap::Locator UiMinimap::Place(float w, float h, float ratio, glm::vec3 pan, double zoom) {
    // On a map 200 wide with ratio 0.5, the locator is 100 wide and has 50 to spare on either
    // side; pan.x = 1 at zoom 2 moves it 50 * 0.5 = 25. A zoom between 0 and 1 leaves the shift
    // unreduced.
    const float f = Approximately(zoom, 0) ? 1.0f : std::clamp(float(1 / zoom), 0.0f, 1.0f);
    return {(w - w * ratio) / 2 * pan.x * f, (h - h * ratio) / 2 * pan.z * f, w * ratio, h * ratio};
}

void UiMinimap::OnEnable() {
    // A negative token means not subscribed, which keeps a repeated enable from adding a second
    // listener.
    if (HiddenWorld* w = world.TryGet(); w && moveToken < 0) {
        moveToken = w->cameraSO.CameraMoveFinished.Add(
            Tivra3PrimeCommon::WhileAlive(this, [](UiMinimap& m) { m.OnMoveFinished(); }));
    }
}

void UiMinimap::OnDisable() {
    if (HiddenWorld* w = world.TryGet(); w && moveToken >= 0) {
        w->cameraSO.CameraMoveFinished.Remove(moveToken);
    }
    moveToken = -1;
}

void UiMinimap::OnMoveFinished() {
    if (HiddenWorld* w = world.TryGet()) {
        distance = CalculateViewDistance(w->camera);
    }
}

void UiMinimap::OnUpdate() {
    HiddenWorld* w = world.TryGet();
    tivra::RectTransform* map = minimap.TryGet() ? minimap->GetComponent<tivra::RectTransform>() : nullptr;
    tivra::RectTransform* seen = locator.TryGet() ? locator->GetComponent<tivra::RectTransform>() : nullptr;
    if (!w || !map || !seen) {
        return;
    }
    const float ratio = distance > 0 ? std::clamp(CalculateViewDistance(w->camera) / distance, 0.0f, 1.0f) : 1.0f;
    const tivra::Vec2 size = map->Size();
    const Locator l = Place(size.x, size.y, ratio, w->cameraSO.CameraPan.Value(), w->cameraSO.CameraZoom.Value());
    seen->anchorMin = seen->anchorMax = seen->pivot = {0.5f, 0.5f};
    seen->anchoredPosition = {l.x, l.y};
    seen->sizeDelta = {l.width, l.height};
    // Dimmed while the camera travels between spots.
    const float target = w->cameraSO.IsCameraMoving.Value() ? 0.45f : 1.0f;
    const float step = 3 * tivra::Time::UnscaledDeltaTime();
    // Moves by 3 a second without passing the target, so dimming from 1 to 0.45 takes about 0.18
    // seconds.
    shownAlpha = target > shownAlpha ? std::min(target, shownAlpha + step) : std::max(target, shownAlpha - step);
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = shownAlpha;
    }
}

}  // namespace Tivra3PrimeHiddenObject
