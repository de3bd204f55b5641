#pragma once
// The heads-up bar's own animations: a time bonus pulses the clock with a "+TIME" flash and holds the score's
// count-up until its marked moment; a locked hand moves the hands counter, popping it green when the hand earned
// another and ticking it down otherwise, the new value showing at the animation's marked moment.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class RoundsUI;
class ScoreUI;

class TopBarUI : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> timer;
    tivra::Ref<tivra::Label> hands;
    tivra::Ref<tivra::SceneObject> m_timeBonusTrigger;
    tivra::Ref<RoundsUI> m_roundsUI;
    tivra::Ref<ScoreUI> m_scoreUI;

    // The clock's pulse and "+TIME" flash, the score's count held until the marked moment.
    void PlayTimeBonusAnimation();
    // The counter shows its previous value, pops or ticks, and shows the new one at the marked moment.
    void PlayBonusLifePositive();
    void PlayBonusLifeNegative();
    // The marked moments: the score counts on; the counter shows its new value.
    void ResumeScoreCounter();
    void AnimEvent_NewValue();
    // The state playing on the time layer (0) or the hands layer (2); empty when idle.
    const std::string& Current(int layer) const { return layer == 0 ? timeState : handsState; }

    static constexpr float kTimeBonusLength = 0.9f, kTimeBonusMark = 0.55f;
    static constexpr float kHandsLength = 0.5f, kHandsMark = 0.22f;

protected:
    void OnUpdate() override;

private:
    void EndHands();

    std::string timeState, handsState;
    float timeAge = 0, handsAge = 0;
    bool timeMarked = false, handsMarked = false;
    float handsBaseY = 0;
};

}  // namespace Tivra3PrimeSlotsDice
