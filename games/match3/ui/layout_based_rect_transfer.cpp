/*
 * Records an element's own parent, anchors, pivot, position, size and scale the first time it is
 * enabled, then switches between that record and the placeholder's values as the aspect mode
 * changes. While enabled it is registered with the screens object. It applies the current mode
 * just before registering, so a change that came while it was disabled is caught up with.
 */
#include "games/match3/ui/layout_based_rect_transfer.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/match3/ui/match3_screens.h"

namespace Tivra3PrimeMatch3 {

void LayoutBasedRectTransfer::OnCreate() {
    if (tivra::RectTransform* placeholder = landscapeRectTransform.TryGet()) {
        if (auto* image = placeholder->Owner().GetComponent<tivra::Image>()) {
            // Only the picture is switched off. The placeholder's rect and parent are still read
            // on each change to a wide mode.
            image->SetEnabled(false);
        }
    }
}

void LayoutBasedRectTransfer::OnEnable() {
    // The record is made once: a later enable may find the element already under the placeholder's
    // parent, and recording then would lose the tall layout.
    if (!captured) {
        auto* rect = Owner().GetComponent<tivra::RectTransform>();
        if (!rect) {
            return;
        }
        captured = true;
        baseRectTransform = tivra::Ref(rect);
        baseParent = tivra::Ref(Owner().Parent());
        startAnchorMin = rect->anchorMin;
        startAnchorMax = rect->anchorMax;
        startPivot = rect->pivot;
        startPos = rect->anchoredPosition;
        startSize = rect->sizeDelta;
        startScale = Owner().LocalScale();
    }
    if (Match3Screens* s = screens.TryGet()) {
        updateAspectMode(s->RectTransferMode());
        s->AddToRectTransfer(this);
    }
}

void LayoutBasedRectTransfer::OnDisable() {
    if (Match3Screens* s = screens.TryGet()) {
        s->RemoveRectTransfer(this);
    }
}

void LayoutBasedRectTransfer::updateAspectMode(int mode) {
    tivra::RectTransform* rect = baseRectTransform.TryGet();
    if (!rect) {
        return;
    }
    tivra::RectTransform* placeholder = landscapeRectTransform.TryGet();
    // Mode 0 restores the record, and so does a missing placeholder in any mode. Modes 1 and 2 are
    // treated alike.
    if (mode == 0 || !placeholder) {
        // The parent changes before the scale and rect are written, so those local values have the
        // last word.
        if (tivra::SceneObject* parent = baseParent.TryGet(); parent && Owner().Parent() != parent) {
            Owner().SetParent(parent);
        }
        Owner().SetLocalScale(startScale);
        rect->anchorMin = startAnchorMin;
        rect->anchorMax = startAnchorMax;
        rect->pivot = startPivot;
        rect->anchoredPosition = startPos;
        rect->sizeDelta = startSize;
        return;
    }
    if (tivra::SceneObject* parent = placeholder->Owner().Parent(); parent && Owner().Parent() != parent) {
        Owner().SetParent(parent);
    }
    Owner().SetLocalScale(placeholder->Owner().LocalScale());
    rect->anchorMin = placeholder->anchorMin;
    rect->anchorMax = placeholder->anchorMax;
    rect->pivot = placeholder->pivot;
    rect->anchoredPosition = placeholder->anchoredPosition;
    rect->sizeDelta = placeholder->sizeDelta;
}

}  // namespace Tivra3PrimeMatch3
