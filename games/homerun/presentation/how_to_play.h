#pragma once
// The derby's rules in a paged pop-up, one made for each game mode. `HowToPlayPopupManager` makes the pop-up of the
// mode played the first time it is asked for and keeps it current; `HowToPlayUI` is that pop-up, on the family's
// pager: its pages built once on the first showing and translated, next and previous buttons and a 30-pixel swipe,
// the page dots, a close button and, on the last page, the start button. Whether the pop-up was ever opened for a
// mode is kept in the per-game settings, so the main menu can open it by itself on a first play.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/swipe_input_controller.h"
#include "games/common/appkit/system_base.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/homerun/game/config.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeBaseball {

// The labels of one page.
class HowToPlayItem : public tivra::Component {
public:
    tivra::Ref<tivra::Label> m_header, m_body1, m_body2;
};

class HowToPlayUI : public Tivra3PrimeAppKit::SystemBase {
public:
    // One page: its title and text keys, and the board its picture lights (-1: none).
    struct HowToPlayContent {
        std::string header, body1, body2;
        int litBoard = -1;
    };

    GameModeType _targetGameMode = GameModeType::Default;
    std::vector<HowToPlayContent> m_howToPlayItems;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> m_root;
    // Records the drags on the pop-up; each one's end is weighed by `EvaluateSwipe`.
    tivra::Ref<Tivra3PrimeAppKit::SwipeInputController> m_swipeInputController;
    int m_swipeDragThreshold = 30;
    int m_currentPage = 0, m_maxPageNum = 0;
    std::vector<tivra::Ref<HowToPlayItem>> m_contentChildren;
    // Texts through the game's table, sounds through its audio manager.
    std::function<std::string(const std::string&)> translate;
    std::function<void(const char*)> playSound;
    // The main menu's answers when it is the app state: the start button, and the close button.
    std::function<void()> onStartPressed, onClosed;

    bool TutorialWasOpened() const;
    void SetTutorialWasOpened(bool opened);

    void Show();
    void Hide();
    bool IsShown() const;
    void InitPages();
    void ChangeToPage(int pageIndex);
    void ShiftPage(int byAmount);
    void UpdatePageIndicator(int pageIndex);
    // The last drag the swipe recorder saw: one of at least the threshold across turns the page against its
    // direction (to the left the next, to the right the one before); a shorter one does nothing.
    void EvaluateSwipe();
    void OnNextPageClicked() { ShiftPage(1); }
    void OnPrevPageClicked() { ShiftPage(-1); }
    void OnStartClicked();
    void OnCloseClicked();

    // The pop-up's pager on `canvas`, hidden, its buttons bound to the handlers above.
    void Build(tivra::Ui canvas);
};

class HowToPlayPopupManager : public tivra::Component {
public:
    // The pages of each mode's pop-up, by mode; an empty list is a mode without one.
    std::vector<std::vector<HowToPlayUI::HowToPlayContent>> templates;
    // Where the pop-ups are made, and what each is given.
    tivra::Ref<tivra::SceneObject> canvas;
    std::function<std::string(const std::string&)> translate;
    std::function<void(const char*)> playSound;

    HowToPlayUI* CurrentHowToPlayPopup() const { return _currentHowToPlayPopup.TryGet(); }
    // The pop-up of mode `gameModetype` becomes current, made the first time. A mode out of range is logged
    // ("Out of bounds!") and changes nothing; a mode without pages is recorded as having none.
    void Initialize(int gameModetype);

    // The derby's own rules pages for each of its three modes.
    static std::vector<std::vector<HowToPlayUI::HowToPlayContent>> DerbyPages();

private:
    tivra::Ref<HowToPlayUI> _currentHowToPlayPopup;
    std::map<GameModeType, tivra::Ref<HowToPlayUI>> _spawnedPopups;
};

}  // namespace Tivra3PrimeBaseball
