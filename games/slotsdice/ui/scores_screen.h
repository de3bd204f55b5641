#pragma once
// The scores screen after a game: the card of its lines (the two sheets with a check mark a category, the completion,
// power-up, time and five-of-a-kind bonuses, each with the coin it earns), the final score with its pulse, today's
// and the all-time best with their crowns, and the exit and play-again buttons. It draws what the scores state has
// counted (`ScoresDisplay`); the coin mound rises behind the card from its first child.

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/slotsdice/ui/ui_container.h"
#include "games/slotsdice/world/view.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class TransformPingPongControls;

class YatzyIngameScoresUIContainer : public UIContainer {
public:
    tivra::Ref<tivra::Button> m_exitButton, m_playAgainButton;
    tivra::Ref<tivra::Label> m_playAgainMessage, m_gameOverDescription, title;
    tivra::Ref<tivra::Label> m_upperSheetValue, m_lowerSheetValue, m_completionBonusValue, m_powerUpBonusValue,
        m_timeBonusValue, m_QuintiroBonusValue, m_finalScoreValue;
    tivra::Ref<tivra::Label> m_bestTodayValue, m_bestAllTimeValue;
    tivra::Ref<TransformPingPongControls> m_finalScoreAnimation;
    tivra::Ref<tivra::SceneObject> m_bestToday, m_bestAllTime, m_coinMoundParent;
    // The check marks' ticks (shown while lit), the lower sheet's with and without the pair boxes.
    std::vector<tivra::Ref<tivra::SceneObject>> m_upperSheetToggles, m_lowerSheetToggles, m_lowerSheetNoPairsToggles;
    tivra::Ref<tivra::SceneObject> m_lowerSheetRoot, m_lowerSheetNoPairsRoot;
    // A coin a line, by the line's number.
    std::vector<tivra::Ref<tivra::SceneObject>> m_completionCoins;
    tivra::Ref<tivra::SceneObject> m_DHSCrown, m_ATHSCrown;

    // The screen, full size and hidden, on `parent`.
    static YatzyIngameScoresUIContainer* Build(tivra::Ui parent);
    // The lines' labels, top to bottom, the final score last.
    std::array<tivra::Label*, ScoresDisplay::kLines> Values() const;

    void Show(const ScoresDisplay& display, bool tutorial);
    // Draws what the count has reached; what newly lights (a tick, a coin, a crown) pops in.
    void Apply(const ScoresDisplay& display);
    bool Shown() const;

private:
    ScoresDisplay drawn;
    bool usePairs = false;
    void Pop(tivra::SceneObject* object, float from);
    std::vector<tivra::Ref<tivra::SceneObject>>& LowerToggles() {
        return usePairs ? m_lowerSheetToggles : m_lowerSheetNoPairsToggles;
    }
};

// The scores screen's layouts.
class YatzyIngameScoresUI : public UIContainerGroup<YatzyIngameScoresUIContainer> {};

}  // namespace Tivra3PrimeSlotsDice
