#pragma once
// The powerup inventory's touches: a press on the slots picks the nearest one (a held powerup's slot counting as a
// third nearer than an empty one) and takes its powerup up, hovering the rack's loaded bubble so that a plain tap
// puts it there; a press that travels far enough becomes a drag, the icon riding above the finger and hovering the
// rack position it comes within reach of; the release puts it on the hovered position, or drops it back into its
// slot. The pause and the round's end put a held powerup back. A desktop build also takes the slots' numbers typed.

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/component.h"
#include "games/bubbles/world/presentation.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperWorld;
class BoardView;
class Match;
struct PowerupDefinition;

// A collected powerup's icon on its way from the popped bubble into its slot: it rises along an arc and eases in,
// stands still while the game is paused, and lands at once when it is taken up before it arrives.
class UIPowerup : public tivra::Component {
public:
    // Seconds the flight takes.
    static constexpr float kFlightSeconds = 0.5f;
    // The id of the powerup definition it stands for.
    int Power = 0;
    // The slot it flies to.
    int slot = -1;
    glm::vec2 from{0}, to{0};
    // Run once, as it reaches its slot.
    std::function<void()> onReachInventory;
    void Initialize(int definitionId, int toSlot, glm::vec2 start, glm::vec2 end,
                    std::function<void()> onReachedInventory);
    // Moves it on by the frame's seconds, unless paused; it finishes as it reaches the slot.
    void Fly(float dt);
    void OnPause(bool pause) { paused = pause; }
    void SkipFlyAnimation();
    void FinishAnimation();
    bool Finished() const { return finished; }

private:
    float age = 0;
    bool paused = false;
    bool finished = false;
};

// One inventory slot beside the rack: it holds at most one powerup, shown by its icon.
class UIPowerupSlot : public tivra::Component {
public:
    // The icon that shows the held powerup; hidden while the slot is empty.
    tivra::Ref<tivra::SpriteRenderer> occupiedImage;
    // The id of the powerup definition held, none while empty.
    std::optional<int> Powerup;
    // The icon's size at rest in the slot; the slot starts empty.
    void Initialize(float gridsSize);
    float GridsSize() const { return gridsSize; }
    // The icon shows the definition's picture and is named for it.
    void AttachPowerup(const PowerupDefinition& definition);
    void DetachPowerup();
    bool IsOccupied() const { return Powerup.has_value(); }

private:
    float gridsSize = 1;
};

class UIPowerupsPanel : public tivra::Component {
public:
    using PoweurpReleaseState = Presentation::PowerupRelease;

    tivra::Ref<BubblePopperWorld> world;
    tivra::Ref<BoardView> board;
    // Pixels (at 160 dots an inch) a press must travel before it drags.
    int dragTheshold = 130;
    // The slot of the last press on the panel.
    int clickedSlotIndex = -1;
    // The slot whose powerup is taken up, -1 when none is.
    int selectedPowerup = -1;
    // The rack position hovered, if any.
    std::optional<int> targetPosition;
    bool dragStarted = false;
    tivra::Vec2 pointerDownPosition{0};
    std::optional<int> pointerId;

    // A press at a screen point and the board point under it: false when it is not on the slots (nothing is
    // owned then). A press owned while the game takes no input selects nothing and is held until it lifts.
    bool OnPointerDown(int finger, tivra::Vec2 screen, glm::vec2 worldPoint);
    bool OwnsPointer(int finger) const { return pointerId && *pointerId == finger; }
    void OnDrag(int finger, tivra::Vec2 screen, glm::vec2 worldPoint);
    void OnPointerUp(int finger, tivra::Vec2 screen, glm::vec2 worldPoint);
    // Takes the slot's powerup up, unless one is already held or the slot is empty.
    bool TrySelectPowerup(int slot);
    // Lets the held powerup go: on the hovered position when it accepts it, else back into its slot.
    void TryUsePowerup(tivra::Vec2 screenPoint);
    void TrySetHoverTarget(int position);
    void ClearHoverTarget();
    void OnPause(bool paused);
    // A held powerup goes back to its slot; the press stays owned until its finger lifts.
    void InputCanceled();
    bool HoldsPowerup() const { return selectedPowerup >= 0; }

protected:
    // On a desktop build, a slot's number typed in a frame puts its powerup on the loaded bubble.
    void OnUpdate() override;

private:
    Match* CurrentMatch() const;
    // Moves the dragged icon to a board point and hovers the rack position within reach of it.
    void DragTo(glm::vec2 worldPoint);
};

}  // namespace Tivra3PrimeBubblePopper
