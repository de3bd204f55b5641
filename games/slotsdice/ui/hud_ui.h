#pragma once
// The heads-up displays over the machine: the clock and its looks, the hands still to come with the bar toward
// the next extra hand, the running score's count-up, and the upper section's bar toward its bonus. They keep no
// game state of their own: the playing state tells them what to show.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class RectTransform;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class ScoreDisplay;
class PayoutDisplay;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeSlotsDice {

class AnimResume;
class UIParticles;

// The game clock: its text and its look by state (plain, amber, red).
class TimerUI : public tivra::Component {
public:
    enum class State { Normal = 0, Alert = 1, Warning = 2 };
    tivra::Ref<tivra::Label> m_timerText;
    State initialState = State::Normal;

    // The ceiling of the seconds as minutes and two-digit seconds (4:05, 0:09).
    void SetTimer(float secondsRemaining);
    void SetState(State state);
    void SetVisible(bool visible);
    State CurrentState() const { return state; }

protected:
    void OnStart() override;

private:
    State state = State::Normal;
    bool started = false;
};

// The hands still to come after the one in play, and the points still needed for the next extra hand with the
// bar toward it.
class RoundsUI : public tivra::Component {
public:
    tivra::Ref<tivra::Label> m_roundsText, m_scoreText;
    // The bar's fill, stretched over `m_sliderWidth` at 1.
    tivra::Ref<tivra::RectTransform> m_slider;
    float m_sliderWidth = 236;
    int m_currentRound = 0;
    int m_maxRounds = 0;
    int prevVal = 0, newVal = 0;
    bool isGameOver = false;

    void UpdateMaxRounds(int allowedHands, bool startGame);
    void UpdateCurrentRound(int playedHands, bool startGame);
    void SetScores(int currentScore, int nextScore, int tiersAdvanced, int scoreThreshold);
    void HideScoreText();
    void SetVisible(bool visible);
    void DisplayPreviousValue();
    void DisplayNewValue();
    // The bar as shown, 0 to 1.
    float SliderValue() const { return sliderValue; }

    // A run of the bar.
    static constexpr float kRunTime = 0.25f;

protected:
    void OnUpdate() override;

private:
    void SetSlider(float value);
    struct Run {
        float from = 0, to = 0;
        bool refreshesCounter = false;
    };
    std::vector<Run> runs;
    float runTime = 0;
    float sliderValue = 0;
};

// The running score, counting up to each new score over `m_duration`; a time bonus holds the count.
class ScoreUI : public tivra::Component {
public:
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> m_scoreText;
    float m_duration = 1;
    bool m_pauseScore = false;
    int m_finalScore = 0;
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payoutDisplay;

    void UpdateScore(int newScore);
    void SetPayoutDisplay(const tivra::Ref<Tivra3PrimeCommon::PayoutDisplay>& display) { payoutDisplay = display; }
    void PauseScore();
    void ResumeScore();
};

// The upper section's bar toward its bonus: its sum, threshold and reward, the fill, and the glow and burst once
// complete. The bar's value itself moves with the rules.
class BonusScoreBarUI : public tivra::Component {
public:
    tivra::Ref<tivra::RoundedBox> m_sliderFill, m_backgroundFill, m_barGlow;
    tivra::Ref<UIParticles> m_starParticles, m_completeParticles;
    tivra::Ref<tivra::Label> m_bonusScoreText, m_scoreThresholdText, m_scoreToEarnText;
    tivra::Ref<tivra::SceneObject> m_icon, m_scoreToEarn;
    // The reward's looping turn, which starts over whenever the reward shows again after an earned bonus.
    tivra::Ref<AnimResume> m_animResume;
    float m_barWidth = 500;
    bool m_isBarComplete = false;
    float m_starAnimationTime = 0;

    // The threshold, an empty sum and the reward, the bar empty.
    void SetDefaults(int threshold, int reward);
    // A frame of what the rules' bar stands at: the fill, its stars while it rises, the completed look.
    void UpdateBar(float value, float target, bool rising, bool complete, int sum, float dt);
    void UpdateElements(bool complete);
    void PauseAnimation();
    void ResumeAnimation();

private:
    float glowTime = 0;
    bool paused = false;
};

}  // namespace Tivra3PrimeSlotsDice
