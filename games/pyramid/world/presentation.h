#pragma once
// What the world asks of the interface and the table's views. A headless world (tests, tools) runs with none:
// every call then does nothing, and the rules and their timing are unchanged.

#include <string_view>

#include "games/pyramid/rules/game_score.h"
#include "games/pyramid/rules/rules_output.h"

namespace Tivra3PrimeStonerise {

class Presentation {
public:
    virtual ~Presentation() = default;

    // The game exists: the table's views are made for it.
    virtual void GameCreated() {}
    // The deal has reached the building of the pyramid: the wait popup goes and the HUD comes.
    virtual void StartSequenceDone() {}

    virtual void ScoreFlyout(int points, tivra::Vec3 at, float delay, bool toHud) {}
    virtual void UndoFlyout(int points) {}
    virtual void TimeBonusFlyout(int points) {}
    virtual void MatchEffect(int artIndex, bool king, tivra::Vec3 at, float delay) {}
    virtual void MatchPraise(float intensity) {}
    virtual void StoneFailed(int stone) {}
    virtual void StoneDeath(int stone, float delay) {}
    virtual void Message(std::string_view text, float sizeFactor) {}
    virtual void ClockStarted() {}
    virtual void Vibrated() {}

    virtual bool OpenTip(Tip tip) { return false; }
    virtual bool TipOpen(Tip tip) const { return false; }
    virtual void CloseTip(Tip tip) {}
    virtual void CloseAllTips() {}
    virtual void ExtendTip(Tip tip, float seconds) {}
    virtual bool MenuOpen() const { return false; }

    // End of game: the board clears, the score shows its final total, then fireworks and the end screen.
    virtual void ResultsQueued(const GameScore& score) {}
    virtual void EndSequenceStarted(const GameScore& score) {}
    // The background marks the end of the game (not when the end screen is skipped).
    virtual void BackgroundGameEnd() {}
    virtual void ShowFinalScore(int total) {}
    virtual void ClearHud(bool won) {}
    virtual void Fireworks(int count) {}
    virtual void CleanupFlyouts() {}
    virtual void ShowEndScreen() {}
};

}  // namespace Tivra3PrimeStonerise
