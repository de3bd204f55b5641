/*
 * Turns a pointer position along the bar into a value, and the value into the placement of fill
 * and handle. Presses and drags go through FromPointer to SetValue, which stores the value, calls
 * Refresh and then notifies. The holdingSaves flag pairs each hold on the preferences with one
 * release, however the press ends.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace tivra {

float Slider::NormalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // Reversed bounds work too: from 10 down to 0, a value of 7.5 gives 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and then differ from every value, itself included.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    bool changed = v != value;
    value = v;
    // Runs even for an unchanged value, so the visuals also pick up new bounds.
    Refresh();
    if (changed && notify)
        onValueChanged.Raise(value);
}

float Slider::HandleTravelInset() const {
    const RectTransform* h = handle.TryGet();
    return h ? std::max(0.0f, h->sizeDelta.x) : 0.0f;
}

void Slider::Refresh() {
    float t = NormalizedValue();
    // The handle's centre runs from half its width inside the start to half its width inside the end, and the
    // fill's edge follows it.
    const float shift = HandleTravelInset() * (0.5f - t);
    if (RectTransform* f = fill.TryGet()) {
        f->anchorMin = {0, 0};
        f->anchorMax = {t, 1};
        // With a handle 40 wide the shift runs from 20 at the start through 0 in the middle to -20
        // at the end. At 0 the fill gets none, so it stays empty.
        f->sizeDelta = {t > 0 ? shift : 0, 0};
        // Offsetting by the pivot's share keeps the fill's left edge on the bar's start.
        f->anchoredPosition = {f->sizeDelta.x * f->pivot.x, 0};
    }
    if (RectTransform* h = handle.TryGet()) {
        h->anchorMin = {t, 0};
        h->anchorMax = {t, 1};
        h->anchoredPosition = {shift, 0};
    }
}

void Slider::FromPointer(const PointerEvent& event) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt || !TakesTouchesNow())
        return;
    RectF r = rt->Rect();
    if (r.width <= 0)
        return;
    // The inverse of Refresh: on a bar of 200 with a handle of 40 the travel is 160, so a press at
    // 60 gives (60 - 20) / 160 = 0.25, which puts the handle's centre back at 60.
    const float inset = std::min(HandleTravelInset(), r.width * 0.5f);
    const float travel = r.width - inset;
    float t = travel > 0 ? (rt->ScreenToLocal(event.position).x - r.x - inset * 0.5f) / travel : 0.5f;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEvent& event) {
    // The flag keeps a second press before the release from taking another hold.
    if (!holdingSaves && TakesTouchesNow()) {
        holdingSaves = true;
        Preferences::HoldSaves();
    }
    FromPointer(event);
}
void Slider::OnDrag(PointerEvent& event) {
    FromPointer(event);
}
void Slider::OnPointerUp(PointerEvent&) {
    ReleaseHold();
}
void Slider::ReleaseHold() {
    if (holdingSaves) {
        holdingSaves = false;
        Preferences::ReleaseSaves();
    }
}
std::string Slider::ControlLabel() const {
    return label.empty() ? Owner().Name() : label;
}

bool Slider::TakesTouchesNow() const {
    return TakesTouches(*this, interactable);
}

}  // namespace tivra
