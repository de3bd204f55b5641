#pragma once
// One power-up slot's button down the HUD's side: hidden while its slot is empty, it pops in once the collected
// power-up's fly-off lands, wears the power-up's colour and name, takes a click while the power-up waits, pulses as
// it starts, runs its fill down while it is active, and shrinks away as it ends.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/world/powerup_mgr.h"

namespace tivra {
class Button;
class Label;
class RectTransform;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class PowerupBtn : public tivra::Component {
public:
    // The animation a trigger starts on the button's face.
    enum class ETrigger { None, Reset, Pickup, StartAbility, EndAbility };

    int Slot = 0;
    tivra::Ref<PowerupMgr> powerups;
    tivra::Ref<tivra::Button> ButtonComp;
    tivra::Ref<tivra::SceneObject> face;        // what scales and shows; the button's object
    tivra::Ref<tivra::RectTransform> img_Fill;  // the bar of the time left, scaled across
    tivra::Ref<tivra::RoundedBox> fillBox;
    tivra::Ref<tivra::Label> txt_whiteName;
    // For development: a key (by SDL's name) that clicks the button while it takes clicks. None by default.
    std::string DbgKey;

    // Shows the slot's present state; the triggers fire once per binding and once per activation.
    void ShowState();
    ETrigger LastTrigger() const { return lastTrigger; }
    float Fill() const { return fill; }
    bool IsPickedUp() const { return isPickedUp; }
    bool IsActive() const { return isActive; }

protected:
    void OnUpdate() override;

private:
    void Fire(ETrigger trigger);
    void SetFill(float value);

    bool isPickedUp = false, isActive = false;
    ETrigger lastTrigger = ETrigger::None;
    float triggerAge = 0;
    float fill = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
