/*
 * Decides when the skip button takes presses and drives the pulsing glows that mark a streak. A
 * called card turns the button off and starts a rest, which the per-frame tick runs down before
 * applying the rule again. The tick also compares the game's state with what it saw last and
 * applies the rule on a change. The glows keep their own unscaled clock, so the game's time scale
 * does not touch their fades.
 */
#include "games/bingo/ui/skip_button.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/ui/combo_display.h"

namespace Tivra3PrimeLoteria {

ButtonGlow* ButtonGlow::Build(tivra::Ui button, const std::string& name, tivra::Color color, float pulses) {
    tivra::Ui ui = button.Child(name);
    ui.Fill();
    ui.Rect().sizeDelta = {12, 12};
    auto* glow = ui.Object()->AddComponent<ButtonGlow>();
    glow->ring = ui.Add<tivra::RoundedBox>();
    glow->ring->look = {
        .top = tivra::Color::Clear(), .bottom = tivra::Color::Clear(), .radius = 22, .borderWidth = 5, .border = color};
    // The ring lies over the button, so as a raycast target it could take the presses meant for
    // it.
    glow->ring->raycastTarget = false;
    // A ring round the face, under the caption: a blurred shadow of the ring would fill the face and hide it.
    ui.Object()->SetAsFirstSibling();
    glow->pulsesPerSecond = pulses;
    ui.Object()->SetActive(false);
    return glow;
}

void ButtonGlow::Play() {
    if (playing) {
        return;
    }
    playing = true;
    Owner().SetActive(true);
}

// Only clears the flag: the object stays active so that its updates can fade the ring, and the
// last of them switches it off. A play during the fade climbs from the alpha reached.
void ButtonGlow::Stop() {
    playing = false;
}

void ButtonGlow::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    clock += dt;
    // In quickly while playing, out over a third of a second once stopped.
    alpha = playing ? std::min(1.0f, alpha + dt * 6) : std::max(0.0f, alpha - dt * 3);
    if (tivra::RoundedBox* box = ring.TryGet()) {
        // Swings between 0.55 and 1, so a playing ring never pulses away entirely. The absolute
        // sine peaks once per pulse: at 2 pulses per second, every half second.
        const float pulse = 0.55f + 0.45f * std::abs(std::sin(clock * 3.14159f * pulsesPerSecond));
        box->color.a = alpha * pulse;
    }
    if (!playing && alpha <= 0) {
        Owner().SetActive(false);
    }
}

void SkipButton::SetFXState(bool isStreaking, bool isStreakEnding) {
    for (const auto& [fx, on] : {std::pair{fx_Streaking, isStreaking}, {fx_StreakEnding, isStreakEnding}}) {
        if (ButtonGlow* glow = fx.TryGet()) {
            if (on) {
                glow->Play();
            } else {
                glow->Stop();
            }
        }
    }
}

SkipButton* SkipButton::On(tivra::Button& button) {
    auto* skip = button.Owner().AddComponent<SkipButton>();
    skip->ButtonComp = tivra::Ref(&button);
    // Off until the first tick, which applies the rule whatever the state because nothing has been
    // seen yet.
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
    // Tested before the state list below, so these two blocks allow a press even in a state the
    // list leaves out.
    if (run.BlockScreenType == BlockBuenaOrBlackout || run.BlockScreenType == BlockCombo) {
        return true;
    }
    const EGameState s = rules.CurrentState();
    return s == EGameState::Core || s == EGameState::SwapPowerUp || s == EGameState::InstantCardsPowerUp;
}

void SkipButton::SetInteractable(const BingoRules& rules, bool interactable) {
    if (tivra::Button* b = ButtonComp.TryGet()) {
        // A request to turn on can still be refused here, while a request to turn off always
        // holds.
        b->interactable = interactable && rules.CurrentState() != EGameState::EndGameSequence &&
                          rules.State() == EState::Playing && !rules.Run().AllBoardBlackoutOrMarked;
    }
}

void SkipButton::ResetInteractableTimer(const BingoRules& rules) {
    SetInteractable(rules, false);
    _nonInteractableTimer = rules.Tuning().SkipButtonCooldown;
}

void SkipButton::OnClicked(const BingoRules& rules, bool skipped) {
    // With no rest left, the tick's countdown cannot turn the button back on after a skip; a
    // watched change or the next call's rest does.
    _nonInteractableTimer = 0;
    if (ComboDisplay* display = comboDisplay.TryGet()) {
        display->ClearTimer();
    }
    if (skipped) {
        SetInteractable(rules, false);
    }
}

void SkipButton::OnAllBoardBlackoutOrMarked(const BingoRules& rules, bool allDone) {
    if (allDone) {
        SetInteractable(rules, false);
    }
}

void SkipButton::Tick(const BingoRules& rules, float scaledDelta) {
    const int gameState = int(rules.CurrentState());
    const int machine = int(rules.State());
    const int block = rules.Run().BlockScreenType;
    const int streak = int(rules.Run().StreakState);
    if (!seen || gameState != lastGameState || machine != lastMachine || block != lastBlock || streak != lastStreak) {
        // A change of state, of screen block or of the streak (its banner holds the button) applies the rule at once,
        // also while the button rests.
        SetInteractable(rules, GetInteractable(rules));
    }
    seen = true;
    lastGameState = gameState;
    lastMachine = machine;
    lastBlock = block;
    lastStreak = streak;
    if (_nonInteractableTimer > 0) {
        const PowerUpType running = rules.CurrentPowerUp();
        if (running == PowerUpType::_INVAlID || running == PowerUpType::TIME_FREEZE) {
            _nonInteractableTimer -= scaledDelta;
        }
        // Reached once per rest: 0.5 seconds at 0.2 a tick leaves 0.3, 0.1, then -0.1, and the
        // third tick applies the rule.
        if (_nonInteractableTimer <= 0) {
            SetInteractable(rules, GetInteractable(rules));
        }
    }
}

}  // namespace Tivra3PrimeLoteria
