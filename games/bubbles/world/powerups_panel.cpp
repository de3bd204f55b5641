/*
 * Flies collected powerups to their slots and turns presses, drags and typed numbers into using a
 * held powerup on a rack position. A press claims one finger and selects a slot, drags move the
 * hover target, and the release goes through TryUsePowerup, which a typed number reaches directly.
 * selectedPowerup, targetPosition, dragStarted and pointerId carry the state between these calls.
 * The match is looked up afresh in each step, because it or the world may be gone.
 */
#include "games/bubbles/world/powerups_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/inspect.h"
#include "games/bubbles/rules/tuning.h"
#include "games/bubbles/world/board_view.h"
#include "games/bubbles/world/bubble_world.h"
#include "games/bubbles/world/input_handler.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeBubblePopper {

namespace {

// Fast at first, then slowing: halfway through the time gives 1 - 0.125 = 0.875 of the way.
float EaseOutCubic(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

}  // namespace

void UIPowerup::Initialize(int definitionId, int toSlot, glm::vec2 start, glm::vec2 end,
                           std::function<void()> onReachedInventory) {
    Power = definitionId;
    slot = toSlot;
    from = start;
    to = end;
    onReachInventory = std::move(onReachedInventory);
    age = 0;
    finished = false;
    // Puts the icon at its start at once rather than on the next frame.
    Fly(0);
}

void UIPowerup::Fly(float dt) {
    if (finished) {
        return;
    }
    if (!paused) {
        age += dt;
    }
    const float t = std::min(age / kFlightSeconds, 1.0f);
    // Along an arc that rises and eases into the slot.
    const float eased = EaseOutCubic(t);
    // The rise uses plain time and the travel eased time. The rise is zero at both ends, so the
    // icon starts and lands exactly, and peaks at 1.5 when t is 0.5.
    const glm::vec2 at = from + (to - from) * eased + glm::vec2(0, 1.5f * t * (1 - t) * 4);
    Owner().SetLocalPosition({at.x, at.y, 0});
    Owner().SetLocalScale(0.9f - 0.12f * eased);
    if (t >= 1) {
        FinishAnimation();
    }
}

void UIPowerup::SkipFlyAnimation() {
    // Setting the age directly lets the flight finish even while paused, since Fly then has no
    // time to add.
    age = kFlightSeconds;
    Fly(0);
}

void UIPowerup::FinishAnimation() {
    if (finished) {
        return;
    }
    finished = true;
    // The callback is taken out of the member before it runs, so it cannot run twice, and one that
    // calls Initialize again keeps its new callback.
    if (std::function<void()> reached = std::exchange(onReachInventory, {})) {
        reached();
    }
}

void UIPowerupSlot::Initialize(float size) {
    gridsSize = size;
    if (tivra::SpriteRenderer* image = occupiedImage.TryGet()) {
        image->Owner().SetLocalScale(size);
    }
    DetachPowerup();
}

// Sets the picture and label but does not switch on the icon, which DetachPowerup switches off.
void UIPowerupSlot::AttachPowerup(const PowerupDefinition& definition) {
    Powerup = definition.Id;
    tivra::SpriteRenderer* image = occupiedImage.TryGet();
    if (!image) {
        return;
    }
    image->sprite = Tivra3PrimeCommon::ArtLibrary::World(definition.Color.UiSprite);
    if (auto* inspect = image->Owner().GetComponent<tivra::Inspectable>()) {
        inspect->label = std::string(PowerupName(definition.Powerup)) + " powerup";
    }
}

void UIPowerupSlot::DetachPowerup() {
    Powerup.reset();
    if (tivra::SpriteRenderer* image = occupiedImage.TryGet()) {
        image->Owner().SetActive(false);
    }
}

Match* UIPowerupsPanel::CurrentMatch() const {
    BubblePopperWorld* w = world.TryGet();
    return w ? w->match.get() : nullptr;
}

void UIPowerupsPanel::OnUpdate() {
    Match* m = CurrentMatch();
    if (!InputHandler::IsDesktop() || !m || !m->IsInputAllowed() || m->Inventory().empty()) {
        return;
    }
    const std::string& typed = tivra::Input::TypedText();
    // Digits only, and three at most, so stoi below can neither throw nor overflow; "007" still
    // reads as 7.
    if (typed.empty() || typed.size() > 3 ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return;
    }
    const int n = std::stoi(typed);
    if (n < 1 || n > int(m->Inventory().size())) {
        return;
    }
    clickedSlotIndex = n - 1;
    dragStarted = false;
    // Handled as a tap: selecting hovers the loaded bubble, and the use follows at once with no
    // real screen point.
    if (TrySelectPowerup(n - 1)) {
        TryUsePowerup({0, 0});
    }
}

bool UIPowerupsPanel::OnPointerDown(int finger, tivra::Vec2 screen, glm::vec2 worldPoint) {
    Match* m = CurrentMatch();
    BoardView* view = board.TryGet();
    // One finger at a time: a second press is refused until OnPointerUp frees the first.
    if (pointerId || !m || !view) {
        return false;
    }
    const int slot = view->InventorySlotAt(worldPoint, m->Inventory());
    if (slot < 0) {
        return false;
    }
    // Claimed before the input check, so a press on a slot is consumed even when it selects
    // nothing.
    pointerId = finger;
    if (!m->IsInputAllowed()) {
        return true;
    }
    dragStarted = false;
    pointerDownPosition = screen;
    clickedSlotIndex = slot;
    TrySelectPowerup(slot);
    return true;
}

bool UIPowerupsPanel::TrySelectPowerup(int slot) {
    Match* m = CurrentMatch();
    if (!m || selectedPowerup >= 0 || slot < 0 || slot >= int(m->Inventory().size()) || !m->Inventory()[size_t(slot)]) {
        return false;
    }
    selectedPowerup = slot;
    if (BoardView* view = board.TryGet()) {
        // Lands an icon still flying to this slot before it is taken up.
        view->SkipFlyAnimation(slot);
    }
    if (BubblePopperWorld* w = world.TryGet(); w && w->presentation) {
        w->presentation->PowerupSelected();
    }
    // A plain tap puts it on the bubble about to be shot: that position is hovered first.
    TrySetHoverTarget(m->GetHopper().PositionIndex());
    return true;
}

void UIPowerupsPanel::ClearHoverTarget() {
    if (!targetPosition) {
        return;
    }
    targetPosition.reset();
    if (BoardView* view = board.TryGet()) {
        view->SetHoverState(-1, false);
    }
}

void UIPowerupsPanel::TrySetHoverTarget(int position) {
    ClearHoverTarget();
    Match* m = CurrentMatch();
    if (!m || selectedPowerup < 0) {
        return;
    }
    // Kept even when the position refuses the powerup, so that a release there reports Invalid and
    // not Drop.
    targetPosition = position;
    if (BoardView* view = board.TryGet()) {
        view->SetHoverState(position, m->CanAttach(selectedPowerup, position),
                            m->Inventory()[size_t(selectedPowerup)].value_or(0));
    }
}

void UIPowerupsPanel::OnDrag(int finger, tivra::Vec2 screen, glm::vec2 worldPoint) {
    if (!OwnsPointer(finger) || selectedPowerup < 0) {
        return;
    }
    BubblePopperWorld* w = world.TryGet();
    if (dragStarted) {
        if (w) {
            w->antiCheatSO.PowerupDragContinued.Raise(screen);
        }
    } else {
        const tivra::Vec2 moved = screen - pointerDownPosition;
        const float threshold = InputHandler::ThresholdModifier() * float(dragTheshold);
        // Squared lengths avoid a root. With a modifier of 1 the limit is 130 pixels: a move of 78
        // by 104 gives 16900, exactly the limit, and starts the drag.
        if (moved.x * moved.x + moved.y * moved.y < threshold * threshold) {
            return;
        }
        if (w) {
            w->antiCheatSO.PowerupDragStarted.Raise(screen);
        }
        // Stays set for the rest of the press, so moving back does not turn a drag into a tap.
        dragStarted = true;
    }
    DragTo(worldPoint);
}

void UIPowerupsPanel::DragTo(glm::vec2 worldPoint) {
    Match* m = CurrentMatch();
    BoardView* view = board.TryGet();
    if (!m || !view) {
        return;
    }
    // The icon rides above the finger, where it can be seen.
    const glm::vec2 at = worldPoint + m->Config().PowerupDragOffset;
    view->DragPowerup(selectedPowerup, at);
    const Hopper& hopper = m->GetHopper();
    // Reach is measured from the raised icon, not from the finger.
    const int near = hopper.GetClosestPositionIndex(at);
    const glm::vec2 d = hopper.SlotPosition(near) - at;
    if (d.x * d.x + d.y * d.y > hopper.HoverRadius * hopper.HoverRadius) {
        ClearHoverTarget();
    } else {
        TrySetHoverTarget(near);
    }
}

void UIPowerupsPanel::OnPointerUp(int finger, tivra::Vec2 screen, glm::vec2 worldPoint) {
    if (!OwnsPointer(finger)) {
        return;
    }
    // Freed before anything else, so the next press is accepted even if this release uses nothing.
    pointerId.reset();
    // A drag's hover follows it to where the finger lifts; a tap puts the powerup on the bubble loaded as it lifts.
    if (dragStarted && selectedPowerup >= 0) {
        DragTo(worldPoint);
    } else if (Match* m = CurrentMatch(); m && selectedPowerup >= 0) {
        TrySetHoverTarget(m->GetHopper().PositionIndex());
    }
    TryUsePowerup(screen);
}

void UIPowerupsPanel::TryUsePowerup(tivra::Vec2 screenPoint) {
    Match* m = CurrentMatch();
    BubblePopperWorld* w = world.TryGet();
    if (selectedPowerup < 0 || !m || !w) {
        InputCanceled();
        return;
    }
    const int slot = selectedPowerup;
    if (!dragStarted) {
        w->antiCheatSO.PowerupTapped.Raise(clickedSlotIndex, screenPoint);
    }
    // No hovered position means Drop, a refused one Invalid, an accepted one Valid.
    PoweurpReleaseState state = PoweurpReleaseState::Drop;
    if (targetPosition) {
        state = PoweurpReleaseState::Invalid;
        // Read before UsePowerup, so the reported name does not depend on what the slot holds
        // afterwards.
        const std::optional<int> held = m->Inventory()[size_t(slot)];
        const PowerupDefinition* definition = held ? m->Config().GetPowerupDefinition(*held) : nullptr;
        if (m->UsePowerup(slot, *targetPosition)) {
            w->antiCheatSO.PowerupApplied.Raise(definition ? definition->DisplayName : "", screenPoint, dragStarted);
            state = PoweurpReleaseState::Valid;
        }
    }
    selectedPowerup = -1;
    if (BoardView* view = board.TryGet()) {
        view->DragPowerup(-1, {0, 0});
    }
    ClearHoverTarget();
    // Told last, once the selection, the dragged icon and the hover are all cleared.
    if (w->presentation) {
        w->presentation->PowerupReleased(state);
    }
}

// The flag is ignored: resuming cancels a held powerup just as pausing does.
void UIPowerupsPanel::OnPause(bool) {
    InputCanceled();
}

// pointerId is left alone, so the finger's later release is still recognised and finds nothing to
// use.
void UIPowerupsPanel::InputCanceled() {
    if (selectedPowerup < 0) {
        return;
    }
    selectedPowerup = -1;
    if (BoardView* view = board.TryGet()) {
        view->DragPowerup(-1, {0, 0});
    }
    ClearHoverTarget();
}

}  // namespace Tivra3PrimeBubblePopper
