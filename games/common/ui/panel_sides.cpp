/*
 * Moves a panel's lines between one column and two side-by-side groups. Collect must run first,
 * while the lines still stand in the column, because it records their order and first index;
 * LayOut then reparents those same objects whenever the shape changes. The row of groups is made
 * once and afterwards only shown or hidden.
 */
#include "games/common/ui/panel_sides.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

void PanelSides::Collect(tivra::SceneObject& panel, size_t first, size_t end, const tivra::SceneObject* firstAction) {
    firstIndex = first;
    controlParts.clear();
    actionParts.clear();
    bool acting = false;
    for (size_t i = first; i < end && i < panel.ChildCount(); ++i) {
        tivra::SceneObject* child = panel.Child(i);
        // Once the first action is met, everything after it counts as an action too. If it is null
        // or outside the range, all the lines are controls.
        acting = acting || child == firstAction;
        (acting ? actionParts : controlParts).emplace_back(child);
    }
}

bool PanelSides::LayOut(tivra::SceneObject& panel, bool wide, float sideWidth, float padding, float gap,
                        std::optional<int> rowIndex) {
    // No shape is remembered at first, so the first call goes on for either shape.
    if (laidOutWide == wide) {
        return false;
    }
    if (wide && !row) {
        tivra::Ui sides = tivra::Ui(&panel).Child("Sides");
        sides.Row({.gap = padding, .align = tivra::LayoutAlign::Start, .stretch = false});
        sides.Object()->GetComponent<tivra::LayoutGroup>()->fitHeight = true;
        for (tivra::Ref<tivra::SceneObject>* side : {&controlSide, &actionSide}) {
            tivra::Ui group = sides.Child(side == &controlSide ? "Controls" : "Actions");
            group.Column({.gap = gap});
            group.Width(sideWidth);
            group.Rect().sizeDelta.x = sideWidth;
            *side = group.Object();
        }
        if (rowIndex) {
            sides.Object()->SetSiblingIndex(*rowIndex);
        }
        row = sides.Object();
    }
    tivra::SceneObject* controlsTo = wide ? controlSide.TryGet() : &panel;
    tivra::SceneObject* actionsTo = wide ? actionSide.TryGet() : &panel;
    // Leaving before the shape is remembered lets a later call try the move again.
    if (!controlsTo || !actionsTo) {
        return false;
    }
    laidOutWide = wide;
    // In order, so each group keeps the lines' order, and back in the one column each takes its own place again.
    int index = int(firstIndex);
    for (const auto* parts : {&controlParts, &actionParts}) {
        for (const tivra::Ref<tivra::SceneObject>& part : *parts) {
            if (tivra::SceneObject* o = part.TryGet()) {
                o->SetParent(parts == &controlParts ? controlsTo : actionsTo);
                if (!wide) {
                    // With a first index of 2, three controls and two actions, the controls return
                    // to places 2 to 4 and the actions to 5 and 6.
                    o->SetSiblingIndex(index);
                }
            }
            ++index;
        }
    }
    if (tivra::SceneObject* r = row.TryGet()) {
        r->SetActive(wide);
    }
    return true;
}

}  // namespace Tivra3PrimeCommon
