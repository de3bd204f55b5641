#pragma once
// The in-game tutorial as pages: each page says one thing and may point at a part of the board (the rack, the
// powerup slots, the bubbles that carry a powerup). The walk shows the pages of the mode in turn; a page that
// has nothing to point at is passed over, SKIP ends the walk, and CONTINUE moves on only once the page has stood
// for the input delay, so a tap meant for the board does not skip a page unread.

#include <functional>
#include <string>
#include <vector>

#include "games/bubbles/rules/tuning.h"

namespace Tivra3PrimeBubblePopper {

enum class TutorialTarget { None, Launcher, Hopper, Powerups, Collectables };
// How the pointer over the page moves: not at all, a tap, a drag to the rack, or an aim above the launcher.
enum class PointerState { Hidden, Tap, Drag, Aim };

struct TutorialPage {
    std::string title;
    std::string text;
    TutorialTarget target = TutorialTarget::None;
    PointerState pointer = PointerState::Hidden;
};

// The pages of a mode: sudden death, the puzzle and blitz have their own, every other mode the standard ones.
std::vector<TutorialPage> TutorialPages(EGameMode mode);
// The page that explains a powerup the first time one is collected.
TutorialPage PowerupTutorialPage(const PowerupDefinition& definition);
// The stored flag of a powerup's explanation.
std::string PowerupTutorialKey(const std::string& displayName);

class TutorialWalk {
public:
    float inputDelay = 1;
    // Whether a page can show now; every page can when unset.
    std::function<bool(const TutorialPage&)> canShow;

    // Shows the first page that can show; with none the walk ends at once. Times are real seconds.
    void Start(std::vector<TutorialPage> pages, double now);
    bool Active() const { return active; }
    int CurrentPage() const { return current; }
    int PageCount() const { return int(pages.size()); }
    const TutorialPage* Page() const;
    bool InputReady(double now) const { return active && now - shownAt >= double(inputDelay); }
    // The next page, or the end after the last; false (and nothing happens) before the input delay.
    bool OnContinue(double now);
    // Ends the walk; false before the input delay.
    bool OnSkip(double now);
    // Ends the walk at once (the clock ended the pause by force).
    void Close() { active = false; }

private:
    void ShowPage(int index, double now);
    std::vector<TutorialPage> pages;
    int current = -1;
    double shownAt = 0;
    bool active = false;
};

}  // namespace Tivra3PrimeBubblePopper
