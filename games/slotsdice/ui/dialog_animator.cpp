/*
 * Plays named states on two layers: layer 0 slides, resizes and fades a panel towards a pose, and
 * layer 1 chooses which markers show. Play checks the name against the tables, notes where the
 * panel is now and restarts that layer's age. OnUpdate advances both ages and blends the panel
 * from the noted start to the target. The target is an entry of the normal table, and Placed swaps
 * in the wide pose whenever the pose is read, so the layout can change in mid-move.
 */
#include "games/slotsdice/ui/dialog_animator.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// Starts and ends gently: 0.25 gives 0.0625 * 2.5, about 0.16, and 0.5 stays 0.5. The clamp holds
// the result at 1 however long the age runs on.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

// Centres are measured from the top middle, with y negative downwards: Small_Lock5Display at -86
// and 160 high covers 6 to 166 below the top. A last value of false marks a hidden pose; each
// shares the place and size of its shown twin, so the panel fades where it stands. The table is
// static because Play keeps a pointer into it.
const std::vector<PanelPose>& DialogAnimator::PanelStates() {
    // The cabinet's column: the heads-up bar 10 to 160 from the top, the reels 226 to 390, the tray 440 to 516,
    // the upper scorecard on the left and the lower on the right from 580. The placements that reach down past the
    // heads-up bar stop short of the Menu button at its right, which stands over them.
    static const std::vector<PanelPose> kPoses = {
        {"Large_CenterDisplay", {0, -748}, {520, 300}},
        {"Large_CenterDisplayHide", {0, -748}, {520, 300}, false},
        {"Small_TimeDisplay", {-45, -262}, {430, 170}},
        {"Small_LowerScorecardDisplay", {-130, -742}, {260, 300}},
        {"Large_LowerScorecardDisplay", {-45, -300}, {430, 220}},
        {"Small_UpperScorecardDisplay", {130, -742}, {260, 300}},
        {"Small_UpperScorecardDisplayHide", {130, -742}, {260, 300}, false},
        {"Small_Lock5Display", {0, -86}, {520, 160}},
        {"Small_Lock5DisplayHide", {0, -86}, {520, 160}, false},
        {"Small_LowerSectionDisplay", {-130, -742}, {260, 300}},
        {"Small_LowerSectionDisplayHide", {-130, -742}, {260, 300}, false},
        {"Large_LowerSectionDisplay", {-45, -300}, {430, 220}},
        {"Large_LowerSectionDisplayHide", {-45, -300}, {430, 220}, false},
    };
    return kPoses;
}

// Entries are matched to the normal table by state name, so a renamed state must change in both.
// One missing here would fall back to its normal pose.
const std::vector<PanelPose>& DialogAnimator::WidePanelStates() {
    // The wide cabinet's column: the machine on the left half (the heads-up bar 24 to 174 from the top, the reels
    // under it), the card on the right half from 100 down, its upper part nearer the middle.
    static const std::vector<PanelPose> kPoses = {
        {"Large_CenterDisplay", {280, -320}, {520, 300}},
        {"Large_CenterDisplayHide", {280, -320}, {520, 300}, false},
        {"Small_TimeDisplay", {280, -110}, {520, 170}},
        {"Small_LowerScorecardDisplay", {150, -320}, {260, 300}},
        {"Large_LowerScorecardDisplay", {-315, -300}, {430, 220}},
        {"Small_UpperScorecardDisplay", {410, -320}, {260, 300}},
        {"Small_UpperScorecardDisplayHide", {410, -320}, {260, 300}, false},
        {"Small_Lock5Display", {-270, -100}, {520, 160}},
        {"Small_Lock5DisplayHide", {-270, -100}, {520, 160}, false},
        {"Small_LowerSectionDisplay", {150, -320}, {260, 300}},
        {"Small_LowerSectionDisplayHide", {150, -320}, {260, 300}, false},
        {"Large_LowerSectionDisplay", {-315, -300}, {430, 220}},
        {"Large_LowerSectionDisplayHide", {-315, -300}, {430, 220}, false},
    };
    return kPoses;
}

const PanelPose& DialogAnimator::Placed(const PanelPose& pose) const {
    // The callback is asked on every call, so a change of window shape is picked up; with no
    // callback set the normal pose stands.
    if (!wide || !wide()) {
        return pose;
    }
    const auto& poses = WidePanelStates();
    auto it = std::find_if(poses.begin(), poses.end(), [&](const PanelPose& p) { return p.state == pose.state; });
    return it == poses.end() ? pose : *it;
}

// The marker names must match the strings given to MarkerShown exactly. "Empty" is a known state
// with no markers, so playing it clears them without being logged as an error.
const std::vector<MarkerStage>& DialogAnimator::MarkerStates() {
    static const std::vector<MarkerStage> kStages = {
        {"Stage2Effects", {"Pulse 1"}},
        {"Stage4Effects", {"Curved arrow 1", "Straight arrow 1"}},
        {"Stage9Effects_2", {"Curved arrow 1", "Pulse 1"}},
        {"Stage13Effects", {"Straight arrow 1"}},
        {"Stage14Effects", {"Straight arrow 1", "Pulse 1"}},
        {"Stage16Effects", {"Straight arrow 1"}},
        {"Stage17Effects", {"Curved arrow 1", "Curved arrow 2", "Pulse 1", "Pulse 2"}},
        {"Stage18Effects", {"Straight arrow 1", "Pulse 1"}},
        {"Stage20Effects", {"Straight arrow 1"}},
        {"Stage25Effects", {"Curved arrow 1", "Straight arrow 1", "Pulse 1"}},
        {"Stage27Effects", {"Straight arrow 1", "Straight arrow 2", "Straight arrow 3", "Pulse 1", "Pulse 2"}},
        {"Stage32Effects", {"Straight arrow 1", "Straight arrow 2", "Straight arrow 3", "Pulse 1", "Pulse 2"}},
        {"Stage35Effects", {"Pulse 1"}},
        {"Stage36Effects", {"Straight arrow 1", "Pulse 1"}},
        {"Stage49Effects", {"Straight arrow 1", "Pulse 1"}},
        {"Empty", {}},
    };
    return kStages;
}

