#pragma once
// The banner of the running power-up at the called-card conveyor's height, clear of the boards: its icon, its name in
// its colour, and a bar that empties as its time runs out. The called card makes way for it. Quick three deals its
// cards on the shelf at the conveyor's left, so its banner narrows to the conveyor's right, over the covered card and
// the held wheel, with its name at its right end: the cards stay in sight.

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
    // The called-card conveyor whose height the banner takes as it opens, and quick three's row on it, which the
    // banner keeps clear of.
    tivra::Ref<tivra::SceneObject> conveyor, instantCards;
    tivra::Ref<tivra::SceneObject> track;
    // The banner's width for every power-up but quick three, and the gap it leaves beside quick three's row and
    // before the conveyor's right edge.
    static constexpr float kWidth = 420;
    static constexpr float kQuickThreeGap = 12;

    static ActivePowerUpScreen* Build(tivra::Ui over);

    // Shows the banner for a power-up that has just started, under its name in the current locale and in its
    // colour (0xAARRGGBB).
    // The running power-up's icon is its ready picture (the type's own when the tuning names none).
    void Open(PowerUpType type, const std::string& title, uint32_t baseColor, const std::string& readySprite = {});
    // The power-up's icon and colour (0xAARRGGBB).
    void SetPowerUpVisuals(PowerUpType type, uint32_t baseColor, const std::string& readySprite = {});
    // The name again, after a change of locale.
    void UpdateLocalized(const std::string& title);
    // Takes the conveyor's height, its centre on the conveyor's; across it keeps its own place, or for quick three
    // stands between the row and the conveyor's right edge.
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
    // The banner this wide, its name and its bar inside it; the other power-ups' look at kWidth.
    void Fit(float width);

    PowerUpType shown = PowerUpType::_INVAlID;
    float baseX = 0;
};

}  // namespace Tivra3PrimeLoteria
