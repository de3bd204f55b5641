#pragma once
// The templates of the table's pieces: a stone with its art layers, glow, shine, hint and selection marks; the
// stock's pile with its count; the hold cell with its selection and win lights.

#include <string>

#include "games/pyramid/rules/game_logic.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeStonerise {

class Card;
class Cell;
class Deck;
class StoneWorld;

Card* SpawnCard(tivra::SceneObject& parent, StoneWorld& world, int stone);
Deck* SpawnDeck(tivra::SceneObject& parent, StoneWorld& world);
Cell* SpawnCell(tivra::SceneObject& parent, StoneWorld& world);

}  // namespace Tivra3PrimeStonerise
