/*
 * Lays a thin image between two screen points, then holds and fades it with a routine. Each
 * UpdatePosition call restores the colour saved in OnCreate, places the line and starts the
 * routine afresh; the routine takes its colours from FadedColor and ends on the clear one.
 */
#include "games/penguin/ui/debug_ui_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void DebugUILine::OnCreate() {
    _rt = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
    _image = tivra::Ref(Owner().GetComponent<tivra::Image>());
    if (const tivra::Image* i = _image.TryGet()) {
        _startColor = i->color;
    }
}

tivra::Color DebugUILine::FadedColor(tivra::Color start, float remaining, float duration) {
    // An exponential ease: t is 0 with the full duration left, already about 0.97 at half of it
    // and 0.999 at none. A duration of zero or less counts as finished, which also avoids the
    // division.
    const float t =
        duration > 0 ? std::clamp(1.0f - std::exp2(10.0f * (remaining / duration - 1.0f)), 0.0f, 1.0f) : 1.0f;
    const tivra::Color clear{0, 0, 0, 0};
    return {start.r + (clear.r - start.r) * t, start.g + (clear.g - start.g) * t, start.b + (clear.b - start.b) * t,
            start.a + (clear.a - start.a) * t};
}

void DebugUILine::UpdatePosition(tivra::Vec2 start, tivra::Vec2 end) {
    Owner().SetActive(true);
    if (tivra::Image* i = _image.TryGet()) {
        i->color = _startColor;
    }
    tivra::RectTransform* r = _rt.TryGet();
    const tivra::SceneObject* parent = Owner().Parent();
    const tivra::RectTransform* area = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    if (r && area) {
        const tivra::Vec2 a = area->ScreenToLocal(start);
        const tivra::Vec2 b = area->ScreenToLocal(end);
        const tivra::Vec2 d = b - a;
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        // For local points (0, 0) and (30, 40) the line is 50 long, centred on (15, 20) and turned
        // about 53 degrees.
        r->sizeDelta = {std::sqrt(d.x * d.x + d.y * d.y), kThickness};
        r->anchoredPosition = (a + b) * 0.5f;
        Owner().SetLocalRotation(tivra::AngleAxis(std::atan2(d.y, d.x) * 57.29578f, {0, 0, 1}));
    }
    // An earlier fade must end first, or two routines would both write the colour.
    _hideCoroutine.Stop();
    _hideCoroutine = Start(Hide(1));
}

tivra::Routine DebugUILine::Hide(float duration) {
    co_await tivra::WaitRealSeconds(kHold);
    float remaining = duration;
    while (remaining > 0) {
        remaining -= tivra::Time::DeltaTime();
        if (tivra::Image* i = _image.TryGet()) {
            i->color = remaining > 0 ? FadedColor(_startColor, remaining, duration) : _clearColor;
        }
        co_await tivra::NextFrame();
    }
}

}  // namespace Tivra3PrimeGlaciby
