/*
 * Puts game values on the HUD: the clock, the hands left, the score and the upper section's bar.
 * RoundsUI keeps the previous and the new count apart so that an animation can reveal the change,
 * and queues its bar's movements as runs that OnUpdate plays in order. ScoreUI and BonusScoreBarUI
 * can be paused and resumed, the first holding back its counting display, the second its stars.
 * The upper section's bar has no update of its own here: its caller passes the fill, the sum and
 * the time step to UpdateBar.
 */
#include "games/slotsdice/ui/hud_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/utils.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/score_display.h"
#include "games/slotsdice/ui/anim_resume.h"
#include "games/slotsdice/ui/ui_particles.h"

namespace Tivra3PrimeSlotsDice {

// ---- The clock ----

void TimerUI::OnStart() {
    started = true;
    SetState(initialState);
}

void TimerUI::SetTimer(float secondsRemaining) {
    if (tivra::Label* text = m_timerText.TryGet()) {
        // Rounded up, so 0.2 seconds left still reads as 1 and zero shows only when time is out;
        // negative time counts as 0.
        text->SetText(Tivra3PrimeAppKit::Utils::ColonSeparateTime(int(std::ceil(std::max(0.0f, secondsRemaining)))));
    }
}

void TimerUI::SetState(State next) {
    // Not yet in the scene: the state waits for the clock to start.
    if (!started || !Owner().ActiveInHierarchy()) {
        // Kept for OnStart to apply again; the colours below are set now as well.
        initialState = next;
    }
    state = next;
    if (tivra::Label* text = m_timerText.TryGet()) {
        const tivra::Color c = next == State::Warning ? tivra::Color::Hex(0xff5a5a)
                               : next == State::Alert ? tivra::Color::Hex(0xffb020)
                                                      : tivra::Color::White();
        // The gradient is on in the normal state only; warning and alert show their flat colour.
        text->effects.gradient = next == State::Normal;
        text->color = c;
        text->style.color = c;
    }
}

void TimerUI::SetVisible(bool visible) {
    Owner().SetActive(visible);
}

// ---- Hands ----

void RoundsUI::UpdateMaxRounds(int allowedHands, bool startGame) {
    (void)startGame;
    // The limit is held as one less than the hands allowed: with 13 allowed and none played, the
    // counter shows 12.
    m_maxRounds = allowedHands - 1;
    isGameOver = false;
    if (tivra::Label* text = m_roundsText.TryGet()) {
        text->SetText(tivra::Format("{0}", std::max(m_maxRounds - m_currentRound, 0)));
    }
}

void RoundsUI::UpdateCurrentRound(int playedHands, bool startGame) {
    m_currentRound = playedHands;
    newVal = std::max(m_maxRounds - playedHands, 0);
    // Over only when the remainder falls below zero: with a limit of 12, 12 played leaves 0 and
    // the game goes on, 13 played ends it. The count shown stops at 0 in both cases.
    isGameOver = m_maxRounds - playedHands < 0;
    if (tivra::Label* text = m_roundsText.TryGet()) {
        text->SetText(tivra::Format("{0}", newVal));
    }
    // Otherwise the top bar's animation reveals the new value at its marked moment.
    if (!startGame) {
        DisplayPreviousValue();
    }
    // Moved on only after the old value is drawn; any earlier, DisplayPreviousValue would draw the
    // new one.
    prevVal = newVal;
}

void RoundsUI::DisplayPreviousValue() {
    if (tivra::Label* text = m_roundsText.TryGet()) {
        text->SetText(isGameOver ? "0" : tivra::Format("{0}", prevVal));
    }
}

void RoundsUI::DisplayNewValue() {
    if (tivra::Label* text = m_roundsText.TryGet()) {
        // At the end of the game the reveal empties the text, where DisplayPreviousValue shows 0.
        text->SetText(isGameOver ? "" : tivra::Format("{0}", newVal));
    }
}

void RoundsUI::SetScores(int currentScore, int nextScore, int tiersAdvanced, int scoreThreshold) {
    if (tivra::Label* text = m_scoreText.TryGet()) {
        text->Owner().SetActive(true);
        text->SetText(tivra::Format("+1 in {0}", nextScore - currentScore));
    }
    // The share of the tier already earned: at 150 points with the next hand at 200 and a
    // threshold of 200, 50 are missing and the bar goes to 0.75. The max avoids dividing by a
    // threshold of 0.
    const float final =
        std::clamp(1 - float(nextScore - currentScore) / float(std::max(1, scoreThreshold)), 0.0f, 1.0f);
    // Runs still waiting are dropped, and the first new one starts from where the bar stands, so
    // it does not jump.
    runs.clear();
    runTime = 0;
    if (tiersAdvanced <= 0) {
        runs.push_back({sliderValue, final, false});
        return;
    }
    // Each tier passed fills the bar once, the counter taking its hand at the top; then it settles from empty.
    runs.push_back({sliderValue, 1.0f, true});
    for (int t = 1; t < tiersAdvanced; ++t) {
        runs.push_back({0.0f, 1.0f, true});
    }
    // Two tiers passed with a final share of 0.25 make three runs: from the present value to 1,
    // from 0 to 1, and from 0 to 0.25.
    runs.push_back({0.0f, final, false});
}

void RoundsUI::HideScoreText() {
    if (tivra::Label* text = m_scoreText.TryGet()) {
        text->Owner().SetActive(false);
    }
    if (tivra::RectTransform* slider = m_slider.TryGet()) {
        // The fill's parent is the track, so hiding it takes the fill along.
        if (tivra::SceneObject* track = slider->Owner().Parent()) {
            track->SetActive(false);
        }
    }
}

void RoundsUI::SetVisible(bool visible) {
    Owner().SetActive(visible);
}

void RoundsUI::SetSlider(float value) {
    sliderValue = value;
    if (tivra::RectTransform* slider = m_slider.TryGet()) {
        slider->sizeDelta.x = m_sliderWidth * value;
    }
}

void RoundsUI::OnUpdate() {
    if (runs.empty()) {
        return;
    }
    // A quarter second a run, easing out.
    runTime = std::min(kRunTime, runTime + tivra::Time::DeltaTime());
    // A copy, because the run is erased from the list before its refreshesCounter is read.
    const Run run = runs.front();
    // A quarter of a sine wave: halfway through the time, the fill has already gone about 71% of
    // the way.
    SetSlider(run.from + (run.to - run.from) * std::sin(runTime / kRunTime * 1.5707963f));
    if (runTime >= kRunTime) {
        SetSlider(run.to);
        runTime = 0;
        runs.erase(runs.begin());
        if (run.refreshesCounter) {
            // UpdateMaxRounds takes one off what it is given, so the added one leaves m_maxRounds
            // unchanged; the call redraws the counter from the present limit and clears
            // isGameOver.
            UpdateMaxRounds(m_maxRounds + 1, false);
        }
    }
}

// ---- Score ----

void ScoreUI::UpdateScore(int newScore) {
    // Stored even while paused, so that ResumeScore can count to the latest total. The payout
    // display is not held back by the pause.
    m_finalScore = newScore;
    if (Tivra3PrimeCommon::PayoutDisplay* meter = payoutDisplay.TryGet()) {
        meter->OnScoreDisplayChangedAnimated(newScore);
    }
    if (Tivra3PrimeCommon::ScoreDisplay* display = m_scoreText.TryGet(); display && !m_pauseScore) {
        // Speed is the inverse of the duration: half a second gives 2. Durations under 0.01 count
        // as 0.01, which also rules out dividing by zero.
        display->countSpeed = 1 / std::max(0.01f, m_duration);
        display->evenCount = true;
        display->SetTarget(newScore);
    }
}

void ScoreUI::PauseScore() {
    if (Tivra3PrimeCommon::ScoreDisplay* display = m_scoreText.TryGet(); display && !m_pauseScore) {
        // Keeps a target the display was given by another route if it is higher than the stored
        // total. A second pause in a row skips this.
        m_finalScore = std::max(m_finalScore, display->Target());
    }
    m_pauseScore = true;
}

void ScoreUI::ResumeScore() {
    // Must be cleared before UpdateScore, which would otherwise pass over the display.
    m_pauseScore = false;
    UpdateScore(m_finalScore);
}

// ---- The upper section's bar ----

void BonusScoreBarUI::SetDefaults(int threshold, int reward) {
    if (tivra::Label* t = m_scoreThresholdText.TryGet()) {
        t->SetText(tivra::Format("/ {0}", threshold));
    }
    if (tivra::Label* t = m_bonusScoreText.TryGet()) {
        t->SetText("0");
    }
    if (tivra::Label* t = m_scoreToEarnText.TryGet()) {
        t->SetText("+" + tivra::Format("{0:n0}", reward));
    }
    // Set by hand along with the elements, because UpdateBar calls UpdateElements only when
    // completion changes.
    m_isBarComplete = false;
    UpdateElements(false);
}

void BonusScoreBarUI::UpdateBar(float value, float target, bool rising, bool complete, int sum, float dt) {
    if (tivra::RoundedBox* fill = m_sliderFill.TryGet()) {
        if (auto* rect = fill->Owner().GetComponent<tivra::RectTransform>()) {
            rect->sizeDelta = {m_barWidth * std::clamp(value, 0.0f, 1.0f), 0};
        }
    }
    if (tivra::Label* t = m_bonusScoreText.TryGet()) {
        t->SetText(tivra::Format("{0}", sum));
    }
    // The stars run while the fill moves up.
    if (UIParticles* stars = m_starParticles.TryGet(); stars && !paused) {
        // Play and Stop are called only when this differs from what the stars are doing, so a
        // steady rise does not restart them each frame.
        const bool streaming = rising && !complete && value > 0 && value < target;
        if (streaming && !stars->IsEmitting()) {
            stars->Play();
        } else if (!streaming && stars->IsEmitting()) {
            stars->Stop();
        }
    }
    if (complete != m_isBarComplete) {
        // Acting on the change alone makes the burst play once per completion, however often
        // UpdateBar runs.
        m_isBarComplete = complete;
        if (complete) {
            if (UIParticles* burst = m_completeParticles.TryGet()) {
                burst->Play();
            }
        }
        UpdateElements(complete);
    }
    if (tivra::RoundedBox* glow = m_barGlow.TryGet(); glow && complete) {
        glowTime += dt;
        // Swings between 0.1 and 1 every two seconds, starting from 0.55 because UpdateElements
        // sets glowTime to 0.
        glow->color.a = 0.55f + 0.45f * std::sin(glowTime * 3.14159265f);
    }
}

void BonusScoreBarUI::UpdateElements(bool complete) {
    if (AnimResume* resume = m_animResume.TryGet(); resume && !complete) {
        resume->ResetAnim();
    }
    if (tivra::RoundedBox* glow = m_barGlow.TryGet()) {
        // Completion swaps the looks: the glow comes on while the icon, the reward and both fills
        // go, and an incomplete bar reverses it.
        glow->Owner().SetActive(complete);
        glowTime = 0;
    }
    for (tivra::SceneObject* shown : {m_icon.TryGet(), m_scoreToEarn.TryGet()}) {
        if (shown) {
            shown->SetActive(!complete);
        }
    }
    for (tivra::RoundedBox* fill : {m_sliderFill.TryGet(), m_backgroundFill.TryGet()}) {
        if (fill) {
            fill->SetEnabled(!complete);
        }
    }
}

void BonusScoreBarUI::PauseAnimation() {
    // Keeps UpdateBar from starting the stars again; the fill and the sum still follow their
    // values.
    paused = true;
    if (UIParticles* stars = m_starParticles.TryGet(); stars && stars->IsEmitting()) {
        m_starAnimationTime = stars->Elapsed();
        stars->Stop();
    } else {
        // Tells ResumeAnimation that no stars were running, so it starts none; a stored time of 0
        // still counts as running.
        m_starAnimationTime = -1;
    }
}

void BonusScoreBarUI::ResumeAnimation() {
    paused = false;
    if (UIParticles* stars = m_starParticles.TryGet(); stars && m_starAnimationTime >= 0) {
        stars->Restart(m_starAnimationTime);
    }
    m_starAnimationTime = 0;
}

}  // namespace Tivra3PrimeSlotsDice
