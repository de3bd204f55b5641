#pragma once
// The banner of the running power-up at the called-card conveyor's height, clear of the boards: its icon, its name in
// its colour, and a bar that empties as its time runs out. The called card makes way for it; quick three's cards
// stand at the banner's left, so its name moves to the right.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/power_ups.h"

namespace tivra {
class Image;
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class ActivePowerUpScreen : public tivra::Component {
public:
    // The name, and the right-hand name that quick three shows instead.
    tivra::Ref<tivra::Label> _title, _rightTittle;
    tivra::Ref<tivra::SceneObject> _powerUpIconParent;
    tivra::Ref<tivra::Image> _iconImage;
    // What takes the power-up's colour.
    std::vector<tivra::Ref<tivra::RoundedBox>> _ColorElements;
    tivra::Ref<tivra::RoundedBox> _timerFillImage;
    // The called-card conveyor whose height the banner takes as it opens.
    tivra::Ref<tivra::SceneObject> conveyor;

    static ActivePowerUpScreen* Build(tivra::Ui over);

    // Shows the banner for a power-up that has just started, under its name in the current locale and in its
    // colour (0xAARRGGBB).
    // The running power-up's icon is its ready picture (the type's own when the tuning names none).
    void Open(PowerUpType type, const std::string& title, uint32_t baseColor, const std::string& readySprite = {});
    // The power-up's icon and colour (0xAARRGGBB).
    void SetPowerUpVisuals(PowerUpType type, uint32_t baseColor, const std::string& readySprite = {});
    // The name again, after a change of locale.
    void UpdateLocalized(const std::string& title);
    // Keeps its own across, and takes the conveyor's height: its centre on the conveyor's.
    void MoveToConveyorPosition();
    void SetEffectColors(tivra::Color color);
    // Around a quick blackout the banner's icon makes way, in quick three only.
    void ForceDefaultContainerToggle(bool show);
    PowerUpType Shown() const { return shown; }
    void Close();
    bool IsOpen() const;
    // The share of the power-up's time still to run, 0 to 1.
    void UpdateTimer(float left);

private:
    PowerUpType shown = PowerUpType::_INVAlID;
};

}  // namespace Tivra3PrimeLoteria
