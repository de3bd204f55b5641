#pragma once
// The warning over the whole screen while the swing is pulled too far: a red glow at the screen's edges that pulses,
// shown exactly while the player holds the pull past the full pull's mark (heard from the round's state and its
// swing's state). While it shows, the interface's canvas matches the screen's height on screens 9:16 or wider and its
// width on narrower ones, so that the glow meets the edges; the canvas takes its own match back once the glow hides.
// (The pull pad keeps the area its pull started with, so the switch never moves what a pull is measured against.)
// The same overlay carries a pulsing background and a scrolling funnel that `SetupEffect` starts, quickening over
// its speed-up time; the round never starts it.

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class PullPad;

class FullScreenFX : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<PullPad> pad;
    // The glow shown whenever the overlay is.
    tivra::Ref<tivra::CanvasGroup> group;
    // The effect `SetupEffect` switches on: two backgrounds that pulse and a holder of two funnels whose texture
    // scrolls, scaled to the screen.
    tivra::Ref<tivra::SceneObject> powerupFXHolder;
    tivra::Ref<tivra::Graphic> img_BGSimple, img_BGSliced;
    tivra::Ref<tivra::SceneObject> funnelHolder;
    tivra::Ref<tivra::Image> funnel1, funnel2;
    tivra::AnimationCurve pulseCurve, rampCurve;
    tivra::Vec2 pulseTimeRange{0.6f, 0.3f};   // slowest and fastest pulse, seconds
    tivra::Vec2 scrollTimeRange{1.2f, 0.4f};  // slowest and fastest scroll, seconds
    float currentPulseTime = 0, currentScrollTime = 0;
    tivra::Color currentFXColor = tivra::Color::White();
    float timeOfScrollStart = 0;
    tivra::TweenHandle pulseSpeedTweenTracker, scrollSpeedTweenTracker, pulseTweenTracker, scrollTweenTracker;
    // The last states heard from the round.
    EState gcState = EState::Init;
    EExecuteState execState = EExecuteState::Idle;

    // Shown exactly while the swing is engaged and pulled too far.
    static bool Visible(EState state, bool overpulled);
    // How the overlay scales to the screen: wider than 9:16 it matches the height, narrower the width.
    static tivra::Vec3 GetUIObjectScale(float aspect, float rectHeight, float referenceHeight);
    // The canvas's match between width (0) and height (1) while the overlay shows, for a screen's aspect.
    static float CanvasMatch(float aspect) { return aspect >= 0.5625f ? 1.0f : 0.0f; }
    // The glow's opacity over one pulse (0..1 of it): up and down again.
    static float PulseAlpha(float phase);
    static tivra::Color ColorAlpha(tivra::Color inColor, float alpha) {
        return {inColor.r, inColor.g, inColor.b, alpha};
    }

    static FullScreenFX* Build(tivra::Ui canvas, GWorld& world);
    bool Shown() const;

    void GameDelegatesOnGameControllerStateChanged(EState state);
    void GameDelegatesOnGameControllerExecuteStateChanged(EExecuteState state);
    void UpdateVisibility();
    // The screen's scale for the overlay, matching the canvas to the screen as it goes (kept until the overlay hides).
    tivra::Vec3 GetUIObjectScale();
    // Switches the effect on in `fxColor`, its pulse and scroll as far quickened as `timePassedAtStart` of
    // `speedUpTime` takes them, quickening on to the fastest over the rest.
    void SetupEffect(tivra::Color fxColor, float speedUpTime, float timePassedAtStart);
    // The funnels' texture offset, as the scroll last set it.
    tivra::Vec2 FunnelOffset() const { return funnelOffset; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override { RestoreCanvas(); }

private:
    void StartPulse();
    void StartScroll();
    void RestoreCanvas();

    float overFor = 0, phase = 0;
    tivra::Vec2 funnelOffset{0};
    tivra::Ref<tivra::Canvas> matched;
    float ownMatch = 0.5f;
};

}  // namespace Tivra3PrimeGolf
