/*
 * Redraws the pile's count, sign, slot and touch state from the current game on every late update,
 * so nothing has to tell the pile about a draw or redraw.
 */
#include "games/pyramid/cards/deck.h"

#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/inspect.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;

void Deck::OnLateUpdate() {
    if (!protoWorld || !protoWorld->CurrentGame()) {
        return;
    }
    const GameLogic& game = *protoWorld->CurrentGame();
    if (despawn >= 0) {
        despawn += tivra::Time::DeltaTime();
        Owner().SetLocalScale(std::max(0.0f, 1 - despawn / 0.4f));
    }
    // The smaller limit counts: with topOfDeck at 20 and currentTopOfDeck at 24, 21 stones are
    // left. A negative topOfDeck means no stock remains.
    const int faceDownLeft = game.topOfDeck >= 0 ? std::min(game.currentTopOfDeck, game.topOfDeck + 1) : 0;
    const bool empty = game.topOfDeck < 0 || game.currentTopOfDeck == 0;
    count->Owner().SetActive(faceDownLeft > 0);
    count->SetText(std::to_string(faceDownLeft));
    // The sign needs a stock that can still be turned back; with topOfDeck below 0 the slot stays
    // bare.
    sign->Owner().SetActive(empty && game.topOfDeck >= 0);
    sign->SetText(game.RedrawCosts() ? std::to_string(int(game.Config().ScorePerNewDeck)) : "FREE");
    sign->color = game.RedrawCosts() ? Color::Hex(0xff8a7a) : Color::Hex(0x8affb0);
    sign->style.color = sign->color;
    slot->color = Color(1, 1, 1, empty ? 1.0f : 0.5f);
    const bool playing = game.GameStarted && !game.gameEnded;
    // Emptiness doesn't matter here, because a fully drawn pile must still take the tap that
    // redraws it.
    touchTargetCollider->SetEnabled(playing && game.topOfDeck >= 0);
    inspect->takesTouches = playing && game.topOfDeck >= 0;
    inspect->label = empty ? "Redraw stock" : "Stock";
}

}  // namespace Tivra3PrimeStonerise
