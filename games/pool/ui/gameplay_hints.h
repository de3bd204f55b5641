#pragma once
// Two coaching hints over the controls, as speech bubbles. "Pull back to take the shot!" comes once, to a player
// who has not touched the power stick for ten seconds of game time in his first game. "Press to make smaller
// adjustments to your shot." points at "Tap to fine tune", the switch to the view behind the cue, a few seconds
// after a turn starts, once the finger is off the glass and the aim rests on a ball that may be hit, until the
// player has switched the view; after that it comes back only after some turns without a switch. What was seen
// and used is kept in the game's storage.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "games/common/systems/object_pool.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimePool {

class PoolScreens;
class PoolWorld;

// One bubble: it stands over a point of the screen, closes by a tap (when it may), by its timer, when asked or
// when its early-close reason holds, and goes back to its pool a moment after it closed.
class HintBubble : public tivra::Component, public Tivra3PrimeCommon::Poolable, public tivra::PointerDownHandler {
public:
    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::SceneObject> arrow;

    static HintBubble* Build(tivra::SceneObject* parent);
    // `at` is where the arrow points, in canvas points from the lower left; an autoCloseTime of 0 never closes by
    // itself.
    void ShowHint(tivra::Vec2 at, const std::string& caption, float autoCloseTime, tivra::Vec2 localOffset,
                  std::function<void()> onCloseAction, bool closeOnTap, bool pointUp,
                  std::function<bool()> earlyCloseReason);
    void IncreaseCloseTimeTo(float seconds);
    void CloseToolTip();
    bool IsOpen() const { return open; }
    const std::string& Caption() const { return caption; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void ObjectActivated() override;

protected:
    void OnUpdate() override;

private:
    std::string caption;
    std::function<void()> onClose;
    std::function<bool()> earlyClose;
    bool open = false, tapCloses = false;
    float closeTime = 0;
    float returnIn = -1;
    float shown = 0;
    // Seconds open, unscaled: the breathing's phase.
    float openFor = 0;
};

// The hints' bubbles, kept idle under the hint layer.
class UIHintsPanelFactory : public Tivra3PrimeCommon::ObjectPool<HintBubble> {};

class GameplayHints : public tivra::Component {
public:
    static constexpr const char* kPowerHint = "Pull back to take the shot!";
    static constexpr const char* kFineHint = "Press to make smaller adjustments to your shot.";

    tivra::Ref<PoolWorld> world;
    tivra::Ref<PoolScreens> screens;
    tivra::Ref<Tivra3PrimeCommon::ObjectPool<HintBubble>> bubbles;
    // Where the bubbles point: the power stick and the fine-tune caption, in canvas points.
    std::function<tivra::Vec2()> powerBarPoint, fineAdjustPoint;

    float powerBarHintTimer = 10;
    float delayToShowFineAdjHint_afterRelease = 0.5f;
    float lifeOfHint = 6;
    tivra::Vec2 powerBarHintLocalOffset{-150, 0};

    // A turn begins with the cue shown: the hints that were never started start.
    void StartHints();
    void StopAllHints();
    void StartFineAdjustmentsHint();
    void StopFineAdjustmentsHint();
    // What the table and the player tell it.
    void PowerTouched();
    void FineTuningUsed();
    void BallsStartedMoving();
    void BallsStoppedMoving();

    bool PowerHintShown() const;
    bool FineHintShown() const;
    bool SeenPowerHint() const;
    bool SeenFineTuningHint() const;
    bool UsedFineTuining() const;
    int FineTuningHintCount() const;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static int Stored(const char* key);
    static void Store(const char* key, int value);
    float DelayToShowFineAdjHint() const { return FineTuningHintCount() <= 1 ? 3.0f : 5.0f; }
    int NumberOfTurnWithoutUsignFineAdjustment() const;
    bool Touching() const;
    void ShowPowerHint();
    void HidePowerHint();
    tivra::Routine FineAdjustmentHint();

    bool isPowerBarHintTimerActive = false;
    double beforeGameTime = 0;
    float powerBarHintTimerRemain = 0;
    int countTurnWithoutUsignFineAdjustment = 0;
    tivra::RoutineHandle fineTuningHintCoroutine;
    tivra::Ref<HintBubble> powerBarHint, fineAdjHint;
};

}  // namespace Tivra3PrimePool
