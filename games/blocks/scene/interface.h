#pragma once
// The interface: builds the screens with the interface builder and keeps them in step with the game's
// screen logic, which shows and hides its own objects.

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/blocks/screens/end_screen.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/screens/start_screen.h"

namespace Tivra3PrimeTilepath {

class BlocksInterface : public tivra::Component {
public:
    tivra::Ref<StartScreen> start;
    tivra::Ref<HowToPlayPopUp> pages;
    tivra::Ref<EndScreen> end;
    tivra::Ref<CloseConfirmationPopup> pause;
    tivra::Ref<tivra::SceneObject> pauseView, pausePanel;
    tivra::Ref<tivra::RectTransform> endPanel;
    tivra::Ref<tivra::Image> endIcon;
    tivra::Ref<tivra::Label> bestEverLabel, playAgainLabel;
    tivra::Ref<tivra::SceneObject> dailyStar, lifetimeStar, newHighScore;
    tivra::Ref<tivra::Label> pageText, pauseTitle, pauseMessage, endTitle, bestLabel;
    std::array<tivra::Ref<tivra::Label>, 6> rowValues;
    std::array<tivra::Ref<tivra::Label>, 6> rowCaptions;
    std::vector<tivra::Ref<tivra::Image>> pips;
    tivra::Ref<tivra::Button> backButton, nextButton, playButton, closeButton, playAgainButton, endEarlyButton,
        submitButton;

protected:
    void OnLateUpdate() override;

private:
    int shownIcon = -1;
};

// Builds the whole interface into the scene and wires it to the screens' logic.
void BuildBlocksInterface(tivra::Scene& scene, StartScreen*& start, HowToPlayPopUp*& pages, EndScreen*& end);

}  // namespace Tivra3PrimeTilepath
