#pragma once
// The screen's frame while a powerup runs: an edge in the powerup's colour that pulses, slowly at first and faster
// as the powerup nears its end, and inside it down each side a funnel of chevrons in a paler tint of that colour,
// streaming up faster as it nears its end; and the glowing edge of a power-ball rack, which breathes while it is on.

#include <functional>
#include <memory>

#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class FullScreenFX : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> PowerupFXHolder, PowerballEdgeCanvas;
    tivra::Ref<tivra::RoundedBox> img_BGSimple;
    // The pulse's period at the powerup's start and at its end, in seconds.
    tivra::Vec2 pulseTimeRange{0.9f, 0.3f};
    // The funnels' scroll: seconds for one length of their picture, at the powerup's start and at its end.
    tivra::Vec2 scrollTimeRange{2.4f, 0.8f};
    tivra::Ref<tivra::SceneObject> funnelHolder;
    tivra::Ref<tivra::Image> funnel1, funnel2;

    // Builds both edges over `hud`, behind its other parts.
    static FullScreenFX* Build(tivra::Ui hud);
    // Listens to a new game's powerups.
    void Attach(const std::shared_ptr<BBGameController>& game);
    void ActivatePowerballEdge(bool turnOn);
    // Shows the frame for the active powerup, or hides it when none runs.
    void UpdatePowerupDisplays();
    bool FrameShown() const;
    float CurrentPulseTime() const { return currentPulseTime; }
    float CurrentScrollTime() const { return currentScrollTime; }
    // The frame's opacity over one pulse, 0 to 1.
    static float PulseCurve(float v);

protected:
    void OnUpdate() override;

private:
    std::weak_ptr<BBGameController> game;
    tivra::Color currentFXColor = tivra::Color::White();
    float rampTime = 1, elapsed = 0, currentPulseTime = 0.9f, currentScrollTime = 2.4f, pulse = 0, edgeClock = 0;
};

}  // namespace Tivra3PrimeBasketball
