#pragma once
// What the world asks of the interface. Every call has a default that does nothing (or goes straight on), so a
// world played without screens runs the whole flow.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "games/bubbles/rules/match.h"

namespace Tivra3PrimeBubblePopper {

class Presentation {
public:
    virtual ~Presentation() = default;

    // The start screen with PLAY, the rules and the settings.
    virtual void ShowMainMenu() {}
    // The menu animates out (its buttons dead at once); onHidden runs when it is gone.
    virtual void HideContent(std::function<void()> onHidden = nullptr) {
        if (onHidden) {
            onHidden();
        }
    }
    // The rules' pages; their PLAY runs onPlay, and so does closing them when `didSkipStartScreen` (no menu to go
    // back to).
    virtual void ShowTutorialWindow(std::function<void()> onPlay, bool didSkipStartScreen = false) { onPlay(); }
    // The pro tips' pages, the same window with advice in place of the rules; PLAY runs onPlay.
    virtual void ShowProTipsWindow(std::function<void()> onPlay) { onPlay(); }
    // The board of a new round stands: build its view.
    virtual void BoardReady(Match& match) {}
    // The heads-up display and the board slide in; onVisible when they are in place.
    virtual void ShowGameplay(bool instantly, std::function<void()> onVisible) { onVisible(); }
    virtual void HideGameplay() {}
    // The board slides away at the end of the last round; onHidden once it has gone.
    virtual void HideLayout(std::function<void()> onHidden) { onHidden(); }
    // The mode's popup before its first shot, and the first game's tutorial; each pauses the clock while open.
    virtual void ShowModePopup(EGameMode mode, std::function<void()> onClose) { onClose(); }
    virtual void ShowTutorial(std::function<void()> onClose) { onClose(); }
    // A colour-cleared message is still on screen or waiting to show.
    virtual bool ColorMessageShowing() const { return false; }
    // The outro's parts.
    virtual void AddPoints(int points) {}
    virtual void ShowNewScore(int score) {}
    virtual void ShowGameOver(const std::string& message) {}
    // The colour-clear bonus of the end, with the colours cleared.
    virtual void ShowColorBonus(int points, const std::vector<int>& colors) {}
    // The time bonus of the end (the seconds left and their points), and the daily board's share once cleared.
    virtual void ShowTimeBonus(int points, float seconds) {}
    virtual void ShowDailyPoints(int points) {}
    // The end's fireworks: a win's grow with the round's score, in the cleared colours; a loss sends up one rocket
    // a cleared colour, one after another, each in its colour (none when none was cleared). Each answers how long
    // to wait for it, in seconds.
    virtual float PlayWinEffect(int score, const std::vector<int>& colors) { return 0; }
    virtual float PlayLoseEffect(const std::vector<int>& colors) { return 0; }
    // Every bubble left falls off the board; the seconds until the last is gone.
    virtual float TriggerFallingBubbles() { return 0; }
    // The powerups left in the slots pop as their points are counted.
    virtual void PopInventory() {}
    // The points of the powerups left in the slots, announced after whatever powerup announcement is still due: the
    // slots pop as it shows and the points count as it goes.
    virtual void HandleRemainigPowerupsOnGameEnd(int points) {}
    virtual void CoverWithSkipOverlay(std::function<void()> onTap) {}
    virtual void HideSkipOverlay() {}
    // Between rounds and at the end.
    virtual void ShowRoundSummary(const GameScore& score, int round, std::function<void()> nextRound,
                                  std::function<void()> submit) {
        nextRound();
    }
    // `playAgain` is offered only where the host lets another entry be bought at once.
    virtual void ShowSummary(const GameScore& score, const std::vector<ResultSubScore>& subScores,
                             std::function<void()> submit, std::function<void()> playAgain) {
        submit();
    }
    virtual void EnableSummaryButtons() {}
    // Seconds taken from the clock (a penalty) or given to it (negative: the clock powerup), as they happen.
    virtual void TimeChanged(double penalty) {}
    // The pause screen, as the game's own focus loss opens it.
    virtual void OpenPause() {}
    // The pause screen as the pause button opens it, over a running game only.
    virtual void PausePressed() {}
    // A round's end closes the pause screen and whatever stands over it.
    virtual void ClosePause() {}
    // The outro begins: the launcher lets its colour go.
    virtual void RoundEnding() {}
    virtual bool MenuOpen() const { return false; }
    // A powerup in the slots was picked up, and let go: put on a hopper bubble, refused there, or dropped away
    // from the rack.
    enum class PowerupRelease { Valid, Invalid, Drop };
    virtual void PowerupSelected() {}
    virtual void PowerupReleased(PowerupRelease state) {}
    virtual void PlaySound(const std::string& key, float delay = 0) {}
    virtual void PlayMusic(const std::string& key) {}
    // Reads play's music in the load, with the tracks' record the bundles gave (null for the shipped sets).
    virtual void ReadPlayMusicAhead(const tivra::Value& tracksRecord) {}
    virtual void StopMusic() {}
};

}  // namespace Tivra3PrimeBubblePopper
