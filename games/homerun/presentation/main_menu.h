#pragma once
// The main menu: the stadium's intro shot behind the title with Start, How to play and Settings. A player who has
// not seen this mode's rules gets them first; the start record is asked for, and once it has come the game
// begins. A join record that skips the start screen goes straight on.

#include "games/common/appkit/state_machine.h"
#include "games/homerun/presentation/field_view.h"
#include "games/homerun/presentation/screens.h"

namespace Tivra3PrimeBaseball {

class MainMenuController : public Tivra3PrimeAppKit::BaseController {
public:
    tivra::Ref<DerbyScreens> screens;
    tivra::Ref<FieldView> field;

    void StartPressed();
    void HowToPlayPressed();
    void SettingsPressed();
    void RequestStartGame();
    void EnableMainMenuUI(bool shown);
    // The game's logo on the layer over every screen: it makes way for the rules pages.
    void EnableLogo(bool shown);
    void OnHowToPlayClosed();
    void OnHowToPlayStartPressed();

    void EnterState(Tivra3PrimeAppKit::State* previousState) override;
    void ExitState() override;
    void UpdateState() override;

protected:
    void OnCreate() override;

private:
    DerbyRoot* Root();
    bool TutorialDue();
    // No hero is showing, or it has flown off.
    bool HeroDone();
    bool started = false;
    bool requested = false;
    bool setUp = false;
};

}  // namespace Tivra3PrimeBaseball
