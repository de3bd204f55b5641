#pragma once
// What the local penguin picks up on the playground: the egg, whose baby then follows it, the promo ticket and the
// nests that take a baby each. The run hands them to the level as features of later rows; the row that takes one
// places it, and it answers whatever its trigger meets.

#include "games/penguin/world/character_action.h"

namespace Tivra3PrimeGlaciby {

class GameLogic;

enum class CollectableKind { PromoTicket, Egg, Nest };

class CollectableControllerBase {
public:
    CollectableControllerBase(int id, CollectableKind kind) : id(id), kind(kind) {}
    virtual ~CollectableControllerBase() = default;

    // Its trigger met `owner` (the penguin, a rival or a baby) on the run `run`; only the local penguin picks
    // anything up.
    virtual void HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) = 0;
    // The row that takes it puts it on `cell`.
    void SetTilePosition(Vector2Int cell) {
        row = cell.y;
        column = cell.x;
    }

    const int id;
    const CollectableKind kind;
    int row = -1, column = 0;
    bool placed = false, active = false, taken = false, glow = false;
    // Seconds until a piece picked up leaves the ground; below 0 when not counting.
    float killIn = -1;

protected:
    // Picked up: its sound, and it leaves the ground a moment later.
    void Collect(GameLogic& run, const char* sound);
};

// Its baby joins the penguin when the hop it was found on lands.
class EggCollectableController : public CollectableControllerBase {
public:
    explicit EggCollectableController(int id) : CollectableControllerBase(id, CollectableKind::Egg) {}
    void HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) override;
};

class PromoTicketCollectableController : public CollectableControllerBase {
public:
    explicit PromoTicketCollectableController(int id) : CollectableControllerBase(id, CollectableKind::PromoTicket) {}
    void HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) override;
};

// Takes the first baby of the penguin's line; touched with none it stays ready. It glows while the penguin has a
// baby to bring.
class NestController : public CollectableControllerBase {
public:
    explicit NestController(int id) : CollectableControllerBase(id, CollectableKind::Nest) {}
    void HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) override;
    void SetGlowVisible(bool visible) { glow = visible; }
};

}  // namespace Tivra3PrimeGlaciby
