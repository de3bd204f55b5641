#pragma once
// What the world asks of the interface and the board views. A headless world (tests, tools) runs with none:
// every call then does nothing, and the rules and their timing are unchanged.

#include <string>

#include "games/spider/rules/game_score.h"
#include "games/spider/rules/rules_output.h"

namespace Tivra3PrimeSpider {

class Presentation {
public:
    virtual ~Presentation() = default;

    virtual void GameCreated() {}
    virtual void ScoreFlyout(int points, int card) {}
    virtual void CardRejected(int card) {}
    // The clock's message line: "Timer Started!", "Game Complete!", "Bonus Column!\n+100" and the like, shown for
    // `seconds` and grown to `size` times the line's own size.
    virtual void TimerMessage(const std::string& text, float seconds, bool negative, float size = 1) {}
    // A word of praise on the message line, warmer as `intensity` (0 to 1) grows: "GOOD!" up to "AMAZING!".
    virtual void DisplayFlyoutMsg(float intensity) {}
    // The banner of the clock starting, over the board.
    virtual void DisplayTimerStart() {}
    virtual void OpenTip(Tip tip) {}
    virtual void CloseTip(Tip tip) {}
    virtual bool IsTipOpen(Tip tip) const { return false; }
    // The spiders: one hangs over the board for each sequence but the last, one sits on the HUD. `suit` is the
    // mascot's colour number, 1 spades .. 4 clubs.
    virtual void BoardSpiderDrop(int index, int suit) {}
    virtual void BoardSpiderCelebrate(int index) {}
    virtual void BoardSpiderFall(int index) {}
    virtual int BoardSpiderCount() const { return 0; }
    virtual void HudSpiderDrop(int suit) {}
    virtual void HudSpiderSuit(int suit) {}
    virtual void HudSpiderJumpAndCelebrate() {}
    virtual void HudSpiderFall() {}
    // A card leaving the table at the end of a lost game.
    virtual void KillCardLoss(int card) {}
    virtual bool IsMenuOpen() const { return false; }
    virtual void PauseOnFocusLoss() {}
};

// The interface root's part of a game's end, after the board's own (the game-over message, then the end screen or the
// host): ui/'s UI implements it, and the world finds it among its children.
class EndOfGame {
public:
    virtual void GameOver(const GameScore& score) = 0;

protected:
    ~EndOfGame() = default;
};

}  // namespace Tivra3PrimeSpider
