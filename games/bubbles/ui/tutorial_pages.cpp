/*
 * Holds the tutorial's page lists for each mode, writes the page that explains a powerup, and
 * steps through a list of pages. A run begins with Start, which hands over to ShowPage; that finds
 * the next page allowed to show or ends the run. Page then gives the current page, or null when no
 * run is active. Whether a powerup's page was seen is read from a stored flag, kept under the
 * powerup's display name.
 */
#include "games/bubbles/ui/tutorial_pages.h"

#include <utility>

#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeBubblePopper {

// The tutorial follows the rules' pages, so it does not tell them again: it points out where each thing is on the
// player's own board, with the mode's own twist. The game waits while a page shows, so its words say what to do once
// play starts rather than asking for a drag or a tap there and then.
const UITutorialPanel::PageSets& UITutorialPanel::Sets() {
    // Built once, on the first call, and kept for the life of the program, so the references that
    // Pages hands out stay valid.
    static const PageSets kSets = [] {
        const UITutorialPage aim{"YOUR LAUNCHER",
                                 "Once play starts, drag above it to aim as the dotted ring does, and let go to shoot.",
                                 TutorialTarget::Launcher, PointerState::Aim};
        const UITutorialPage hopper{"YOUR HOPPER", "Your next bubbles. In play, tap the rack to turn another one up.",
                                    TutorialTarget::Hopper, PointerState::Tap};
        const UITutorialPage collect{"POWERUPS ON THE BOARD",
                                     "Pop a ringed bubble and its powerup flies to your slots.",
                                     TutorialTarget::Collectables, PointerState::Hidden};
        const UITutorialPage slots{"YOUR SLOTS",
                                   "Collected powerups wait here. In play, tap one to load it on your shot, or drag it "
                                   "onto a bubble in the rack.",
                                   TutorialTarget::Powerups, PointerState::Drag};
        PageSets sets;
        sets.pages = {aim, hopper, collect, slots};
        // This list leaves out the two powerup pages; its own page stands between aiming and the
        // hopper.
        sets.pagesSuddenDeath = {
            aim,
            {"SUDDEN DEATH", "Every shot that pops nothing pushes a new row in. Make each one count!",
             TutorialTarget::None, PointerState::Hidden},
            hopper};
        // The mode's own hopper page takes the place of the common one, so the list stays at four
        // pages.
        sets.pagesPuzzle = {aim,
                            {"YOUR ONLY HOPPER",
                             "These are all the bubbles you get for this board. In play, tap the rack to turn another "
                             "one up.",
                             TutorialTarget::Hopper, PointerState::Tap},
                            collect,
                            slots};
        sets.pagesBlitz = {
            aim,
            {"BEAT THE DROP", "The board drops a row on a timer, faster and faster. Keep it off the line!",
             TutorialTarget::None, PointerState::Hidden},
            hopper,
            collect,
            slots};
        return sets;
    }();
    return kSets;
}

const std::vector<UITutorialPage>& UITutorialPanel::Pages(EGameMode mode) {
    switch (mode) {
        case EGameMode::SuddenDeath:
            return Sets().pagesSuddenDeath;
        case EGameMode::Puzzle:
            return Sets().pagesPuzzle;
        case EGameMode::Blitz:
            return Sets().pagesBlitz;
        // A mode without a list of its own gets the common pages.
        default:
            return Sets().pages;
    }
}

UITutorialPage UIPowerupTutorial::HowToWinPage(const PowerupDefinition& definition) {
    std::string text;
    switch (definition.Powerup) {
        case EPowerup::Bomb:
            text = "Bursts where it lands and pops every bubble around it.";
            break;
        case EPowerup::Lightning:
            text = "Strikes straight up the board and pops every bubble in its path.";
            break;
        case EPowerup::Wild:
            text = "Takes the colour of the bubble it stops against.";
            break;
        case EPowerup::Grease:
            text = "Glides past bubbles into the gap you aim at.";
            break;
        case EPowerup::Multiplier:
            text = "Multiplies the points of the shot it rides on.";
            break;
        case EPowerup::Clock:
            text = "Gives you more time at once.";
            break;
    }
    // Without a display name the title falls back to "POWERUP!". The closing sentence is shared by
    // all powerups and brings its own leading space.
    return {definition.DisplayName.empty() ? "POWERUP!" : definition.DisplayName,
            text + " Back in play, tap it to load your next shot, or drag it onto a bubble in the rack.",
            TutorialTarget::Powerups, PointerState::Drag};
}

std::string UIPowerupTutorial::StorageKey(const std::string& displayName) {
    // The display name is part of the key, so renaming a powerup makes its tutorial count as
    // unseen, and two powerups of one name share a flag.
    return std::string(POWERUP_PREFIX) + "_" + displayName;
}

bool UIPowerupTutorial::HasSeenTutorial(const PowerupDefinition* definition) {
    // No definition counts as seen, as there is nothing to teach; testing it first also keeps the
    // name from being read through null.
    return !definition || Tivra3PrimeCommon::StoredSettings::GetFlag(StorageKey(definition->DisplayName).c_str(), 0);
}

const UITutorialPage* UITutorialPanel::Page() const {
    // The pointer leads into `pages`, so it holds only until Start replaces the list.
    return active && current >= 0 && current < int(pages.size()) ? &pages[size_t(current)] : nullptr;
}

void UITutorialPanel::Start(std::vector<UITutorialPage> list) {
    pages = std::move(list);
    // Set before ShowPage, which clears it again when no page may show; an empty list therefore
    // ends at once.
    active = true;
    ShowPage(0);
}

void UITutorialPanel::ShowPage(int index) {
    for (int i = index; i < int(pages.size()); ++i) {
        // Without a filter every page shows. If the filter refuses page 1 of five and allows page
        // 2, ShowPage(1) settles on 2.
        if (!canShow || canShow(pages[size_t(i)])) {
            current = i;
            return;
        }
    }
    // Past the last page the index rests at the list's size and the run is over, so Page returns
    // null.
    current = int(pages.size());
    active = false;
}

}  // namespace Tivra3PrimeBubblePopper
