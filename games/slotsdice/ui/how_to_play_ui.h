#pragma once
// The how-to-play pages: one set of pages a rules variant (the standard game, turbo, daily), turned by the arrows
// or a swipe across the page, with a dot a page under them. Opened from the menu, from the pause (with a line that
// says when play goes on) and by themselves before a first game; whether a player has seen a variant's pages is
// kept in the game's storage. On the menu's last page the button that closes them starts the game.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeAppKit {
class RulesSwipe;
}

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class SlotsScreens;

// One page: its title, its words and which of the pages' pictures shows with it.
struct HowToPlayItem {
    std::string m_header;
    std::string m_body1;
    int picture = 0;
};

struct HowToPlayContent {
    int m_id = 0;
    HowToPlayItem m_content;
};

class HowToPlayUI : public tivra::Component {
public:
    enum class GameRules { Default = 0, Turbo = 1, Daily = 2 };
    static const char* Name(GameRules rules);

    tivra::Ref<SystemManager> root;
    tivra::Ref<SlotsScreens> screens;
    tivra::Ref<tivra::SceneObject> m_root;
    GameRules _targetGameMode = GameRules::Default;
    std::vector<HowToPlayContent> m_howToPlayItems;
    tivra::Ref<tivra::Button> m_rightButton, m_leftButton;
    // Closes the pages; on the menu's last page it reads PLAY and starts the game once they have closed.
    tivra::Ref<tivra::Button> m_playGameButton;
    tivra::Ref<Tivra3PrimeAppKit::RulesSwipe> m_swipeInputController;
    int m_swipeDragThreshold = 30;  // screen pixels across
    tivra::Ref<tivra::Label> m_timerText, header, body, pageNumber;
    // The page that slides (title, picture, words), its pictures, and the dots with their current-page marks.
    tivra::Ref<tivra::RectTransform> content;
    tivra::Ref<tivra::CanvasGroup> contentGroup;
    std::vector<tivra::Ref<tivra::SceneObject>> pictures, dots, m_pageDisplayActive;
    int m_currentPage = 1;  // from 1
    int m_maxPageNum = 0;
    // Closing starts the game: the menu's own start showed the pages first.
    bool startOnClose = false;
    static constexpr int kMaxPages = 6;
    static constexpr float kSlide = 160;  // how far a turned page comes in from, in the card's units

    // The set of pages of a rules variant.
    static std::vector<HowToPlayContent> Pages(GameRules rules);

    // Whether the player has opened this variant's pages ("openedInstructions_Default" and so on).
    bool TutorialWasOpened() const;
    void SetTutorialWasOpened(bool opened);
    void Show(bool ingame);
    void Hide();
    bool Showing() const;
    void InitPages();
    void ChangeToPage(int pageIndex);
    void ShiftPage(int byAmount);
    // A drag across the page from one x to another: a turn when it went far enough.
    void EvaluateSwipe(float startX, float endX);
    void TogglePlayGameButton(bool enable);
    void UpdatePageIndicator(int pageIndex);
    // "Game resumes in 0:45" while pause time is left, else "Game ends in 1:30".
    void UpdateTimers(float gameTime, float pauseTime);
    // Follows a finger dragging the page, `dx` screen pixels across since it went down.
    void DragPage(float dx);
    void ReleasePage() { dragging = false; }
    // Whether the close button starts the game now: the menu's last page, or the menu's own start.
    bool PlayGameShown() const { return playGameShown; }
    float SlideOffset() const { return offset; }

protected:
    void OnUpdate() override;

private:
    bool InMainMenu() const;
    float offset = 0;
    bool dragging = false;
    bool playGameShown = false;
};

// Chooses the page set of the game's rules variant: one a game, made ready before its first showing.
class HowToPlayPopupManager : public tivra::Component {
public:
    tivra::Ref<HowToPlayUI> _currentHowToPlayPopup;
    HowToPlayUI* CurrentHowToPlayPopup() const { return _currentHowToPlayPopup.TryGet(); }
    // A variant the game does not have logs "Out of bounds!" and shows the standard pages.
    void Initialize(int gameRules);
};

}  // namespace Tivra3PrimeSlotsDice
