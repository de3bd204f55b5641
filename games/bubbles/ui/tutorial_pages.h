#pragma once
// The in-game tutorial as pages: each page says one thing and may point at a part of the board (the rack, the
// powerup slots, the bubbles that carry a powerup). The walk shows the pages of the mode in turn; a page that
// has nothing to point at is passed over, SKIP ends the walk and CONTINUE moves on. The input bar under the page
// (`UITutorialInputPanel`) keeps both asleep for the walk's input delay.

#include <functional>
#include <string>
#include <vector>

#include "games/bubbles/rules/tuning.h"

namespace Tivra3PrimeBubblePopper {

enum class TutorialTarget { None, Launcher, Hopper, Powerups, Collectables };
// How the pointer over the page moves: not at all, a tap, a drag to the rack, or an aim above the launcher.
enum class PointerState { Hidden, Tap, Drag, Aim };

struct UITutorialPage {
    std::string title;
    std::string text;
    TutorialTarget target = TutorialTarget::None;
    PointerState defaultPointerState = PointerState::Hidden;
};

// The first explanation of each powerup, once for each player: its page, and the stored flag that marks it seen.
struct UIPowerupTutorial {
    static constexpr const char* POWERUP_PREFIX = "_powerup";
    // The page that explains a powerup the first time one is collected.
    static UITutorialPage HowToWinPage(const PowerupDefinition& definition);
    // "_powerup_Bomb" for the bomb.
    static std::string StorageKey(const std::string& displayName);
    // Whether this player has been shown the powerup's page; true for no powerup.
    static bool HasSeenTutorial(const PowerupDefinition* definition);
};

// What the flow hands the tutorial: its action once the walk has ended, finished or skipped.
struct UITutorialPanelDM {
    std::function<void()> OnTutorialFinished;
};

class UITutorialPanel {
public:
    // The pages of a mode: sudden death, the puzzle and blitz have their own, every other mode (the daily ones too)
    // the standard ones.
    static const std::vector<UITutorialPage>& Pages(EGameMode mode);
    struct PageSets {
        std::vector<UITutorialPage> pages, pagesPuzzle, pagesSuddenDeath, pagesBlitz;
    };
    static const PageSets& Sets();

    // Real seconds each page's input bar sleeps.
    float inputDelay = 1;
    // Whether a page can show now; every page can when unset.
    std::function<bool(const UITutorialPage&)> canShow;

    // Shows the first page that can show; with none the walk ends at once.
    void Start(std::vector<UITutorialPage> pages);
    bool Active() const { return active; }
    int CurrentPage() const { return current; }
    int PageCount() const { return int(pages.size()); }
    const UITutorialPage* Page() const;
    // The page after the current one that can show, or the end after the last.
    void ShowNext() { ShowPage(current + 1); }
    void OnContinue() { ShowNext(); }
    // Ends the walk.
    void OnSkip() { active = false; }
    // Ends the walk at once, every page put away (the panel closes, finished or not).
    void HideAllPages() { active = false; }

private:
    void ShowPage(int index);
    std::vector<UITutorialPage> pages;
    int current = -1;
    bool active = false;
};

}  // namespace Tivra3PrimeBubblePopper
