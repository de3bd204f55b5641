/*
 * Decides after each frame's updates whether the glass shows, and if so centres it on the pointer
 * and shifts the enlarged picture the opposite way. Each path through OnLateUpdate calls Show
 * once, so the lens camera is on only in frames that need its picture. The lens draws into a
 * texture that FitTexture keeps at the game camera's pixel size and hands to the image inside the
 * glass.
 */
#include "games/hiddenobject/ui/magnifying_glass.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

namespace {

tivra::RectTransform* RectOf(const tivra::Ref<tivra::SceneObject>& o) {
    tivra::SceneObject* s = o.TryGet();
    return s ? s->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace

void UIMagnifyingGlass::Show(bool on) {
    // The lens is set before the early return, so it follows `on` even when the shown state has
    // not changed, as on a first frame that hides a glass never shown.
    if (tivra::Camera* lens = lensCamera.TryGet()) {
        lens->SetEnabled(on);
    }
    if (on == shown) {
        return;
    }
    shown = on;
    if (tivra::SceneObject* f = frameRect.TryGet()) {
        f->SetActive(on);
    }
}

void UIMagnifyingGlass::FitTexture(tivra::Vec2 pixels) {
    // Each axis is rounded and bounded by itself, so a view of zero or very large size still gives
    // a texture of 16 to 2048 pixels a side.
    const int width = std::clamp(int(std::lround(pixels.x)), 16, 2048);
    const int height = std::clamp(int(std::lround(pixels.y)), 16, 2048);
    if (texture && texture->Width() == width && texture->Height() == height) {
        return;
    }
    texture = tivra::RenderTexture::Create(width, height, 0);
    if (tivra::Camera* lens = lensCamera.TryGet()) {
        lens->target = texture;
    }
    // The sprite wraps one particular texture, so it is built anew whenever the texture is
    // replaced.
    if (tivra::Image* picture = textureRect.TryGet(); picture && texture) {
        picture->sprite = tivra::Sprite::FromTexture(texture->GetTexture());
    }
}

void UIMagnifyingGlass::OnLateUpdate() {
    HiddenWorld* w = world.TryGet();
    tivra::RectTransform* area = RectOf(inputRect);
    tivra::RectTransform* column = RectOf(columnRect);
    tivra::RectTransform* glass = RectOf(frameRect);
    tivra::Image* picture = textureRect.TryGet();
    // A phone has no pointer to follow; nor does a game that is not being played.
    const bool playing = w && w->State() == FlowState::GamePlay && !w->IsGameOver() && !w->View().PauseOpen();
    if (!area || !column || !glass || !picture || !tivra::Input::MousePresent() || !playing || !area->laidOut) {
        Show(false);
        return;
    }
    const tivra::Vec2 mouse = tivra::Input::MousePosition();
    if (!area->ContainsScreenPoint(mouse)) {
        Show(false);
        return;
    }
    for (const tivra::Ref<tivra::SceneObject>& piece : clearOf) {
        const tivra::SceneObject* o = piece.TryGet();
        const tivra::RectTransform* rect =
            o && o->ActiveInHierarchy() ? o->GetComponent<tivra::RectTransform>() : nullptr;
        if (rect && rect->laidOut && rect->ContainsScreenPoint(mouse)) {
            Show(false);
            return;
        }
    }
    const tivra::RectF c = column->Rect();
    const tivra::Vec2 pointer = column->ScreenToLocal(mouse) - c.Center();
    // Both values are bounded whatever the config says: at 0.24 points a unit, a
    // MagnifyingGlassSize of 500 gives 120 points, and one of 250 or less gives the minimum of 60.
    const float zoom = std::clamp(float(double(w->config->MagnifyingGlassZoom)), 1.0f, 4.0f);
    const float size = std::clamp(float(double(w->config->MagnifyingGlassSize)) * sizePerUnit, 60.0f, 400.0f);
    Show(true);
    glass->anchorMin = glass->anchorMax = glass->pivot = {0.5f, 0.5f};
    glass->anchoredPosition = pointer;
    glass->sizeDelta = {size, size};
    if (auto* rt = picture->Owner().GetComponent<tivra::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        // With the pointer at (100, -50) and a zoom of 2 the offset is (-200, 100). The enlarged
        // point lies at (200, -100) in the picture, so the two cancel and it shows at the glass's
        // middle.
        rt->anchoredPosition = PictureOffset(pointer, zoom);
        rt->sizeDelta = c.Size() * zoom;
    }
    if (tivra::Camera* game = gameCamera.TryGet()) {
        FitTexture(game->PixelRect().Size());
        if (tivra::Camera* lens = lensCamera.TryGet()) {
            lens->fieldOfView = game->fieldOfView;
            lens->sortAxis = game->sortAxis;
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
