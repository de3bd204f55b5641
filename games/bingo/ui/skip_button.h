#pragma once
// The skip button's own rule: when a press may pass on the called card. It rests for a moment after every call so a
// finger still on its way to the last card does not skip the next one, stays off once it has skipped the card, and
// follows the game's state, its screen blocks and the boards being all done.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;
class ComboDisplay;
enum class EGameState;

// A glowing outline round the button that pulses while it plays and fades out when stopped.
class ButtonGlow : public tivra::Component {
public:
    tivra::Ref<tivra::RoundedBox> ring;
    float pulsesPerSecond = 1;

    static ButtonGlow* Build(tivra::Ui button, const std::string& name, tivra::Color color, float pulsesPerSecond);
    void Play();
    void Stop();
    bool Playing() const { return playing; }

protected:
    void OnUpdate() override;

private:
    bool playing = false;
    float clock = 0;
    float alpha = 0;
};

class SkipButton : public tivra::Component {
public:
    tivra::Ref<tivra::Button> ButtonComp;
    // The glow of a running streak, and the quicker one of a streak on its last card.
    tivra::Ref<ButtonGlow> fx_Streaking, fx_StreakEnding;
    tivra::Ref<ComboDisplay> comboDisplay;
    // Seconds of rest left after the last call.
    float _nonInteractableTimer = 0;

    static SkipButton* On(tivra::Button& button);

    // The rule alone, for the rules as they stand now.
    static bool GetInteractable(const BingoRules& rules);
    // Takes presses only when `interactable` and the game can still take a skip.
    void SetInteractable(const BingoRules& rules, bool interactable);
    // Every board covered or fully marked: nothing is left to skip, and the button takes no press.
    void OnAllBoardBlackoutOrMarked(const BingoRules& rules, bool allDone);
    // A new card is called: rest for the tuning's cooldown.
    void ResetInteractableTimer(const BingoRules& rules);
    // Pressed: the rest is over; `skipped` when the press passed on the card, which turns the button off.
    void OnClicked(const BingoRules& rules, bool skipped);
    void SetFXState(bool isStreaking, bool isStreakEnding);
    // Every frame, on the rules' scaled time: the rest runs down (not while a power-up that changes the rules runs),
    // and the button follows a change of state, of screen block or of the streak.
    void Tick(const BingoRules& rules, float scaledDelta);

private:
    bool seen = false;
    int lastGameState = -1;
    int lastMachine = -1;
    int lastBlock = -1;
    int lastStreak = -1;
};

}  // namespace Tivra3PrimeLoteria
