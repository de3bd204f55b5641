/*
 * Turns the state of the rules into what the Buena button says and whether it takes a press. On
 * ties the component to an existing button; SetInteractable then reads the rules and passes their
 * line and streak counts to UpdateComboText, which picks the words and bounces a grown offer. A
 * combo's scoring goes through StartComboScoring, UpdateComboScore as the points count, and
 * EndComboScoring, which clears the bump state for the next one. The button, labels and strip are
 * held by Refs, and one that is missing is passed over.
 */
#include "games/bingo/ui/match_line_button.h"

#include <algorithm>
#include <string>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/rules/game_globals.h"

namespace Tivra3PrimeLoteria {

MatchLineButton* MatchLineButton::On(tivra::Button& button) {
    auto* match = button.Owner().AddComponent<MatchLineButton>();
    match->ButtonComp = tivra::Ref(&button);
    match->txt_Buena = tivra::Ref(button.Owner().GetComponentInChildren<tivra::Label>(true));
    button.interactable = false;
    button.onClick.Add(match, [match] { match->OnClicked(); });
    return match;
}

void MatchLineButton::OnClicked() {
    if (onClicked) {
        onClicked();
    }
}

void MatchLineButton::SetInteractable(const BingoRules& rules) {
    tivra::Button* button = ButtonComp.TryGet();
    if (!button) {
        return;
    }
    const EGameState now = rules.CurrentState();
    if (rules.State() != EState::Playing || now == EGameState::EndGameSequence) {
        button->interactable = false;
        // Zero lines and zero combo bring the plain word back and set the remembered offer to 0,
        // so the first lines offered later bounce again.
        UpdateComboText(0, 0);
        return;
    }
    const int lines = rules.Run().MatchLinesCount(rules.Tuning().EnableMultiBoardBuena);
    button->interactable = (now == EGameState::Core || now == EGameState::InstantCardsPowerUp) && lines > 0;
    UpdateComboText(lines, rules.Run().ActiveStreakCount);
}

void MatchLineButton::UpdateComboText(int buenaLines, int comboLines) {
    // A streak counts only behind a waiting line: 0 lines with a streak of 3 offer nothing, while
    // 1 line with the same streak offers 4 in all.
    comboLines = buenaLines >= 1 ? comboLines : 0;
    const std::string combo =
        comboLines > 1 ? tivra::Format("{0}COMBO x{1}!", GameGlobals::EXCLAMATION_CODE, comboLines) : std::string();
    if (tivra::Label* label = txt_Buena.TryGet()) {
        label->SetText(comboLines > 1 ? combo : buenaText);
    }
    if (tivra::Label* label = txt_Combo.TryGet(); label && comboLines > 1) {
        label->SetText(combo);
    }
    if (buenaLines + comboLines > currentBuenaComboCount) {
        ++effects;
        if (Owner().ActiveInHierarchy()) {
            tivra::PunchScale(&Owner(), tivra::Vec3(0.14f, 0.14f, 0), 0.3f);
        }
    }
    // The total is kept even when it falls: after a drop from 4 to 1 a rise to 2 bounces, while a
    // repeated call with the same counts does not.
    currentBuenaComboCount = buenaLines + comboLines;
}

void MatchLineButton::StartComboScoring() {
    if (tivra::SceneObject* backing = Combo_Backing.TryGet()) {
        backing->SetActive(true);
        // A tween still running would go on writing the scale, so it is stopped before the strip
        // is set small and grown.
        tivra::KillTweens(backing);
        backing->SetLocalScale(0.4f);
        tivra::ScaleTo(backing, tivra::Vec3(1, 1, 1), 0.2f);
    }
    if (tivra::Label* label = txt_Buena.TryGet()) {
        label->Owner().SetActive(false);
    }
}

void MatchLineButton::EndComboScoring() {
    if (tivra::SceneObject* backing = Combo_Backing.TryGet()) {
        tivra::KillTweens(backing);
        backing->SetActive(false);
    }
    hasDoneFirstBump = false;
    lastBump = 0;
    if (tivra::Label* label = txt_Buena.TryGet()) {
        label->Owner().SetActive(true);
    }
    UpdateComboText(0, 0);
}

void MatchLineButton::UpdateComboScore(int score, int max) {
    for (tivra::Label* label : {txt_Score.TryGet(), txt_ScoreGold.TryGet()}) {
        if (label) {
            label->SetText(std::to_string(score));
        }
    }
    comboScale = max != 0 ? float(score) / float(max) : 1.0f;
    lastBump = hasDoneFirstBump || score == max ? 2 : 1;
    hasDoneFirstBump = true;
    if (tivra::SceneObject* backing = Combo_Backing.TryGet(); backing && backing->ActiveInHierarchy()) {
        // The strip grows with its points and bumps, harder once under way or at the most.
        const float size = 0.85f + 0.15f * std::clamp(comboScale, 0.0f, 1.0f);
        const float punch = lastBump == 2 ? 0.18f : 0.08f;
        tivra::KillTweens(backing, true);
        // Set after the old tweens are stopped and before the punch, so the bump works from the
        // new size: 50 points of 200 give a share of 0.25 and a size of 0.8875.
        backing->SetLocalScale(size);
        tivra::PunchScale(backing, tivra::Vec3(punch, punch, 0), 0.25f);
    }
}

void MatchLineButton::TriggerFlyout(int score) {
    if (const tivra::Label* label = txt_Score.TryGet(); label && flyout) {
        flyout(score, label->Owner());
    }
}

}  // namespace Tivra3PrimeLoteria
