#pragma once
// The start screen's life: its intro (the logo drops in, the buttons follow), the skip of that intro on any touch,
// the tool-tip that invites a first-time player to the settings, and the card-style popup with its sample cards,
// which opens by itself before a new player's first game.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class PlaySoundOnEnable;
class SelectionSet;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeKlondike {

class StartScreen : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> logo;
    tivra::Ref<tivra::SceneObject> buttons;
    tivra::Ref<tivra::SceneObject> toolTip;
    tivra::Ref<Tivra3PrimeCommon::PlaySoundOnEnable> introSound;
    tivra::Ref<tivra::SceneObject> cardPopup;
    tivra::Ref<Tivra3PrimeCommon::SelectionSet> cardSelector;
    tivra::Ref<tivra::Button> cardPopupClose;
    // The sample cards of each style, shown while the popup is open.
    std::vector<tivra::Ref<tivra::SceneObject>> demoCards;
    // Set by the screens.
    std::function<void(const char*)> playSound;
    std::function<bool()> gameRunning;
    std::function<bool()> isPN;
    std::function<int()> cardType;
    std::function<void(int)> storeCardType;
    // Biases the pictures of the stored style's cards (when the popup first opens, and when the atlas changes).
    std::function<void()> cardsMipBias;
    // The popup closed in its automatic form: the game starts.
    std::function<void()> startGame;
    // The world's start-screen objects hide while a popup covers the start screen.
    std::function<void(bool)> focus;

    static bool SelectedCardsFirstTime();

    void PlayIntro();
    // The logo's outro when a game starts: the buttons fade, the logo swells a little, then shrinks away as it
    // lifts and fades; the screen hides at its end.
    void Hide();
    bool Hiding() const { return hiding; }
    // Finishes the intro at once; only the first call counts.
    void SkipIntro();
    bool IntroSkipped() const { return introSkipped; }
    void SetToolTipActive(bool active);
    void OpenCardSelect(bool automatic);
    void CloseCardSelect();
    bool CardSelectOpen() const { return cardPopupOpen; }
    // The style chosen: the same again does nothing; beyond the last, the last.
    void SetCardStyle(int style);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    tivra::Routine Intro();
    tivra::Routine ToolTipOut();
    tivra::Routine Outro();
    void IntroComplete();
    void ShowDemoCards(bool shown);

    tivra::RoutineHandle intro;
    float introSpeed = 1;
    bool introSkipped = false;
    bool introDone = false;
    bool hiding = false;
    tivra::Vec3 logoHome{0};
    bool cardPopupOpen = false;
    bool cardPopupStarted = false;
    bool autoOpen = false;
    float toolTipAge = 0;
    bool toolTipLeaving = false;
};

}  // namespace Tivra3PrimeKlondike
