#pragma once
// The first-time popup that stops play to explain a power-up, or the wild cards: one page for each kind, the
// page of the shown kind standing alone. GOT IT, or a tap anywhere on the screen, closes it and play goes on; a skip or
// a board's button does too.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/bingo/rules/bingo_rules.h"
#include "games/common/ui/screen_stack.h"

namespace tivra {
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

struct TutorialPopupPage {
    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::Label> title;
    tivra::Ref<tivra::Label> Description;
    tivra::Ref<tivra::Image> img_PowerupIcon;
    tivra::Ref<tivra::Button> CloseButton;
    // The whole screen round the panel and under it: a tap anywhere closes the popup.
    tivra::Ref<tivra::Button> CloseButton_FullScreen;
};

struct PowerUpTutorialPage {
    ETutorialPopupType Type = ETutorialPopupType::None;
    TutorialPopupPage Page;
};

class TutorialPopup : public Tivra3PrimeCommon::UIScreen {
public:
    std::vector<PowerUpTutorialPage> _pages;
    // Close taps this soon after the popup opened (real seconds) are discarded: a tap meant for a card as the popup
    // comes up does not dismiss it unread. Coming back to the app, or pausing it, starts the time again.
    float _extraTimeToAbortClose = 0;
    // A power-up's title, description and icon, from the game's power-up tunings.
    std::function<bool(PowerUpType, std::string& title, std::string& description, std::string& icon)> powerUpText;
    // The popup has closed: play goes on.
    std::function<void()> onClosedByPlayer;

    void SetTutorial(const GameTutorialData& data);
    void RefreshPage();
    // Closes the popup as its own buttons do, when it is open (a skip or a board's button was pressed).
    void ForceToClose();
    void OnClickClose();
    const GameTutorialData& Current() const { return _currentTutorialData; }
    bool ShouldDiscardClose() const;

    void OnScreenOpened() override;
    void OnScreenClosed() override;

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    GameTutorialData _currentTutorialData;
    double _screenOpenAt = -1e9;
};

}  // namespace Tivra3PrimeLoteria