// Returns false for an unknown name or a layer other than 0 and 1, after logging and counting it,
// and leaves the current states as they were. The layers are independent: a new panel pose doesn't
// restart the markers.
bool DialogAnimator::Play(const std::string& state, int layer) {
    const bool known = layer == 0   ? std::any_of(PanelStates().begin(), PanelStates().end(),
                                                  [&](const PanelPose& p) { return p.state == state; })
                       : layer == 1 ? std::any_of(MarkerStates().begin(), MarkerStates().end(),
                                                  [&](const MarkerStage& m) { return m.state == state; })
                                    : false;
    if (!known) {
        ++unknownStates;
        tivra::Log::Error("DialogAnimator: no state '" + state + "' on layer " + std::to_string(layer));
        return false;
    }
    if (layer == 0) {
        const auto& poses = PanelStates();
        auto it = std::find_if(poses.begin(), poses.end(), [&](const PanelPose& p) { return p.state == state; });
        if (it == poses.end()) {
            return false;
        }
        tivra::RectTransform* rect = panel.TryGet();
        const tivra::CanvasGroup* group = panelGroup.TryGet();
        // Starting from the present values lets a new state interrupt a move without a jump.
        // Without a rectangle the pose's own values stand in, and without a group the panel counts
        // as fully visible.
        fromCentre = rect ? rect->anchoredPosition : it->centre;
        fromSize = rect ? rect->sizeDelta : it->size;
        fromAlpha = group ? group->alpha : 1;
        // A panel that was out of sight appears where it is going, rather than sliding from its last place.
        if (fromAlpha <= 0.01f) {
            // Goes through Placed, or in the wide layout the panel would appear at the normal pose
            // and slide across.
            fromCentre = Placed(*it).centre;
            fromSize = Placed(*it).size;
        }
        // Points into the static normal table, never at a wide pose, so it stays valid and
        // OnUpdate can look up the right layout each time.
        target = &*it;
        panelState = state;
        panelAge = 0;
        return true;
    }
    if (layer == 1) {
        const auto& stages = MarkerStates();
        if (std::none_of(stages.begin(), stages.end(), [&](const MarkerStage& s) { return s.state == state; })) {
            return false;
        }
        markerState = state;
        markerAge = 0;
        return true;
    }
    return false;
}

bool DialogAnimator::MarkerShown(const std::string& marker) const {
    for (const MarkerStage& stage : MarkerStates()) {
        // After Reset the state is empty and matches no stage, so no marker shows.
        if (stage.state == markerState) {
            return std::find(stage.markers.begin(), stage.markers.end(), marker) != stage.markers.end();
        }
    }
    return false;
}

float DialogAnimator::MarkerEntrance() const {
    // Rises from 0 to 1 over a quarter of a second of marker age: 0.1 s gives 0.4.
    return std::clamp(markerAge / 0.25f, 0.0f, 1.0f);
}

void DialogAnimator::Reset() {
    // Without a target OnUpdate no longer touches the panel, so the group's alpha and input flags
    // have to be restored here.
    target = nullptr;
    panelState.clear();
    markerState.clear();
    speed = 1;
    if (tivra::CanvasGroup* group = panelGroup.TryGet()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

bool DialogAnimator::PanelShown() const {
    // No target counts as shown, in step with the full alpha that Reset sets.
    return !target || target->shown;
}

void DialogAnimator::OnUpdate() {
    // Speed scales both layers, so 2 halves the time a move takes. A negative speed counts as 0,
    // which freezes the ages instead of running them back.
    const float dt = tivra::Time::DeltaTime() * std::max(0.0f, speed);
    markerAge += dt;
    if (!target) {
        return;
    }
    panelAge += dt;
    // A moveTime of 0 or less finishes at once and avoids the division.
    const float t = EaseInOut(moveTime > 0 ? panelAge / moveTime : 1);
    if (tivra::RectTransform* rect = panel.TryGet()) {
        // The poses are written for a top-middle anchor and a centred pivot, so these are set
        // before the position and size that depend on them.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 0.5f};
        // A window that changes shape meanwhile takes the panel to the pose's place in the new shape.
        const PanelPose& pose = Placed(*target);
        rect->anchoredPosition = fromCentre + (pose.centre - fromCentre) * t;
        rect->sizeDelta = fromSize + (pose.size - fromSize) * t;
    }
    if (tivra::CanvasGroup* group = panelGroup.TryGet()) {
        const float to = target->shown ? 1.0f : 0.0f;
        // A fade cut short at 0.6 goes on from 0.6, so reversing it doesn't flash.
        group->alpha = fromAlpha + (to - fromAlpha) * t;
        // Its continue button takes a touch once the panel has settled, never while it slides beneath a finger.
        group->interactable = target->shown && t >= 1;
        group->blocksRaycasts = target->shown && t >= 1;
    }
    // A panel coming from out of sight grows from 0.9 to full size, 0.95 at t = 0.5; other moves
    // keep a scale of 1. fromAlpha stays fixed after Play, so the choice holds for the whole move.
    const float pop = target->shown && fromAlpha <= 0.01f ? 0.9f + 0.1f * t : 1;
    if (tivra::RectTransform* rect = panel.TryGet()) {
        rect->Owner().SetLocalScale(pop);
    }
}

}  // namespace Tivra3PrimeSlotsDice
