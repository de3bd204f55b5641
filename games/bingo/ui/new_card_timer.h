#pragma once
// The round timer wheel beside the called card: a ring that empties with the card's display time and, while a
// streak waits on its last card, an outer ring for the combo's window. It keeps no time of its own: it follows the
// card's remaining display time as the rules publish it. The caller's table starts and stops it with each card and
// pauses it through delays and power-ups; a grey look covers it while the game clock is held and a frosted blue one
// while a time freeze runs.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

enum class ETimerState { Off = 0, On = 1, Paused = 2, PausedFilled = 3 };

// What the wheel reads of the run each frame.
struct NewCardTimerFeed {
    bool gameTimerPaused = false;
    int activeStreakCount = 0;
    int remainingCardsToLoseStreak = 0;
};

// A handful of frost flakes drifting round the wheel while a freeze runs. With emission off no new flake starts and
// the live ones finish their drift, so the frost fades out rather than vanishing.
class FrostFlakes : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Image>> flakes;
    bool emission = false;
    float radius = 34;

    void Play();
    void Step(float dt);
    bool AnyAlive() const;

private:
    std::vector<float> ages;
};

// A burst of light from the wheel: a ring that swells and fades.
class WheelBurst : public tivra::Component {
public:
    tivra::Ref<tivra::Image> ring;
    void Play();
};

class NewCardTimer : public tivra::Component {
public:
    static constexpr const char* Anim_isFlashing = "isFlashing";
    static constexpr const char* Anim_isCombo = "isCombo";
    static constexpr const char* Anim_isComboGrace = "isComboGrace";
    static constexpr const char* Anim_Flip = "Flip";
    static constexpr const char* Anim_Hide = "Hide";

    tivra::Ref<tivra::CanvasGroup> _canvas;
    tivra::Ref<FrostFlakes> _freezeParticles;
    tivra::Ref<WheelBurst> _usedComboFX, _lostComboFX;
    tivra::Ref<tivra::Image> img_CardTimeFill, img_ComboTimeFill, img_ComboGraceGlow, img_PausedGray, img_FrozenBlue;
    // The wheel's face, which flips on each new card and shrinks away at the end.
    tivra::Ref<tivra::SceneObject> face;
    // The last seconds of the card's time flash.
    float FlashTime = 1;
    bool isFlashing = false;
    bool isFrozen = false;
    // While false the wheel never starts, pauses, resumes or stops (the caller's table sets it at start-up).
    bool Enabled = false;
    std::function<NewCardTimerFeed()> feed;

    // The wheel's look: what the animator parameters of the same names hold.
    struct Look {
        bool isFlashing = false;
        bool isCombo = false;
        bool isComboGrace = false;
    };

    static NewCardTimer* Build(tivra::Ui parent);

    void SetTimer(float seconds, float startDelay);
    void StartTimer();
    void StopTimer();
    void Pause(bool preserveFullFill);
    void Resume();
    void SetFreeze(bool frozen);
    // The wheel shows exactly when `hide` is false; nothing is deactivated.
    void Hide(bool hide);
    // The wheel shrinks away (the heads-up display leaving at the end).
    void HideTimer();
    // The card's remaining display time, as the rules publish it.
    void OnCardDisplayTimerUpdated(float time);
    // A combo has just been scored.
    void OnStreakActive();
    void OnComboLost();

    ETimerState State() const { return _state; }
    float CurrentTime() const { return _currentTime; }
    float Duration() const { return _duration; }
    const Look& AnimLook() const { return look; }
    // One frame: the grey look, then the drawing by state.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void UpdateTimerImage(float v);
    void ApplyLook();

    float _currentTime = 0;
    float _duration = 5;
    float _startDelay = 0;
    ETimerState _state = ETimerState::Off;
    Look look;
    float clock = 0;
};

}  // namespace Tivra3PrimeLoteria
