/*
 * Runs two independent timed animations, one for the clock and one for the hands counter. A Play
 * call starts one by setting its state name, zeroing its age and clearing its marked flag;
 * OnUpdate then ages it, draws it from age over length, fires its marked moment once and returns
 * the visuals to rest. An empty state name means idle, so that layer is skipped. Score and counter
 * changes go through ScoreUI and RoundsUI.
 */
#include "games/slotsdice/ui/top_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/slotsdice/ui/hud_ui.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// Up and back down once over 0..1.
float Bump(float t) {
    // Clamping keeps a long frame that overshoots the end at rest: t = 1.3 reads as 1, where the
    // sine is about zero.
    t = std::clamp(t, 0.0f, 1.0f);
    return std::sin(t * 3.14159265f);
}
}  // namespace

void TopBarUI::ResumeScoreCounter() {
    if (ScoreUI* score = m_scoreUI.TryGet()) {
        score->ResumeScore();
    }
}

void TopBarUI::AnimEvent_NewValue() {
    if (RoundsUI* rounds = m_roundsUI.TryGet()) {
        rounds->DisplayNewValue();
    }
}

void TopBarUI::PlayTimeBonusAnimation() {
    if (ScoreUI* score = m_scoreUI.TryGet()) {
        score->PauseScore();
    }
    timeState = "PerformAction";
    timeAge = 0;
    timeMarked = false;
    if (tivra::SceneObject* flash = m_timeBonusTrigger.TryGet()) {
        flash->SetActive(true);
    }
}

void TopBarUI::PlayBonusLifePositive() {
    // Must come before the state is overwritten: if the last animation has not reached its mark,
    // its new value is shown here rather than lost.
    EndHands();
    if (RoundsUI* rounds = m_roundsUI.TryGet()) {
        rounds->DisplayPreviousValue();
    }
    handsState = "BonusLife_Positive";
    handsAge = 0;
    handsMarked = false;
}

void TopBarUI::PlayBonusLifeNegative() {
    EndHands();
    if (RoundsUI* rounds = m_roundsUI.TryGet()) {
        rounds->DisplayPreviousValue();
    }
    handsState = "BonusLife_Negative";
    handsAge = 0;
    handsMarked = false;
}

void TopBarUI::EndHands() {
    // Shows a value still pending when the animation is cut short. On a normal end the flag is
    // already set, so nothing shows twice.
    if (!handsState.empty() && !handsMarked) {
        AnimEvent_NewValue();
    }
    if (tivra::Label* label = hands.TryGet()) {
        label->Owner().SetLocalScale(1.0f);
        label->color = label->style.color;
    }
    handsState.clear();
}

void TopBarUI::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (!timeState.empty()) {
        timeAge += dt;
        const float t = timeAge / kTimeBonusLength;
        if (tivra::SceneObject* clock = timer.TryGet()) {
            // The pulse fits in the first half: scale peaks at 1.18 when t = 0.25 (0.225 s) and is
            // back to 1 from t = 0.5.
            clock->SetLocalScale(1 + 0.18f * Bump(t * 2) * (t < 0.5f ? 1.0f : 0.0f));
        }
        if (tivra::SceneObject* flash = m_timeBonusTrigger.TryGet()) {
            if (auto* group = flash->GetComponent<tivra::CanvasGroup>()) {
                group->alpha = Bump(t);
            }
        }
        // Tested before the end check, so a single frame longer than the whole animation still
        // resumes the score.
        if (!timeMarked && timeAge >= kTimeBonusMark) {
            timeMarked = true;
            ResumeScoreCounter();
        }
        if (timeAge >= kTimeBonusLength) {
            timeState.clear();
            if (tivra::SceneObject* clock = timer.TryGet()) {
                clock->SetLocalScale(1.0f);
            }
            if (tivra::SceneObject* flash = m_timeBonusTrigger.TryGet()) {
                flash->SetActive(false);
            }
        }
    }
    if (!handsState.empty()) {
        handsAge += dt;
        const float t = handsAge / kHandsLength;
        const bool positive = handsState == "BonusLife_Positive";
        if (tivra::Label* label = hands.TryGet()) {
            if (positive) {
                label->Owner().SetLocalScale(1 + 0.25f * Bump(t));
                label->color = tivra::Lerp(label->style.color, tivra::Color::Hex(0x7ee081), Bump(t));
            } else {
                label->Owner().SetLocalScale(1 - 0.08f * Bump(t));
                // At mid-animation the tint goes 60% of the way to pink while the scale dips to
                // 0.92.
                label->color = tivra::Lerp(label->style.color, tivra::Color::Hex(0xffb3b3), 0.6f * Bump(t));
            }
        }
        if (!handsMarked && handsAge >= kHandsMark) {
            handsMarked = true;
            AnimEvent_NewValue();
        }
        if (handsAge >= kHandsLength) {
            EndHands();
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
