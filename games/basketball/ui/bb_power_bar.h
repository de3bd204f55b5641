#pragma once
// The power bar, the player's one control of a shot: the hoop band with its swish centre, the bank band when the
// spot offers one, the needle climbing while the finger is held, the result it names at release, and beside it the
// hype meter that swishes fill, its ticks and the powerup it will give.

#include <memory>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"
#include "games/basketball/ui/bb_gesture_panel.h"

namespace Tivra3PrimeBasketball {

class PowerBarController : public tivra::Component {
public:
    static constexpr float kBarHeight = 420;
    static constexpr float kBarWidth = 46;
    static constexpr float kPowerupNameWidth = 120;

    std::weak_ptr<BBGameController> game;
    tivra::Ref<tivra::SceneObject> Root;
    tivra::Ref<tivra::RectTransform> PrimaryTarget, PrimaryTargetSwish, SecondaryTarget, WaggerRoot;
    tivra::Ref<tivra::RoundedBox> WaggerVisuals;
    tivra::Ref<tivra::Label> releaseText, bonusText, powerupText;
    tivra::Ref<tivra::RectTransform> hypeFill;
    tivra::Ref<tivra::RoundedBox> hypeFillBox;
    // The tube's flash as a fill sets off, fading over a quarter second.
    tivra::Ref<tivra::RoundedBox> hypeFlash;
    static constexpr float kFillFlashSeconds = 0.25f;
    float FlashShown() const { return flashTime / kFillFlashSeconds; }
    std::vector<tivra::Ref<tivra::SceneObject>> ticks;
    tivra::Ref<tivra::SceneObject> fastPickupIndicator;
    // The swipe's guide under the quick pickup's hint, shown with it.
    tivra::Ref<BBUIGesturePanel> gesturePanel;
    tivra::Ref<tivra::SceneObject> blindShotArt;
    // Shown under the infinite rack beside the quickened needle.
    tivra::Ref<tivra::SceneObject> SpeedArrow;
    // The powerups' backdrops behind the bar, each while its powerup runs: the infinite rack's, the wide
    // backboard's glow.
    tivra::Ref<tivra::SceneObject> InfiniteRackBackground, WideBackboardBonusGlow;
    // Shown while no shot can be started; a rising needle hides them.
    std::vector<tivra::Ref<tivra::SceneObject>> inactiveIndicators;

    // Builds the bar on the canvas's right edge.
    static PowerBarController* Build(tivra::Ui canvas);
    // The hype meter fills (animated over a short time) or empties at once.
    void SmoothFillHypebar(float fill, bool wasPowerball);
    // The release's result flashes at the needle.
    void ShowRelease(BBShotParams::EShotMadeType made);
    float HypeFillShown() const { return fillingAmt; }
    // The ticks the hype meter shows: as many as the swishes that fill it.
    void SetTickIncrements(int sc);
    int TicksShown() const;
    // The release's result, off the bar's middle: at the needle's height where it was let go.
    float ReleaseHeight() const;
    // The bands' opacity this frame.
    float BandOpacity() const { return bandOpacity; }

protected:
    void OnUpdate() override;

private:
    void UpdateFromStartPoint(const BBGameController& g, const BBStartPoint& spot, tivra::SceneObject& root);
    void UpdateVisuals(const BBGameController& g, const BBStartPoint* spot, bool aiming, float ratio, float dt);
    void UpdateTicks(const BBGameController& g, const BBStartPoint* spot);
    void LayBand(tivra::RectTransform& band, float centre, float width, float height);
    float fillingAmt = 0, fillShown = 0, fillFrom = 0, fillTime = 0, fillDuration = 0;
    bool fillPowerball = false;
    float releaseTime = 0, releaseRatio = 0.5f;
    float flashTime = 0;
    float pulseTime = 0, bandOpacity = 1;
};

}  // namespace Tivra3PrimeBasketball
