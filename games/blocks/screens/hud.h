#pragma once
// The heads-up display's logic: score and clock texts, the time-up banner that holds the end screen while it
// plays, the fall of the board when nothing fits, and vibrations in the last seconds.

#include <string>

#include "engine/scene/component.h"
#include "games/blocks/model/events.h"
#include "games/blocks/screens/end_screen.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

class HUDViewComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    std::string scoreText = "0";
    int score = 0;  // the total that scoreText shows
    std::string timeText;
    bool visible = true;

    void OnComponentsInitialized() override;
    static std::string FormatTime(int remainingMS);
    static std::string FormatScoreValue(int value);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& e) { timeText = FormatTime(e.TimeLeft); }
    void OnScore(const UpdateScoreEvent& e);
    void OnIntro(const BaseGameEvent&);
    void OnVisibility(const UpdateGameplayVisibilityEvent& e) { visible = e.ShouldShowGameplay; }
};

class TimesUpComponent : public tivra::Component,
                         public Tivra3PrimeLegacy::IComponentsInitializeHandler,
                         public IHoldEndScreenAnimation {
public:
    // The banner's animation; when it is over the banner hides, so it can never hold the end for ever.
    float bannerSeconds = 2.0f;

    void OnComponentsInitialized() override;
    bool IsPlaying() const override { return _isPlaying; }
    void Display();
    void Hide();
    bool Shown() const { return shown; }

protected:
    void OnDestroy() override;

private:
    bool _isPlaying = true;
    bool shown = false;
    bool listening = false;
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& e);
};

class HapticTimeControllerComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    void OnComponentsInitialized() override;
    void CheckTimeLeft(float remainingSeconds);

protected:
    void OnDestroy() override;

private:
    bool _is30SecLeft = false;
    bool listening = false;
    void OnClock(const Tivra3PrimeLegacy::UpdateClockEvent& e) { CheckTimeLeft(float(e.TimeLeft) / 1000.0f); }
};

}  // namespace Tivra3PrimeTilepath
