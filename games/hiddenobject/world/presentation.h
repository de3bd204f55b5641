#pragma once
// What the world asks of the interface. Every call has a default that does nothing or goes straight on, so a world
// played without screens runs the whole flow, and a flyout without a screen lands at once.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "games/hiddenobject/rules/goals.h"
#include "games/hiddenobject/rules/score.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace Tivra3PrimeHiddenObject {

enum class FlyoutTarget { Score, Bubble, Time };

// What the summary shows and what its buttons do.
struct UISummaryPanelDM : UIPanelDM {
    // The world's score, read only during the call that is handed this summary.
    const GameScore* Score = nullptr;
    int goalsCompleted = 0, maxGoals = 0, extraCount = 0, specialCount = 0, mistakeCount = 0;
    bool roundMode = false;
    int maxTimeBonus = 0;
    std::string title;
    // SUBMIT; and another entry of the same tournament, offered only where the host allows it at once.
    std::function<void()> OnSubmit, OnPlayAgain;
};

// What a hint's bubble says and how it stands and closes.
struct HintBubble {
    std::string text;
    // The column point it points at, or none for a hint about the game as a whole (the middle of the sea).
    std::optional<glm::vec2> target;
    // It points at the mode button wherever the display puts it.
    bool atModeButton = false;
    bool positive = true;
    // Seconds before it closes by itself; 0 never, and then its early-close test is not asked either.
    float seconds = 5;
    // Seconds before a tap in the sea may close a bubble that has no close button.
    float minShowTime = 1;
    bool closeButton = true;
    // Its arrow shows only on a bubble that stands by its target rather than being kept in the hint area.
    bool showArrow = false;
    bool followTarget = true;
    glm::vec2 offset{0};
};

// What the mode hands the display of play: what the pause window's end of the game does, and the settings
// button's action, which the display's controller sets.
struct UIGameplayPanelDM : UIPanelDM {
    std::function<void()> OnSettingsClicked, OnSettingsEnd, OnEndGame;
};

class Presentation {
public:
    virtual ~Presentation() = default;

    virtual void ShowMainMenu() {}
    virtual void HideMainMenu() {}
    // The game is starting: the menu's buttons take no more touches until it shows again.
    virtual void DisableInteractions() {}
    // The rules' pages; PLAY inside them runs onPlay.
    virtual void ShowTutorialWindow(std::function<void()> onPlay) {}
    virtual void ShowProTipsWindow(std::function<void()> onPlay) {}
    // The dive into the sea, then the loading cover.
    virtual void ShowDiveAnimation(std::function<void()> onFinish) { onFinish(); }
    virtual void ShowLoading() {}
    virtual void HideLoading() {}

    // Play: the mode's heads-up display, its goals and the moments of the game.
    virtual void ShowGameplay(const std::string& mode, UIGameplayPanelDM data) {}
    virtual void HideGameplay() {}
    virtual void SetModeButtonInteractable(bool on) {}
    virtual void Flyout(glm::vec2 columnPoint, FlyoutTarget target, const std::string& text,
                        std::function<void()> onArrive) {
        if (onArrive) {
            onArrive();
        }
    }
    // The round's score bubble: shown a moment after the round starts, it gathers the round's points and pops
    // them to the score at its end, calling onEach as each lands.
    virtual void BubbleShowDelayed() {}
    virtual void BubbleAdd(int points) {}
    virtual void BubblePop(const std::vector<int>& scores, std::function<void()> onEach) {
        for (size_t i = 0; i < scores.size(); ++i) {
            onEach();
        }
    }
    // Where the round's bubble stands, and where the display shows the time (the time bonus's root), as column
    // points; none without a display.
    virtual std::optional<glm::vec2> BubbleRootPoint() const { return std::nullopt; }
    virtual std::optional<glm::vec2> TimeBonusRootPoint() const { return std::nullopt; }
    // The round's marker swims to the end of its track, counting the bonus up, then onFinish.
    virtual void NarwhalMoveToBubble(int timeBonus, std::function<void()> onFinish) { onFinish(); }
    // The round's, the end's and a perfect game's callout.
    virtual void ShowCallout(const std::string& text, bool quick) {}
    // The time warnings' and power-ups' callout, which stands apart from the other, so that both can be read.
    virtual void ShowMessage(const std::string& text, bool quick) {}
    virtual void ShowPowerUpCallout(const std::string& text, const std::string& sprite) {}
    // The game was finished with every goal found and no mistake.
    virtual void DisplayPerfectGameNotification() {}
    // A hint's bubble pointing at its target; it closes by its button or a tap, after its time, when the world
    // says so, or (without a button) when its object leaves the view.
    virtual void ShowHint(const HintBubble& bubble) {}
    virtual void CloseHint() {}
    // A tap in the sea: a bubble without a close button takes it as its close once it has shown long enough.
    virtual void TryCloseHint() {}
    // The shade that holds the game while a hint explains; a touch on it goes to the hints.
    virtual void ShowHintPause() {}
    virtual void HideHintPause() {}
    // The pause screen's state, for the clock.
    virtual bool PauseOpen() const { return false; }
    // The prize meter still counts or fills.
    virtual bool PrizeMeterAnimating() const { return false; }
    virtual void ClosePause() {}

    // The end: the outro's net of found objects, then the summary, whose SUBMIT runs onSubmit.
    virtual void ShowOutro(const GoalList& goals, const std::vector<std::pair<std::string, int>>& treasures) {}
    virtual void SkipOutro() {}
    virtual void CoverWithSkipOverlay(std::function<void()> onTap) {}
    virtual void HideSkipOverlay() {}
    virtual void ShowSummary(const UISummaryPanelDM& data) {
        if (data.OnSubmit) {
            data.OnSubmit();
        }
    }
    // The summary's buttons take touches again: the host let its offer of another entry go, or could not make it.
    virtual void EnableSummaryButtons() {}
    virtual void PlayMusic(const std::string& key) {}
    virtual void StopMusic() {}
};

}  // namespace Tivra3PrimeHiddenObject
