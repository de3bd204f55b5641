#pragma once
// The how-to-play pages: one set of pages a rules variant (the standard game, turbo, daily), turned by the arrows
// or a swipe across the page, with a dot a page under them. Opened from the menu, from the pause (with a line that
// says when play goes on) and by themselves before a first game; whether a player has seen a variant's pages is
// kept in the game's storage. A close button always ends them; on the menu's last page PLAY also starts the game.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/appkit/swipe_input_controller.h"

namespace tivra {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class SlotsScreens;
class CustomAspectRatioFitter;

// One page: its title, its two paragraphs (string-table keys until the page is built) and which of the pages'
// pictures shows with it.
struct HowToPlayItem {
    std::string m_header;
    std::string m_body1;
    std::string m_body2;
    int picture = 0;
};

struct HowToPlayContent {
    int m_id = 0;
    HowToPlayItem m_content;
};

// The pages' swipe recorder, which also lets the page follow the finger while it drags.
class HowToPlaySwipe : public Tivra3PrimeAppKit::SwipeInputController {
public:
    // The finger's travel across since it went down, in screen pixels.
    std::function<void(float dx)> onDrag;
    void OnDrag(tivra::PointerEvent& event) override {
        if (onDrag) {
            onDrag(event.position.x - event.pressPosition.x);
        }
    }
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
    // PLAY, on the menu's last page only: the pages close and the game starts. The close button is always there.
    tivra::Ref<tivra::Button> m_playGameButton, m_closeButton;
    tivra::Ref<HowToPlaySwipe> m_swipeInputController;
    int m_swipeDragThreshold = 30;  // screen pixels across
    tivra::Ref<tivra::Label> m_timerText, header, body, body2, pageNumber;
    // The light behind the card, kept at its drawn shape over the rectangle it is given.
    tivra::Ref<CustomAspectRatioFitter> m_bgAspectRatioFitter;
    // The page that slides (title, picture, words) and its pictures.
    tivra::Ref<tivra::RectTransform> content;
    tivra::Ref<tivra::CanvasGroup> contentGroup;
    std::vector<tivra::Ref<tivra::SceneObject>> pictures;
    // Makes one page dot under a parent; its first child marks the current page. A dot a page is made under
    // `m_pageIndicatorParent` as the pages are built.
    std::function<tivra::SceneObject*(tivra::SceneObject* parent)> m_pageIndicatorPrefab;
    tivra::Ref<tivra::SceneObject> m_pageIndicatorParent;
    std::vector<tivra::Ref<tivra::SceneObject>> dots, m_pageDisplayActive;
    // The pages as built by the first showing, their words through the string table.
    std::vector<HowToPlayItem> m_contentChildren;
    int m_currentPage = 1;  // from 1
    // Learnt from the pages by the first turn; until then the last page reached without turning offers no PLAY.
    int m_maxPageNum = 0;
    static constexpr float kSlide = 160;  // how far a turned page comes in from, in the card's units

    // The set of pages of a rules variant, by their string-table keys.
    static std::vector<HowToPlayContent> Pages(GameRules rules);
    // Takes the pages of a rules variant; they are built at their next showing.
    void SetPages(GameRules rules, std::vector<HowToPlayContent> items);

    // The background's light covers this rectangle (the main canvas) at its drawn shape.
    void Initialize(tivra::RectTransform* bgTargetAspectRatioTransform);
    // Whether the player has opened this variant's pages ("openedInstructions_Default" and so on).
    bool TutorialWasOpened() const;
    void SetTutorialWasOpened(bool opened);
    void Show(bool ingame);
    void Hide();
    bool Showing() const;
    void InitPages();
    void ChangeToPage(int pageIndex);
    void ShiftPage(int byAmount);
    // The end of a drag across the page: a turn when it went far enough.
    void EvaluateSwipe();
    void TogglePlayGameButton(bool enable);
    void UpdatePageIndicator(int pageIndex);
    // "Game resumes in 0:45" while pause time is left, else "Game ends in 1:30".
    void UpdateTimers(float gameTime, float pauseTime);
    // Follows a finger dragging the page, `dx` screen pixels across since it went down.
    void DragPage(float dx);
    // Whether PLAY shows: the menu's last page.
    bool PlayGameShown() const;
    float SlideOffset() const { return offset; }

protected:
    void OnUpdate() override;

private:
    bool InMainMenu() const;
    float offset = 0;
    bool dragging = false;
};

// Chooses the page set of the game's rules variant: one a game, made ready before its first showing.
class HowToPlayPopupManager : public tivra::Component {
public:
    // The page sets by rules variant (standard, turbo, daily).
    std::vector<std::vector<HowToPlayContent>> _popupPrefabs;
    // What the pages' background fits to.
    tivra::Ref<tivra::RectTransform> _targetAspectRatioTransform;
    tivra::Ref<HowToPlayUI> _currentHowToPlayPopup;
    HowToPlayUI* CurrentHowToPlayPopup() const { return _currentHowToPlayPopup.TryGet(); }
    // Once, when the game's assets are ready. A variant with no page set logs "Out of bounds!" and shows the
    // standard pages, so that the menu's first-time start still has pages to close.
    void Initialize(int gameRules);
};

}  // namespace Tivra3PrimeSlotsDice
