/*
 * Keeps a screen laid out for the window's present shape, tall or wide. OnEnable clears the
 * arranged flag and runs the late-update check at once; after that the layout is redone when the
 * shape flips, not on every resize. Arrange sets the column, the screen's own box and its height
 * fit before the parts, and PlaceOf answers from the same shape flag.
 */
#include "games/lettergrid/ui/shape_arrangement.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/fit_height.h"
#include "games/lettergrid/ui/decor.h"

namespace Tivra3PrimeLexitileJumblex {

namespace {

// With both anchors on one point, sizeDelta is the element's whole size, and the centred pivot
// makes the offset place its centre.
void Place(tivra::SceneObject& element, const Placement& p) {
    if (auto* rect = element.GetComponent<tivra::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = p.anchor;
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = p.offset;
        rect->sizeDelta = p.size;
    }
}

}  // namespace

void ShapeArrangement::OnEnable() {
    arranged = false;
    OnLateUpdate();
}

void ShapeArrangement::OnLateUpdate() {
    // The window's shape, read from the column's parent: the column itself is only as wide as it is let be.
    const ColumnWidth* c = column.TryGet();
    const tivra::SceneObject* window = c ? c->Owner().Parent() : nullptr;
    const auto* rect = window ? window->GetComponent<tivra::RectTransform>() : nullptr;
    // A window without a height yet leaves `arranged` as it was, so a later update tries again.
    if (!rect || rect->Size().y <= 0) {
        return;
    }
    // A square window counts as tall: 800 by 800 is tall, 801 by 800 wide.
    const bool toWide = rect->Size().x > rect->Size().y;
    if (!arranged || toWide != wide) {
        Arrange(toWide);
    }
}

void ShapeArrangement::Arrange(bool toWide) {
    arranged = true;
    wide = toWide;
    if (ColumnWidth* c = column.TryGet()) {
        c->maxWidth = toWide ? 100000.0f : 560.0f;
    }
    Place(Owner(), {.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = toWide ? wideSize : tallSize});
    if (auto* fit = Owner().GetComponent<Tivra3PrimeCommon::FitHeight>()) {
        // The wide arrangement keeps its one height and shrinks whole only on a lower window.
        fit->shortest = toWide ? 0 : tallShortest;
        fit->tallest = toWide ? 0 : tallTallest;
        fit->fitWidth = toWide;
    }
    for (Part& part : parts) {
        if (tivra::SceneObject* element = part.element.TryGet()) {
            Place(*element, toWide ? part.wide : part.tall);
        }
    }
    // Comes last, so the callback can resize what was just placed.
    if (onArranged) {
        onArranged();
    }
}

const Placement* ShapeArrangement::PlaceOf(const tivra::SceneObject* element) const {
    for (const Part& part : parts) {
        if (element && part.element.TryGet() == element) {
            return wide ? &part.wide : &part.tall;
        }
    }
    return nullptr;
}

}  // namespace Tivra3PrimeLexitileJumblex
