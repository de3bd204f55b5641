#include "games/bingo/ui/skip_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

SkipButton* SkipButton::On(tivra::Button& button) {
    auto* skip = button.Owner().AddComponent<SkipButton>();
    skip->ButtonComp = tivra::Ref(&button);
    button.interactable = false;
    return skip;
}

bool SkipButton::GetInteractable(const BingoRules& rules) {
    const GameState& run = rules.Run();
    if (run.StreakState == EStreakState::StreakBannerActive || rules.CurrentState() == EGameState::EndGameSequence) {
        return false;
    }
    if (rules.State() != EState::Playing) {
        return false;
    }
    if (run.BlockScreenType == BlockBuenaOrBlackout || run.BlockScreenType == BlockCombo) {
        return true;
    }
    const EGameState s = rules.CurrentState();
    return s == EGameState::Core || s == EGameState::SwapPowerUp || s == EGameState::InstantCardsPowerUp;
}

void SkipButton::SetInteractable(const BingoRules& rules, bool interactable) {
    if (tivra::Button* b = ButtonComp.TryGet()) {
        b->interactable = interactable && rules.CurrentState() != EGameState::EndGameSequence &&
                          rules.State() == EState::Playing && !rules.Run().AllBoardBlackoutOrMarked;
    }
}

void SkipButton::ResetInteractableTimer(const BingoRules& rules) {
    SetInteractable(rules, false);
    _nonInteractableTimer = rules.Tuning().SkipButtonCooldown;
}

void SkipButton::OnClicked(const BingoRules& rules, bool skipped) {
    _nonInteractableTimer = 0;
    if (skipped) {
        SetInteractable(rules, false);
    }
}

void SkipButton::Tick(const BingoRules& rules, float scaledDelta) {
    const int gameState = int(rules.CurrentState());
    const int machine = int(rules.State());
    const int block = rules.Run().BlockScreenType;
    const bool allDone = rules.Run().AllBoardBlackoutOrMarked;
    const int streak = int(rules.Run().StreakState);
    if (!seen || gameState != lastGameState || machine != lastMachine || block != lastBlock || streak != lastStreak) {
        // A change of state, of screen block or of the streak (its banner holds the button) applies the rule at once,
        // also while the button rests.
        SetInteractable(rules, GetInteractable(rules));
    }
    if (allDone && !lastAllDone) {
        SetInteractable(rules, false);
    }
    seen = true;
    lastGameState = gameState;
    lastMachine = machine;
    lastBlock = block;
    lastStreak = streak;
    lastAllDone = allDone;
    if (_nonInteractableTimer > 0) {
        const PowerUpType running = rules.CurrentPowerUp();
        if (running == PowerUpType::_INVAlID || running == PowerUpType::TIME_FREEZE) {
            _nonInteractableTimer -= scaledDelta;
        }
        if (_nonInteractableTimer <= 0) {
            SetInteractable(rules, GetInteractable(rules));
        }
    }
}

}  // namespace Tivra3PrimeLoteria
