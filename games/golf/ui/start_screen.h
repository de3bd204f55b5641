#pragma once
// The start screen: while the opening plays only its skip button shows; when the opening ends the logo comes up
// behind the white wipe and the buttons follow once the wipe has cleared; a skip brings logo and buttons at once.
// On the tropical skin it also offers the choice between the two golfers.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class GWorld;
class CinemaWipe;
class CinemaRigWrapper;
class SkinnedObject;
class PlaySoundAnimationEventIntro;
class AnimTrigger_MainMenu;

class StartScreen : public tivra::Component {
public:
    // Where the opening stands: before it, playing (only the skip shows), the logo behind the wipe, the buttons up.
    enum class EPhase { Waiting, Opening, WipingTo, WipingFrom, ButtonsShown };
    // A start screen whose opening never begins (no rigs) shows its buttons after this long.
    static constexpr float kNoOpeningSeconds = 2;
    static constexpr float kWipeSeconds = 0.35f;
    // The panel's height, and what the golfer choice adds to it between the tagline and the buttons.
    static constexpr float kPanelHeight = 540, kChoiceHeight = 80;

    tivra::Ref<GWorld> world;
    tivra::Ref<CinemaRigWrapper> rigs;
    tivra::Ref<CinemaWipe> wipe;
    tivra::Ref<tivra::SceneObject> panel, buttonsGroup, skipSpot;
    tivra::Ref<tivra::Button> StartButton, HowToPlayButton, HowToPlayAdvancedButton, SkipButton;
    tivra::Ref<tivra::Label> logo, logoPN;  // each skin's name; the skin shows its own
    tivra::Ref<SkinnedObject> skinned;
    tivra::Ref<PlaySoundAnimationEventIntro> logoSound;  // the chime as the logo comes up
    tivra::Ref<AnimTrigger_MainMenu> mainMenu;           // the panel's hook as its buttons come up
    tivra::Ref<tivra::RoundedBox> panelBox;
    tivra::Ref<tivra::SceneObject> advancedTipsNotification;
    // The golfer choice, shown on the tropical skin only: index 0 is the left golfer, 1 the right.
    tivra::Ref<tivra::SceneObject> CharacterSelectHolder, FemaleGolferSelected, MaleGolferSelected;
    tivra::Ref<tivra::Button> FemaleGolferUIButton, MaleGolferUIButton, PrevCharacterButton, NextCharacterButton;
    // Clear buttons over the two golfers of the backdrop, which follow them on the screen: tapping a golfer chooses
    // it as the buttons in the panel do.
    tivra::Ref<tivra::Button> FemaleGolferButton, MaleGolferButton;
    static constexpr float kGolferButtonWidth = 110, kGolferButtonHeight = 230;

    // Builds the panel (logo, tagline, PLAY GAME, HOW TO PLAY, ADVANCED TIPS, the golfer choice) and the skip
    // button on the canvas, hidden until the start screen shows.
    static StartScreen* Build(tivra::Ui canvas, GWorld& world);

    EPhase Phase() const { return phase; }
    // Whether the panel (logo and tagline) shows; its buttons show only once the opening is done.
    bool PanelShown() const { return phase == EPhase::WipingTo || phase == EPhase::WipingFrom || ButtonsShown(); }
    bool ButtonsShown() const { return phase == EPhase::ButtonsShown; }
    // The wipe is the start screen's while the logo comes up: nothing else clears it then.
    bool HoldsWipe() const { return phase == EPhase::WipingTo || phase == EPhase::WipingFrom; }

    // Behind a pop-up of the start screen (its settings, the rules, the tips) the panel loses the focus and dims;
    // it takes it back when the pop-up closes.
    void Focus();
    void LoseFocus();
    bool InFocus() const { return inFocus; }
    void FinishOpeningCinematic();
    void SkipOpeningCinematic();
    void OnClick_Female() { SetAvatar(0); }
    void OnClick_Male() { SetAvatar(1); }
    // One step along the golfers, without wrapping: the golfer wraps the index over its own list.
    void PrevCharacterButtonClicked();
    void NextCharacterButtonClicked();
    void UpdateAvatarSelection();
    void ShowNewVideoNotification(bool on);
    // The skin's own choice: the golfer choice shows on the tropical skin only.
    void OnAssetsReady();

protected:
    void OnUpdate() override;

private:
    void SetAvatar(int index);
    // Puts the backdrop golfers' buttons over the rig's golfers, or hides them where the choice is not offered.
    void PlaceGolferButtons();
    void ShowButtons();
    void Apply();
    EPhase phase = EPhase::Waiting;
    float waitedInStart = 0;
    int prevPlayerAvatarIndex = -1;
    bool inFocus = true;
    bool skinApplied = false;
};

}  // namespace Tivra3PrimeGolf
