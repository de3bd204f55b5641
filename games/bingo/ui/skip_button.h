#pragma once
// The skip button's own rule: when a press may pass on the called card. It rests for a moment after every call so a
// finger still on its way to the last card does not skip the next one, stays off once it has skipped the card, and
// follows the game's state, its screen blocks and the boards being all done.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;
enum class EGameState;

class SkipButton : public tivra::Component {
public:
    tivra::Ref<tivra::Button> ButtonComp;
    // Seconds of rest left after the last call.
    float _nonInteractableTimer = 0;

    static SkipButton* On(tivra::Button& button);

    // The rule alone, for the rules as they stand now.
    static bool GetInteractable(const BingoRules& rules);
    // Takes presses only when `interactable` and the game can still take a skip.
    void SetInteractable(const BingoRules& rules, bool interactable);
    // A new card is called: rest for the tuning's cooldown.
    void ResetInteractableTimer(const BingoRules& rules);
    // Pressed: the rest is over; `skipped` when the press passed on the card, which turns the button off.
    void OnClicked(const BingoRules& rules, bool skipped);
    // Every frame, on the rules' scaled time: the rest runs down (not while a power-up that changes the rules runs),
    // and the button follows a change of state, of screen block, of the streak or of the boards being all done.
    void Tick(const BingoRules& rules, float scaledDelta);

private:
    bool seen = false;
    int lastGameState = -1;
    int lastMachine = -1;
    int lastBlock = -1;
    int lastStreak = -1;
    bool lastAllDone = false;
};

}  // namespace Tivra3PrimeLoteria
