#pragma once
// The banner of the running power-up over the boards' top: what to do with it, and a bar that empties as its
// time runs out.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/power_ups.h"

namespace tivra {
class Label;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class ActivePowerUpScreen : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _title;
    tivra::Ref<tivra::RoundedBox> _timerFillImage;

    static ActivePowerUpScreen* Build(tivra::Ui over);

    // Shows the banner for a power-up that has just started, under its name in the current locale.
    void Open(PowerUpType type, const std::string& title);
    // The name again, after a change of locale.
    void SetTitle(const std::string& title);
    void Close();
    bool IsOpen() const;
    // The share of the power-up's time still to run, 0 to 1.
    void UpdateTimer(float left);
};

}  // namespace Tivra3PrimeLoteria
