#include "games/bubbles/ui/tutorial_pages.h"

#include <utility>

#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeBubblePopper {

const UITutorialPanel::PageSets& UITutorialPanel::Sets() {
    static const PageSets kSets = [] {
        const UITutorialPage aim{
            "AIM AND SHOOT", "Drag above the launcher and follow the line, bouncing off the walls. Let go to shoot.",
            TutorialTarget::Launcher, PointerState::Aim};
        const UITutorialPage pop{"POP THREE",
                                 "Join three or more of a colour to pop them. Bubbles left hanging drop with them.",
                                 TutorialTarget::None, PointerState::Hidden};
        const UITutorialPage hopper{"YOUR HOPPER", "These are your next bubbles. Tap the rack to turn another one up.",
                                    TutorialTarget::Hopper, PointerState::Tap};
        const UITutorialPage collect{"COLLECT POWERUPS",
                                     "Pop a bubble that carries a powerup and it flies to your slots.",
                                     TutorialTarget::Collectables, PointerState::Hidden};
        const UITutorialPage slots{"USE POWERUPS",
                                   "Tap a powerup to load it on your shot, or drag it onto a bubble in the rack.",
                                   TutorialTarget::Powerups, PointerState::Drag};
        PageSets sets;
        sets.pages = {
            aim,
            pop,
            hopper,
            {"MEET THE QUOTA", "Each hopper asks for a number of popping shots. Miss it and new rows push in.",
             TutorialTarget::None, PointerState::Hidden},
            collect,
            slots};
        sets.pagesSuddenDeath = {
            aim,
            pop,
            {"SUDDEN DEATH", "Every shot that pops nothing pushes a new row in. Make each one count!",
             TutorialTarget::None, PointerState::Hidden},
            hopper};
        sets.pagesPuzzle = {aim,
                            pop,
                            {"ONE HOPPER", "No new rows: clear the board with the bubbles on your rack.",
                             TutorialTarget::Hopper, PointerState::Tap},
                            collect,
                            slots};
        sets.pagesBlitz = {
            aim,
            pop,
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
    return {definition.DisplayName.empty() ? "POWERUP!" : definition.DisplayName,
            text + " Tap it to load your next shot, or drag it onto a bubble in the rack.", TutorialTarget::Powerups,
            PointerState::Drag};
}

std::string UIPowerupTutorial::StorageKey(const std::string& displayName) {
    return std::string(POWERUP_PREFIX) + "_" + displayName;
}

bool UIPowerupTutorial::HasSeenTutorial(const PowerupDefinition* definition) {
    return !definition || Tivra3PrimeCommon::StoredSettings::GetFlag(StorageKey(definition->DisplayName).c_str(), 0);
}

const UITutorialPage* UITutorialPanel::Page() const {
    return active && current >= 0 && current < int(pages.size()) ? &pages[size_t(current)] : nullptr;
}

void UITutorialPanel::Start(std::vector<UITutorialPage> list) {
    pages = std::move(list);
    active = true;
    ShowPage(0);
}

void UITutorialPanel::ShowPage(int index) {
    for (int i = index; i < int(pages.size()); ++i) {
        if (!canShow || canShow(pages[size_t(i)])) {
            current = i;
            return;
        }
    }
    current = int(pages.size());
    active = false;
}

}  // namespace Tivra3PrimeBubblePopper
