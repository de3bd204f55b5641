/*
 * Sizes a rectangle from a target's size and a width-to-height ratio. The setters, the enable hook
 * and the per-frame check all lead to SetDirty, which fits at once and records the target size it
 * used. OnUpdate compares the target with that record, so a steady target costs no refit.
 * FitToMainCanvas supplies the target as it starts and then asks for a fit.
 */
#include "games/slotsdice/ui/aspect_fitter.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

void CustomAspectRatioFitter::aspectMode(AspectMode mode) {
    m_AspectMode = mode;
    SetDirty();
}

void CustomAspectRatioFitter::aspectRatio(float ratio) {
    m_AspectRatio = ratio;
    SetDirty();
}

tivra::RectTransform* CustomAspectRatioFitter::Rect() {
    if (!m_Rect) {
        m_Rect = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
    }
    return m_Rect.TryGet();
}

void CustomAspectRatioFitter::OnUpdate() {
    const tivra::RectTransform* target = m_targetTransform.TryGet();
    const tivra::Vec2 size = target ? target->Size() : tivra::Vec2{0, 0};
    if (m_DelayedSetDirty || size != seenTarget) {
        m_DelayedSetDirty = false;
        SetDirty();
    }
}

void CustomAspectRatioFitter::SetDirty() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    tivra::RectTransform* rect = Rect();
    // The ratio is a divisor below, so zero or less leaves the rectangle alone. The size isn't
    // recorded either, so a changed target is tried again on the next update.
    if (!rect || m_AspectRatio <= 0) {
        return;
    }
    const tivra::RectTransform* target = m_targetTransform.TryGet();
    const tivra::Vec2 size = target ? target->Size() : tivra::Vec2{0, 0};
    seenTarget = size;
    switch (m_AspectMode) {
        case AspectMode::EnvelopeParent: {
            // Stretched over the parent, and grown along the one axis the target is short on at this ratio.
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->anchoredPosition = {0, 0};
            // A 1000 by 500 target at ratio 1 is short on height: 1000 / 1 - 500 adds 500. The
            // growth is added to the parent's size, because the anchors are stretched.
            if (size.y * m_AspectRatio < size.x) {
                rect->sizeDelta = {0, size.x / m_AspectRatio - size.y};
            } else {
                rect->sizeDelta = {size.y * m_AspectRatio - size.x, 0};
            }
            break;
        }
        case AspectMode::EnvelopeTarget: {
            if (!target) {
                break;
            }
            const bool widthLarger = size.x >= size.y * m_AspectRatio;
            // A 300 by 200 target at ratio 1 gives 300 by 300; at ratio 2 the height decides,
            // giving 400 by 200.
            const float width = std::max(size.x, size.y * m_AspectRatio);
            const float height = widthLarger ? width / m_AspectRatio : size.y;
            // The size set under the present anchors: what the anchors' span already gives is taken off.
            tivra::Vec2 span{0, 0};
            if (tivra::SceneObject* parent = Owner().Parent()) {
                if (const auto* p = parent->GetComponent<tivra::RectTransform>()) {
                    span = p->Size();
                }
            }
            // Under anchors from 0 to 1 in a parent 800 wide, a width of 1000 needs a sizeDelta of
            // 200. With both anchors at one point nothing is taken off.
            rect->sizeDelta = {width - span.x * (rect->anchorMax.x - rect->anchorMin.x),
                               height - span.y * (rect->anchorMax.y - rect->anchorMin.y)};
            break;
        }
        default:
            break;
    }
}

void FitToMainCanvas::OnStart() {
    if (!m_fitter) {
        m_fitter = tivra::Ref(Owner().GetComponent<CustomAspectRatioFitter>());
    }
    CustomAspectRatioFitter* fitter = m_fitter.TryGet();
    if (!fitter) {
        return;
    }
    // The outermost canvas above this object.
    tivra::RectTransform* main = nullptr;
    // The walk goes on to the root, and each canvas found replaces the one before, so the last one
    // wins.
    for (tivra::SceneObject* at = Owner().Parent(); at; at = at->Parent()) {
        if (at->GetComponent<tivra::Canvas>()) {
            main = at->GetComponent<tivra::RectTransform>();
        }
    }
    fitter->m_targetTransform = tivra::Ref(main);
    fitter->SetDirty();
}

}  // namespace Tivra3PrimeSlotsDice
