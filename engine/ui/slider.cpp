#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace tivra {

float Slider::NormalizedValue() const {
    if (maxValue == minValue)
        return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    bool changed = v != value;
    value = v;
    Refresh();
    if (changed && notify)
        onValueChanged.Raise(value);
}

void Slider::Refresh() {
    float t = NormalizedValue();
    if (RectTransform* f = fill.TryGet()) {
        f->anchorMin = {0, 0};
        f->anchorMax = {t, 1};
        f->sizeDelta = {0, 0};
        f->anchoredPosition = {0, 0};
    }
    if (RectTransform* h = handle.TryGet()) {
        h->anchorMin = {t, 0};
        h->anchorMax = {t, 1};
        h->anchoredPosition = {0, 0};
    }
}

void Slider::FromPointer(const PointerEvent& event) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt || !TakesTouchesNow())
        return;
    RectF r = rt->Rect();
    if (r.width <= 0)
        return;
    float t = (rt->ScreenToLocal(event.position).x - r.x) / r.width;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEvent& event) {
    FromPointer(event);
}
void Slider::OnDrag(PointerEvent& event) {
    FromPointer(event);
}
std::string Slider::ControlLabel() const {
    return label.empty() ? Owner().Name() : label;
}

bool Slider::TakesTouchesNow() const {
    return TakesTouches(*this, interactable);
}

}  // namespace tivra
