#pragma once
// The banner that greets each new rack after the first: "Rack  2 / 6" across the court, or "Powerball" on the
// power-ball panel for a power-ball rack. It slides in, holds a second and slides out, sooner when the player starts
// aiming. The HUD holds one panel of each kind; both note every rack, so a rack number is never greeted twice.

#include <memory>
#include <string>

#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class BBInterrackPanel : public tivra::Component {
public:
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kSlideSeconds = 0.25f;

    std::weak_ptr<BBGameController> game;
    tivra::Ref<tivra::Label> Text;
    tivra::Ref<tivra::SceneObject> banner;
    bool isPowerballInterrackPanel = false;

    static BBInterrackPanel* Build(tivra::Ui hud, bool powerball);

    // A new rack began: greets it when it is past the last one greeted and of this panel's kind.
    void OnRackIndexChanged(int rackIndex);
    void HideBanner();
    bool IsShown() const { return isShown; }
    int LastShownRackIndex() const { return lastShownRackIndex; }

protected:
    void OnUpdate() override;

private:
    void Place();
    bool isShown = false;
    int lastShownRackIndex = 0;
    int seenRackIndex = 0;
    // Seconds since the banner's show (or hide) began; the hold's end comes a second after the show.
    float showTime = -1;
    float hideTime = -1;
};

}  // namespace Tivra3PrimeBasketball
