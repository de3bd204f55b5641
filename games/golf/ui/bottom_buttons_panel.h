#pragma once
// The buttons under a shot: SWING while the player aims, AIM while the golfer stands at address (back to aiming),
// both gone on the green; the panel comes up with a shot's intro and goes as the ball is struck.

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

class BottomButtonsPanel : public tivra::Component {
public:
    enum class EState : int { Init = 0, PreShot = 1, Aim = 2, Swing = 3 };

    // What a state of the round does to the panel: its own state (none: kept), whether the aim and swing buttons
    // show (none: kept) and whether the panel is up.
    struct Change {
        std::optional<EState> state;
        std::optional<bool> buttons;
        bool show = false;
    };
    // A state outside the enumeration throws std::out_of_range naming "state".
    static Change For(Tivra3PrimeGolf::EState state);

    // The PN skin's info-button art for full shots and for putts: the putt's shows while the aim and swing buttons
    // are hidden (on the green), the full shot's otherwise. Another skin leaves both as they stand.
    std::vector<tivra::Ref<tivra::SceneObject>> PN_Info_Button_Art_Default, PN_Info_Button_Art_Putt;
    bool pnSkin = false;

    // SWING itself, what goes with it while the hints hold it back, and where the hint that points at it stands.
    tivra::Ref<tivra::Button> SwingButton;
    std::vector<tivra::Ref<tivra::SceneObject>> SwingButtonElementsToHide;
    tivra::Ref<tivra::SceneObject> SwingButtonToolTipPoint;

    void Attach(GameController& controller);
    void OnGameControllerStateChanged(Tivra3PrimeGolf::EState state);
    // While the hints hold SWING back it takes no press and its extras are hidden.
    void OnSwingButtonDisabledByTutorial(bool isDisabled);
    bool SwingDisabledByTutorial() const { return swingDisabled; }

    EState State() const { return state; }
    bool Up() const { return show; }
    bool ButtonsShown() const { return buttons; }
    // SWING while aiming, AIM at address; neither while the panel is down or its buttons are hidden.
    bool SwingShown() const { return show && buttons && state == EState::Aim; }
    bool AimShown() const { return show && buttons && state == EState::Swing; }

private:
    void ShowInfoArt();
    EState state = EState::Init;
    bool buttons = true, show = false, swingDisabled = false;
};

}  // namespace Tivra3PrimeGolf
