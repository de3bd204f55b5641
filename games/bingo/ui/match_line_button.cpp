#include "games/bingo/ui/match_line_button.h"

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
        UpdateComboText(0, 0);
        return;
    }
    const int lines = rules.Run().MatchLinesCount(rules.Tuning().EnableMultiBoardBuena);
    button->interactable = (now == EGameState::Core || now == EGameState::InstantCardsPowerUp) && lines > 0;
    UpdateComboText(lines, rules.Run().ActiveStreakCount);
}

void MatchLineButton::UpdateComboText(int buenaLines, int comboLines) {
    comboLines = buenaLines >= 1 ? comboLines : 0;
    if (tivra::Label* label = txt_Buena.TryGet()) {
        label->SetText(comboLines > 1 ? tivra::Format("{0}COMBO x{1}!", GameGlobals::EXCLAMATION_CODE, comboLines)
                                      : buenaText);
    }
    if (buenaLines + comboLines > currentBuenaComboCount) {
        ++effects;
        if (Owner().ActiveInHierarchy()) {
            tivra::PunchScale(&Owner(), tivra::Vec3(0.14f, 0.14f, 0), 0.3f);
        }
    }
    currentBuenaComboCount = buenaLines + comboLines;
}

}  // namespace Tivra3PrimeLoteria
