#pragma once
// What the world asks of the interface and the board views. A headless world (tests, tools) runs with none:
// every call then does nothing, and the rules and their timing are unchanged.

#include <string>

#include "games/freecell/rules/game_score.h"
#include "games/freecell/rules/rules_output.h"

namespace Tivra3PrimeSolitaireFreecell {

class Presentation {
public:
    virtual ~Presentation() = default;

    // A game exists: the board is built from it.
    virtual void GameCreated() {}
    virtual void ScoreFlyout(int points, int card, bool addsToScore) {}
    virtual void UndoToScore(int score, int points) {}
    virtual void CardFailed(int card) {}
    virtual void Praise(float intensity) {}
    virtual void LightMessage(const std::string& text, float size, bool negative) {}
    // The clock's message line: "Game\nComplete!", "Time Bonus!" and the like.
    virtual void TimerMessage(const std::string& text, float size) {}
    virtual void OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) {}
    virtual void CleanupToolTips() {}
    virtual void Sizzle(float boost) {}
    virtual void Set8CardMode(bool on) {}
    // Score fly-outs still on their way to the score.
    virtual bool ScoreFlyoutsInProgress() const { return false; }
    // The shown score counts to this total (the time bonus is never part of the move score).
    virtual void ShowTotal(int total) {}
    // In a tournament that pays out: the prize meter still runs towards the prize of the score shown, or the
    // score still counts towards its target.
    virtual bool PayoutAnimating() const { return false; }
    // The slots leave when the game ends.
    virtual void SlotsLeave() {}
    virtual void ClearHud() {}
    virtual void KillCardWin(int card, int suit) {}
    virtual void KillCardLoss(int card) {}
    // The end sequence: fireworks, then the end screen or the host.
    virtual void GameOver(const GameScore& score) {}
    virtual bool IsMenuOpen() const { return false; }
    virtual bool SettingsOpen() const { return false; }
};

// The interface root's part of a game's end, after the board's own (the game-over message, then the end screen or the
// host): ui/'s UI implements it, and the world finds it among its children.
class EndOfGame {
public:
    virtual void GameOver(const GameScore& score) = 0;

protected:
    ~EndOfGame() = default;
};

}  // namespace Tivra3PrimeSolitaireFreecell
