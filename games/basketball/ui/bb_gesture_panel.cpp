/*
 * Lays out chevrons and a looping pip that show which way to swipe. Enabling asks for the
 * direction and fills the grid, each update moves the pip that way, and disabling empties the grid
 * for the next showing.
 */
#include "games/basketball/ui/bb_gesture_panel.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

BBUIGesturePanel* BBUIGesturePanel::Build(Ui parent) {
    Ui panel = parent.Child("GesturePanel");
    panel.At({0.5f, 0}, {0, -18}, {150, 24});
    panel.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    auto* g = panel.Object()->AddComponent<BBUIGesturePanel>();
    Ui grid = panel.Child("Grid");
    grid.Rect().Stretch();
    g->GridRoot = tivra::Ref(&grid.Rect());
    Ui pip = panel.Child("Pip");
    pip.At({0, 0.5f}, {0, 0}, {10, 10});
    pip.Box({.top = Color::Hex(0x9ff0ff), .bottom = Color::Hex(0x4ad2ff), .radius = 5})->raycastTarget = false;
    g->PipRoot = tivra::Ref(&pip.Rect());
    return g;
}

void BBUIGesturePanel::OnEnable() {
    clock = 0;
    // Without a callback the direction is rightward. It is read only here, so a change during a
    // showing does not turn the pip against the chevrons.
    left = towardsLeft && towardsLeft();
    tivra::RectTransform* grid = GridRoot.TryGet();
    if (!grid || grid->Owner().ChildCount() > 0) {
        return;
    }
    for (int i = 0; i < kChevrons; ++i) {
        Ui chevron = Ui(&grid->Owner()).Child(tivra::Format("Chevron{0}", i));
        const float x = (float(i) + 0.5f) / float(kChevrons);
        chevron.At({x, 0.5f}, {0, 0}, {30, 24});
        Tivra3PrimeCommon::TextLabel(chevron, "Text", left ? "<" : ">", 20, Color(0.62f, 0.94f, 1, 0.9f),
                                     tivra::TextAlign::Center)
            ->raycastTarget = false;
    }
}

void BBUIGesturePanel::OnDisable() {
    tivra::RectTransform* grid = GridRoot.TryGet();
    if (!grid) {
        return;
    }
    while (grid->Owner().ChildCount() > 0) {
        tivra::SceneObject* child = grid->Owner().Child(grid->Owner().ChildCount() - 1);
        // The loop ends on ChildCount, so detaching comes first: the count falls even if Destroy
        // takes effect later.
        child->SetParent(nullptr);
        tivra::Destroy(child);
    }
}

void BBUIGesturePanel::OnUpdate() {
    clock = std::fmod(clock + tivra::Time::UnscaledDeltaTime(), kPipLoop);
    tivra::RectTransform* pip = PipRoot.TryGet();
    const tivra::RectTransform* grid = GridRoot.TryGet();
    if (!pip || !grid) {
        return;
    }
    // The grid is stretched, so the fixed width comes from the panel's sizeDelta; the grid must
    // stay its direct child.
    const float width = grid->Owner().Parent()->GetComponent<tivra::RectTransform>()->sizeDelta.x;
    const float t = clock / kPipLoop;
    // A quarter through the loop with a width of 150, the pip stands at 37.5, or at 112.5 when
    // running left.
    pip->anchoredPosition = {(left ? 1 - t : t) * width, 0};
}

}  // namespace Tivra3PrimeBasketball
