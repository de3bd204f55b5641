#pragma once
// The start menu's logo, one for each brand skin: the ball's badge over the game's name. The first showing drops it
// in with a bounce; coming back to the menu (from the rules or the settings) fades it in.

#include "engine/ui/ui.h"

namespace Tivra3PrimeBasketball {

class BBStartLogo : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _zwLogoAnimCon, _pnLogoAnimCon;

    static BBStartLogo* Build(tivra::Ui parent);
    // Chooses the skin's logo the first time it is asked, and shows only that one.
    void SetLogo(bool pn);
    tivra::SceneObject* LogoAnimCon();
    void ShowTitle();
    void FadeIn();
    float Alpha() const { return alpha; }

protected:
    void OnUpdate() override;

private:
    tivra::Ref<tivra::SceneObject> _activeLogo;
    bool pnSkin = false;
    float clock = -1, length = 0.45f, alpha = 1;
    bool dropping = false;
};

}  // namespace Tivra3PrimeBasketball
