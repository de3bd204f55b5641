#pragma once
// The cover between the menu and the level: the swell's waves slide past while the level is laid out, and then
// the dive's deep blue fades away off the reef.

#include "games/hiddenobject/ui/texture_scroll.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace Tivra3PrimeHiddenObject {

// The loading screen's scrolling waves.
class UILoadingOverlay : public UITextureScrollAnimation {};

class UILoadingFadeOut : public UIView {
public:
    static constexpr const char* HIDE = "Hide";
    float seconds = 0.6f;

    // Starts the fade; the view hides itself as it ends.
    void Hide();
    void Anim_Hidden();
    bool Fading() const { return fading; }

private:
    bool fading = false;
};

}  // namespace Tivra3PrimeHiddenObject
