#pragma once
// The tutorial dialog's animation: layer 0 places the text panel (large in the middle, small by the clock, the
// scorecard or the reels) and hides it again; layer 1 plays a stage's marker effects, naming the arrows and rings
// that show, and "Empty" clears them. Every state plays from its start, at `speed`.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

struct PanelPose {
    std::string state;
    tivra::Vec2 centre;  // in the dialog's 540 x 960 column, from its top middle (y down is negative)
    tivra::Vec2 size;
    bool shown = true;
};

struct MarkerStage {
    std::string state;
    std::vector<std::string> markers;
};

class DialogAnimator : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> panel;
    tivra::Ref<tivra::CanvasGroup> panelGroup;
    float speed = 1;
    float moveTime = 0.3f;  // seconds a placement takes at speed 1

    static const std::vector<PanelPose>& PanelStates();
    // The same placements in the cabinet laid out wide (1080 x 600: the machine on the left, the card on the
    // right), each keeping clear of what its words are about.
    static const std::vector<PanelPose>& WidePanelStates();
    // Whether the cabinet is laid out wide now; none: never.
    std::function<bool()> wide;
    static const std::vector<MarkerStage>& MarkerStates();

    // False, with nothing changed, for a state the layer doesn't have (counted, and logged as an error).
    bool Play(const std::string& state, int layer);
    int UnknownStates() const { return unknownStates; }
    const std::string& Current(int layer) const { return layer == 0 ? panelState : markerState; }
    // Whether the present stage shows that marker, and how far its entrance has got (0 to 1).
    bool MarkerShown(const std::string& marker) const;
    float MarkerEntrance() const;
    // Whether the panel is placed to show (no state played yet counts as shown).
    bool PanelShown() const;
    // No state on either layer, the panel as built (the dialog hides).
    void Reset();

protected:
    void OnUpdate() override;

private:
    std::string panelState, markerState;
    // One of the shipped poses (PanelStates), which live as long as the program.
    const PanelPose* target = nullptr;
    // Where a pose stands in the shape the cabinet has now.
    const PanelPose& Placed(const PanelPose& pose) const;
    tivra::Vec2 fromCentre{0, 0}, fromSize{0, 0};
    float fromAlpha = 1;
    float panelAge = 0, markerAge = 0;
    int unknownStates = 0;
};

}  // namespace Tivra3PrimeSlotsDice
