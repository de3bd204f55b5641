#pragma once
// A card game's turn of the screen to the player's layout. The app's own screens are portrait, so the shape the
// window had before the game first turned it is kept and given back when the game goes.

#include <optional>
#include <utility>

#include "engine/core/object.h"

namespace Tivra3PrimeCommon {

class ScreenTurn {
public:
    // Turns the screen to landscape or to portrait, where the host lets the game turn it.
    void TurnTo(bool landscape);
    // Half a second of real time from now, the screen turns to the layout the player stored under `landscapeKey`
    // (a flag, portrait by default), read then; nothing once `owner` is gone.
    void TurnSoon(tivra::Object* owner, const char* landscapeKey);
    // The window back to its shape before the first turn; nothing when the game never turned it.
    void GiveBack();

private:
    std::optional<std::pair<int, int>> shapeBeforeTurn;
};

}  // namespace Tivra3PrimeCommon
