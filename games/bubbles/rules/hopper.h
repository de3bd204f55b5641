#pragma once
// The hopper: the revolving rack of the next bubbles. Each hopper round loads it with a drawn number of bubbles
// in a drawn set of colours; the slot at the top is the one the launcher fires, and the rack turns on to the next
// occupied slot after a shot or to a tapped slot.

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

class Powerup;
struct HopperPosition;

class Hopper {
public:
    // The rack's centre and the slots' distance from it, in world units.
    glm::vec2 centre{0, -8};
    float distance = 1.6f;
    float maxScale = 0.75f;
    int scaleDownAfter = 8;
    bool sortByColor = false;
    // How near a dragged powerup must come to a position for the position to take it.
    float HoverRadius = 1.0f;
    // Where the hopper tells of its reloads and turns; none tells nobody.
    GameFlowSO* gameFlowSO = nullptr;
    // Unscaled seconds of the last turn to another slot (the desktop's wheel waits a moment after one).
    double lastRotateTime = -1e9;

    // Loads the hopper for a round: `count` slots, the empty ones given new bubbles in rolled colours. Draws the
    // colour count, the palette and one number a slot on `random`.
    std::vector<BubbleId> Refill(GameGrid& board, const GridConfigSO& config, Tivra3PrimeRandom& random,
                                 int slotsCount);
    // Returns the bubbles of every slot to the pool and forgets the slots.
    void Reset(GameGrid& board);

    int SlotCount() const { return int(slots.size()); }
    int PositionIndex() const { return positionIndex; }
    std::optional<BubbleId> SlotBubble(int index) const;
    // The active slot's bubble; with autoCycle an empty active slot first turns the rack on.
    std::optional<BubbleId> GetCurrentBubble(bool autoCycle);
    // Lets the active slot's bubble go and turns on; the bubble, if there was one.
    std::optional<BubbleId> DetachCurrentBubble();
    // Puts a bubble into an empty slot (a projectile powerup let go on a fired slot brings one); false when the
    // slot is taken or there is none.
    bool AttachBubble(int index, BubbleId bubble);
    // The slot lets go of its bubble and forgets what was queued on it.
    void DetachBubble(int index);
    // A modifier put on an empty slot waits there for the next bubble placed in it; the queued powerups go on
    // that bubble in the order they came.
    void QueuePowerup(int index, Powerup& powerup);
    void ApplyQueuedPowerups(int index, GameGrid& board);
    int QueuedPowerups(int index) const;
    // The powerups queued on a slot, in the order they came.
    std::vector<const Powerup*> AttachedPowerups(int index) const;
    // Turns to a slot (indices wrap); true when the active slot changed, which the game flow hears of.
    bool GetInPosition(int index);
    void TurnToNextOccupied();
    std::vector<BubbleId> GetAllBubbles() const;
    int OccupiedCount() const;
    bool IsHopperEmpty() const { return isHopperEmpty; }
    int HopperBubblesCount() const { return hopperBubblesCount; }
    void SetHopperBubblesCount(int n) { hopperBubblesCount = n; }

    // The top of the slot circle, where the active slot stands with the rack at rest: the launcher's chamber.
    glm::vec2 ActiveChamberPosition() const { return centre + glm::vec2(0, distance); }
    // A slot's place with the rack at rest (the active slot at the top) and its scale.
    glm::vec2 SlotPosition(int index) const;
    float SlotScale() const;
    // The slot nearest a world point, an occupied one counting at half its distance.
    int GetClosestPositionIndex(glm::vec2 point) const;
    // The active slot, and the slot nearest a world point, as positions a powerup or a bubble can go to.
    HopperPosition GetCurrentPosition(GameGrid& grid);
    HopperPosition GetClosestPosition(GameGrid& grid, glm::vec2 point);
    // The slot the rack turns to after the active one: the next occupied slot, or the last tried when none is.
    int NextOccupiedIndex() const;
    // The slot a tap on the rack turns to: the nearest one; a tap on the rack's hub, which every slot stands as
    // near, turns it on to the next bubble.
    int TapTarget(glm::vec2 point) const;

    // The colour bias of a round with `maxColors` colours: later palette entries come up more often below 1.
    static float ColorBias(int maxColors);
    // The colours of `count` slots from the remaining colours.
    static std::vector<int> RollColors(Tivra3PrimeRandom& random, const std::vector<int>& remaining, int count,
                                       int maxColors, bool sortByColor);
    // A diagnostic of the configured loads: rolls 100000 rounds (a slot count and a colour count by weight, then
    // the colours) and logs, for 1 to 6 distinct colours, how many rounds had that many. The counts come back too.
    static std::array<int, 6> PrintRollTable(Tivra3PrimeRandom& random, const GridConfigSO& config,
                                             const std::vector<int>& remaining, bool sortByColor = false);

private:
    std::vector<std::optional<BubbleId>> slots;
    std::vector<std::vector<Powerup*>> attachedPowerups;
    int positionIndex = 0;
    bool isHopperEmpty = true;
    int hopperBubblesCount = 0;
};

}  // namespace Tivra3PrimeBubblePopper
