#pragma once
// The table as the player sees it: makes a `Card` for every glyph stone, the stock's `Deck` and the hold `Cell`
// from their templates, registers them with the `CardManager`, and answers what the input needs: what a collider
// belongs to, and what the dragged stone overlaps.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/common/world/interface_ref.h"
#include "games/pyramid/rules/game_logic.h"

namespace tivra {
class Collider2D;
}

namespace Tivra3PrimeStonerise {

class Card;
class CardManager;
class Cell;
class Deck;
class StoneWorld;

class BoardView : public tivra::Component {
public:
    tivra::Ref<CardManager> cardManager;

    // Makes the pile, the hold cell and every stone under this object.
    void Build(StoneWorld& world);

    // What a collider belongs to.
    Target TargetOf(const tivra::Collider2D* collider) const;
    Card* CardOf(int stone) const;
    Cell* HoldCell() const;
    Deck* Pile() const;
    // Where a stone is drawn now.
    tivra::Vec3 StonePosition(int stone) const;
    // The finger during a drag, now and at the press, in the table's space.
    void DragUpdate(tivra::Vec3 current, tivra::Vec3 original);
    // The touchable stones and the empty hold cell that the dragged stone overlaps now.
    std::vector<DragContact> DragContacts() const;

    void FailShake(int stone);
    // Starts the crumble of a matched stone once its flight of `delay` seconds has landed.
    void Crumble(int stone, float delay);
    // The pile and the hold cell sink away at the end of a game.
    void Despawn();
    bool Crumbling() const;
    // A picture's name for a stone's pair, shared with the help pages and effects.
    static std::string GlyphName(int artIndex, bool second);
    static std::string KingName(int artIndex);
    static std::string PairName(int artIndex);
    static tivra::Color PairColor(int artIndex);
    // A stone as a screen reader would call it: "Sun stone", "Sun seal", "King".
    static std::string StoneLabel(const GameLogic& game, int stone);

protected:
    void OnLateUpdate() override;

private:
    Tivra3PrimeCommon::InterfaceRef<StoneWorld> world;
    std::vector<tivra::Ref<Card>> cards;
    tivra::Ref<Deck> deck;
    tivra::Ref<Cell> cell;
};

}  // namespace Tivra3PrimeStonerise
