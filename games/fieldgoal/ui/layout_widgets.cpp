/*
 * Runs a layout group for short spells and builds a circle of line points. Refresh requests only
 * set a flag; the next update turns it into a routine, so several requests in one frame cost one
 * layout.
 */
#include "games/fieldgoal/ui/layout_widgets.h"

#include <stdexcept>
#include <string>

#include "engine/core/exact_math.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_line.h"

namespace Tivra3PrimeFieldGoalKicker {

void LayoutGroupRefresh::ForceHide() {
    if (tivra::LayoutGroup* g = layoutGroup.TryGet()) {
        g->SetEnabled(false);
    }
}

void LayoutGroupRefresh::OnUpdate() {
    if (dirty) {
        // Cleared before the routine starts, so a request made during the refresh is kept for a
        // later update.
        dirty = false;
        Start(Refresh());
    }
}

tivra::Routine LayoutGroupRefresh::Refresh() {
    tivra::LayoutGroup* g = layoutGroup.TryGet();
    if (!Enabled() || !g) {
        co_return;
    }
    // With one child or none the group isn't switched on, only off.
    if (g->Owner().ChildCount() > 1) {
        g->SetEnabled(true);
        co_await tivra::NextFrame();
        co_await tivra::NextFrame();
    }
    // Looked up again because the group may have been destroyed during the two-frame wait.
    if (tivra::LayoutGroup* live = layoutGroup.TryGet()) {
        live->SetEnabled(false);
    }
}

void AutoLine::Init() {
    tivra::UiLine* line = lineRenderer.TryGet();
    if (!line) {
        line = Owner().GetComponent<tivra::UiLine>();
        lineRenderer = tivra::Ref(line);
    }
    // Checked before the missing-line exit, so a bad pattern throws even without a line.
    if (Pattern != EPattern::CircleXY) {
        throw std::out_of_range("Pattern: " + std::to_string(int(Pattern)));
    }
    if (!line) {
        return;
    }
    line->points.clear();
    for (int i = 0; i < Resolution; ++i) {
        // With 32 points the step is 11.25 degrees. The first point isn't repeated at the end, so
        // closing the circle is left to the line.
        const float a = 2 * tivra::kPi * float(i) / float(Resolution);
        line->points.push_back({Radius * tivra::exact::Cos(a), Radius * tivra::exact::Sin(a)});
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
