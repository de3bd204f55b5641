#include "games/golf/ui/pull_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeGolf {

float PullPad::NeedleAt(float seconds, float speed) {
    const float phase = std::fmod(seconds * speed, 2.0f);
    // From the left edge to the right and back.
    return phase < 1 ? -1 + 2 * phase : 3 - 2 * phase;
}

tivra::Vec2 PullPad::ToLocal(tivra::Vec2 screen) const {
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    // From the pad's centre, where its children's anchors meet, whatever its pivot.
    const tivra::Vec2 local = rect ? rect->ScreenToLocal(screen) - rect->Rect().Center() : tivra::Vec2(0);
    return std::isfinite(local.x) && std::isfinite(local.y) ? local : tivra::Vec2(0);
}

void PullPad::Track(tivra::Vec2 position) {
    fingerLocal = ToLocal(position);
    float scale = 1;
    if (auto* canvas = Owner().GetComponentInParent<tivra::Canvas>()) {
        scale = std::max(canvas->ScaleFactor(), 0.01f);
    }
    const tivra::Vec2 moved = (position - pressAt) / scale;
    rawPull = std::isfinite(moved.y) ? std::max(-moved.y / kFullPull, 0.0f) : 0.0f;
    pull = std::clamp(rawPull, 0.0f, 1.0f);
    lean = std::clamp(moved.x / kFullLean, -1.0f, 1.0f);
}

void PullPad::OnPointerDown(tivra::PointerEvent& event) {
    held = true;
    pressAt = event.position;
    pressLocal = fingerLocal = ToLocal(event.position);
    pull = rawPull = lean = 0;
    needleTime = 0;
    if (pressed) {
        pressed();
    }
}

void PullPad::OnDrag(tivra::PointerEvent& event) {
    if (held) {
        Track(event.position);
    }
}

void PullPad::OnPointerUp(tivra::PointerEvent& event) {
    if (!held) {
        return;
    }
    Track(event.position);
    held = false;
    if (released) {
        released(pull, puttMode ? 0.0f : needleValue, lean);
    }
    pull = rawPull = 0;
}

void PullPad::OnUpdate() {
    if (held && !puttMode) {
        needleTime += tivra::Time::DeltaTime();
    }
    needleValue = held && !puttMode ? NeedleAt(needleTime, needleSpeed) : 0.0f;
    const float meterWidth = meter.TryGet() ? meter->sizeDelta.x : 0.0f;
    if (tivra::RectTransform* n = needle.TryGet()) {
        n->anchoredPosition.x = needleValue * meterWidth * 0.5f;
    }
    if (tivra::RectTransform* b = band.TryGet()) {
        b->sizeDelta.x = std::max(rainbowWidth, 0.02f) * meterWidth;
    }
    if (tivra::RectTransform* f = fill.TryGet()) {
        f->sizeDelta.y = 8 + pull * (kFullPull - 8);
    }
    if (tivra::RectTransform* m = meter.TryGet()) {
        m->Owner().SetActive(!puttMode);
    }
}

}  // namespace Tivra3PrimeGolf
