/*
 * Projects a lamp's world position onto the canvas each frame and strings a row of tinted boxes
 * along the line from there through the middle of the view. Build makes one box per entry of
 * `pieces`, in the same order, and OnLateUpdate relies on that shared index to place, size and
 * tint them. The caller must set `camera` and `canvas` after Build; until then CanvasPoint fails
 * and the pieces stay switched off. SetLensFlares switches the holder, while OnLateUpdate switches
 * the pieces below it, so neither overrides the other.
 */
#include "games/basketball/ui/bb_lens_flare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;

BBLensFlare* BBLensFlare::Build(Ui layer, tivra::Vec3 source, Color colour) {
    Ui holder = layer.Child("LensFlare");
    holder.Rect().Stretch();
    auto* flare = holder.Object()->AddComponent<BBLensFlare>();
    flare->source = source;
    flare->colour = colour;
    for (size_t i = 0; i < flare->pieces.size(); ++i) {
        Ui piece = holder.Child(tivra::Format("Piece{0}", int(i)));
        // The size and the colours given here are only a start: OnLateUpdate overwrites them
        // whenever the flare is visible. The corner radius and the border width stay as built.
        piece.At({0, 0}, {0, 0}, {10, 10});
        const float size = flare->pieces[i].size;
        // The bloom is a soft disc, the rings are thin.
        auto box = i == 0 ? piece.Box({.top = Color::White(),
                                       .bottom = Color::White(),
                                       .radius = size * 0.5f,
                                       .shadow = true,
                                       .shadowOffset = {0, 0},
                                       .shadowBlur = size * 0.3f,
                                       .shadowColor = Color(1, 1, 1, 0.5f)})
                          : piece.Box({.top = Color(1, 1, 1, 0.35f),
                                       .bottom = Color(1, 1, 1, 0.15f),
                                       .radius = size * 0.5f,
                                       .borderWidth = 3,
                                       .border = Color::White()});
        box->raycastTarget = false;
        flare->graphics.emplace_back(box.TryGet());
    }
    return flare;
}

bool BBLensFlare::CanvasPoint(Vec2& at, Vec2& size) const {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c || c->ScaleFactor() <= 0) {
        return false;
    }
    const glm::vec4 clip = cam->ViewProjection() * glm::vec4(source, 1);
    // A point level with or behind the camera has no usable projection, and dividing by its w
    // would mirror it into view.
    if (clip.w <= 1e-4f) {
        return false;
    }
    const float k = c->ScaleFactor();
    // Screen pixels over the canvas scale give canvas units: 1920 pixels at a scale of 2 are 960
    // units.
    at = cam->WorldToScreen(source) / k;
    size = Vec2(float(tivra::Display::Width()), float(tivra::Display::Height())) / k;
    return true;
}

void BBLensFlare::OnLateUpdate() {
    Vec2 at, size;
    visibility = 0;
    if (CanvasPoint(at, size) && size.x > 0 && size.y > 0) {
        // Full inside the middle of the view, gone a tenth of the screen past its edges.
        const float ex = std::min(at.x, size.x - at.x) / (size.x * 0.2f);
        const float ey = std::min(at.y, size.y - at.y) / (size.y * 0.2f);
        visibility = std::clamp(std::min(ex, ey) + 0.5f, 0.0f, 1.0f) * std::clamp(intensity, 0.0f, 1.0f);
    }
    const Vec2 middle = size * 0.5f;
    for (size_t i = 0; i < graphics.size() && i < pieces.size(); ++i) {
        tivra::Graphic* g = graphics[i].TryGet();
        if (!g) {
            continue;
        }
        g->Owner().SetActive(visibility > 0);
        if (visibility <= 0) {
            continue;
        }
        auto* rt = g->Owner().GetComponent<tivra::RectTransform>();
        // With the lamp at x = 100 and the middle at 500, a piece at 2.1 lands at 100 + 400 * 2.1
        // = 940, on the far side.
        const Vec2 p = at + (middle - at) * pieces[i].along;
        rt->anchoredPosition = p - Vec2(pieces[i].size * 0.5f);
        rt->sizeDelta = Vec2(pieces[i].size);
        if (auto* box = dynamic_cast<tivra::RoundedBox*>(g)) {
            Color top = colour, bottom = colour;
            top.a = pieces[i].alpha * visibility;
            bottom.a = top.a * 0.5f;
            box->look.top = top;
            box->look.bottom = bottom;
            // The border width tells the rings from the bloom, which was built without one and
            // glows through its shadow instead.
            if (box->look.borderWidth > 0) {
                box->look.border = Color(colour.r, colour.g, colour.b, top.a * 1.2f);
            } else {
                box->look.shadowColor = Color(colour.r, colour.g, colour.b, top.a);
            }
        }
    }
}

void SetLensFlares(const std::vector<tivra::Ref<tivra::SceneObject>>& roots, bool on) {
    for (const auto& root : roots) {
        tivra::SceneObject* r = root.TryGet();
        if (!r) {
            continue;
        }
        // Inactive flares must be included, or those switched off could not be found to switch on
        // again.
        for (BBLensFlare* flare : r->GetComponentsInChildren<BBLensFlare>(true)) {
            flare->Owner().SetActive(on);
        }
    }
}

}  // namespace Tivra3PrimeBasketball
