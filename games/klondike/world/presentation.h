#pragma once
// What the world asks of the interface and the board views. A headless world (tests, tools) runs with none:
// every call then does nothing, and the rules and their timing are unchanged.

#include <string>

#include "games/klondike/rules/game_score.h"
#include "games/klondike/rules/rules_output.h"

namespace Tivra3PrimeKlondike {

class Presentation {
public:
    virtual ~Presentation() = default;

    virtual void ScoreFlyout(int points, const FlyoutAnchor& at, bool deckReshuffle) {}
    virtual void CardFailed(int card) {}
    virtual void CardDrawn(int card, bool towardsLeft) {}
    // The clock's message line: "Game\nComplete!", "Time Bonus!" and the like.
    virtual void TimerMessage(const std::string& text, float seconds) {}
    virtual void AddToShownScore(int points) {}
    virtual void KillCardWin(int card, int suit) {}
    virtual void KillCardLoss(int card) {}
    virtual void DeckDespawn() {}
    // The board's slots and backing leave; the HUD brings its score up to date.
    virtual void BoardDespawn() {}
    virtual void GameOverShown() {}
    virtual void SetEndValues(const GameScore& score) {}
    virtual void StartEndGameSequence(const GameScore& score) {}
    virtual bool IsMenuOpen() const { return false; }
    virtual void PauseOnFocusLoss() {}
    virtual void GameCreated() {}
    // A press before any game: the start screen's entrance runs to its end.
    virtual void SkipStartScreenAnimation() {}
};

// The interface root's part of a game's end, after the board's own (the game-over message, fireworks, then the end
// screen or the host): ui/'s UI implements it, and the world finds it among its children.
class EndOfGame {
public:
    virtual void StartEndGameSequence(const GameScore& score) = 0;

protected:
    ~EndOfGame() = default;
};

}  // namespace Tivra3PrimeKlondike
