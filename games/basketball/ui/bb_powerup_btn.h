#pragma once
// The powerup slot on the HUD: the next powerup's name in a dim ring while the hype meter fills, a pop as the full
// meter readies it, and, while it runs, a ring of its colour that drains with its time; it shrinks away at its end.

#include <memory>

#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class BBPowerupBtn : public tivra::Component {
public:
    tivra::Ref<tivra::RoundedBox> img_Fill, img_Glow, img_Ripple;
    tivra::Ref<tivra::RectTransform> fillRect;
    tivra::Ref<tivra::Label> txt_whiteName, txt_colorName;
    bool isPickedUp = false, isActive = false;

    static BBPowerupBtn* Build(tivra::Ui hud);
    // Follows a new game's powerup slot.
    void Attach(const std::shared_ptr<BBGameController>& game);
    // The slot's state applied to the button.
    void ApplyState();
    float Fill() const { return fill; }
    // The last of the animations set off: "Reset", "Pickup", "StartAbility", "EndAbility".
    const char* LastTrigger() const { return lastTrigger; }

protected:
    void OnUpdate() override;

private:
    void Fire(const char* trigger);
    std::weak_ptr<BBGameController> game;
    float fill = 0, animClock = -1;
    const char* lastTrigger = "Reset";
};

}  // namespace Tivra3PrimeBasketball
