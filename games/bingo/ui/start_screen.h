#pragma once
// The title screen: the logo over a fan of cards, the play button, the rules and settings buttons and, once the
// player has seen the basic rules, the advanced rules' button. The first press of play in a game of one board, or
// of several, opens the rules instead; their own play button then starts the game without a second press.

#include <functional>

#include "engine/core/object.h"
#include "games/bingo/rules/deck.h"
#include "games/common/ui/screen_stack.h"

namespace tivra {
class Animator;
class Button;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class RainOfCards;
class UIDelegates;

class StartScreen : public Tivra3PrimeCommon::UIScreen {
public:
    static constexpr const char* kHasOpenedHowToPlay = "HasOpenedHowToPlay";
    static constexpr const char* kHasOpenedHowToPlayMultiboard = "HasOpenedHowToPlayMultiboard";
    // The logos' and the screen's triggers: the title goes as the game starts, the intro jumps to its end.
    static constexpr const char* kHide = "Hide";
    static constexpr const char* kSkipIntro = "SkipIntro";

    // The labelled settings button among the others and the corner one; both open the settings.
    tivra::Ref<tivra::Button> _buttonSettings, _buttonSettings2, _buttonStart, _buttonHTP, _buttonHTPAdvance;
    tivra::Ref<tivra::SceneObject> _HTPAdvanceHolder;
    tivra::Ref<tivra::SceneObject> _contentParentGO;
    tivra::Ref<tivra::Label> logo;
    // The title's two variants, the house's and the partner brand's; the skin shows one of them.
    tivra::Ref<tivra::Animator> Logo_animCon, Logo_animCon_ZW;
    // The intro's skip (a tap anywhere while it plays) and the cards falling behind the title.
    tivra::Ref<tivra::Button> _buttonSkip;
    tivra::Ref<RainOfCards> _rainOfCards;

    // What the screen asks of the rest of the interface: the game's board count, whether another screen (the
    // settings, a rules' pager) stands over it, the rules' two pagers, the settings, the start itself and sounds.
    std::function<int()> boardsAmount;
    std::function<bool()> covered;
    std::function<bool()> openHowToPlay, openHowToPlayAdvanced;
    std::function<void()> openSettings;
    std::function<void()> playGame;
    // The start screen's music, unless a game has begun or music already plays.
    std::function<void()> playStartScreenMusic;
    // Ends the intro's motion at once.
    std::function<void()> skipIntro;
    // The hub the screen's language control would raise its choice on.
    UIDelegates* uiDelegates = nullptr;

    // Whether the player has seen the basic rules of that layout (a stored 1).
    static bool HasOpenedHowToPlay();
    static bool HasOpenedHowToPlayMultiboard();
    static bool ShouldOpenHowToPlay(bool multiBoard);

    void RefreshHotToPlayAdvancedState();
    void OnClickStart();
    void OnClickHowToPlay();
    void OnClickHowToPlayAdvanced();
    void OnClickSettings();
    // A card-language control placed on this screen: the game takes the deck's language.
    void OnLocaleButtonPressed(ELocaleType localeType);
    // The intro skipped: it ends at once, the cards fall and the title is called if it was not yet; it takes the
    // tap whatever stands over the screen.
    void OnClickSkipIntro();
    // The rules' play button: the game starts at once, without the screen's content.
    void OnHowToPlayStartButtonClicked();
    // The start record could not be had: the screen takes presses again.
    void StartFailed();
    bool HasStarted() const { return started; }

    bool AcceptsFocus() override { return !hasHowToPlayPlayClicked; }
    void OnScreenOpened() override;
    void OnScreenClosed() override;

private:
    bool Accepts();
    void PlayGame();
    // The title goes, then the screen.
    void HideAndClose();

    bool hasHowToPlayPlayClicked = false;
    bool started = false;
};

}  // namespace Tivra3PrimeLoteria
