#pragma once
// The streak's combo banner: it comes in at a count of 1, bumps line by line up to the streak's length with the
// points of each line added on, a rising note and a firework at each bump, lights a star for each tier the streak
// reaches, then sends its points to the score and leaves. Its sequence runs on scaled time (the caller ticks it), so
// the accelerate button speeds it up; a short streak plays at double speed.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/banner_animation.h"

namespace tivra {
class AudioSource;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class ComboBanner : public tivra::Component, public IBannerAnimationListener {
public:
    // The count as the banner shows it: a small raised "x" before the number.
    static constexpr const char* COMBO_LABEL_FORMAT = "<size=-20><voffset=10>x</voffset></size>{0}";

    tivra::Ref<tivra::SceneObject> _animRoot;
    tivra::Ref<tivra::Label> _labelText, _labelComboCount, _labelScore;
    // A streak shows one star for each key it reaches.
    std::vector<int> _tierKey{3, 5, 8};
    std::vector<tivra::Ref<tivra::SceneObject>> _tierObj;

    // The waits of the sequence, in seconds at normal speed.
    float _delayAfterShowBanner = 0.5f;
    float _delayAfterBump = 0.25f;
    float _delayBeforeFlyoff = 0.25f;
    float _exitDelay = 0.5f;

    // What the banner asks of the rest of the game.
    std::function<int(int)> scoreForStreakCount;  // the points of a streak's n-th line
    std::function<void(const char*)> playSound;
    std::function<void(int)> fireworks;  // bursts
    // Starts the fireworks' crackle, which plays on until stopped; empty when there is no sound for it.
    std::function<tivra::Ref<tivra::AudioSource>()> playFireworksLoop;
    // The crackles started by this banner's fireworks, stopped as it hides; never more than the most below.
    std::vector<tivra::Ref<tivra::AudioSource>> _loopingFireworksAudioSource;
    int _maxFireworkAudioSource = 4;
    // Points, from a point of the canvas; without the fly-off's wait before it moves when the flag is set.
    std::function<void(int, tivra::Vec2, bool)> flyout;
    std::function<void(int)> voiceLine;  // the streak's length, at the fly-off
    std::function<tivra::Vec2(const tivra::SceneObject&)> canvasPointOf;

    static ComboBanner* Build(tivra::Ui over);

    // The whole presentation of a streak of `comboCount` lines worth `score`; `onEnd` once it has left. A second
    // call while one runs is ignored.
    bool Play(int score, int comboCount, std::function<void()> onEnd);
    // One step of the running presentation.
    void Tick(float dt);
    bool Running() const { return running || !steps.empty(); }
    // A skip, a touch or a power-up cuts a running presentation short: the next bump shows the whole streak, and the
    // waits before the fly-off and the exit go. Once the banner has begun to leave it changes nothing.
    void Abort();
    bool IsSkipping() const { return isSkipping; }
    // Its exit has begun.
    bool IsExiting() const { return exiting; }

    void Show(int comboCount);
    void Bump(int score, int combo, int comboIndex, bool scale);
    // The points leave the banner for the score; a late one (at the exit) starts moving at once.
    void TriggerFlyout(int score, bool skipStartDelay);
    // Animated, the banner shrinks away; otherwise it is hidden at once. Either way its crackles stop.
    void Hide(bool animate);

    // Its exit's end, through the relay on its animated part: it is no longer running.
    void OnExitComplete_AE() override { running = false; }
    tivra::Ref<AE_ComboScorePanel> animationEvents;

    int CurrentScore() const { return currentScore; }
    int CurrentCombo() const { return currentCombo; }
    // The bump's note: none for 0, then one key for each of the first ten and the twelfth for any other.
    static std::string BumpSoundKey(int comboIndex);

private:
    enum class StepKind { Show, Bump, Flyoff, Exit, End };
    struct Step {
        float wait = 0;
        std::function<void()> action;
        StepKind kind = StepKind::Show;
    };
    void ShowLabels();
    // A line's firework beyond the short streak's own: a burst and, while fewer than the most play, a crackle.
    void RandomFirework();

    std::vector<Step> steps;
    size_t nextStep = 0;
    float stepWait = 0;
    bool running = false;
    bool flownOff = false;
    bool isSkipping = false;
    bool exiting = false;
    int playCombo = 0;
    int totalScore = 0;
    int currentScore = 0;
    int currentCombo = 0;
    std::function<void()> onEnd;
};

}  // namespace Tivra3PrimeLoteria
