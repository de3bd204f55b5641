#pragma once
// What the rules ask of the world around them: sounds, vibration, fly-outs, telemetry, the clock and the
// submission. The rules never touch a scene; the game's world implements this, and tests record it.

#include <optional>
#include <string>
#include <string_view>

namespace Tivra3PrimeKlondike {

struct GameScore;

// Where a pointer event happened, in screen pixels; telemetry writes it with one decimal.
struct PointerInfo {
    float x = 0;
    float y = 0;
    int pointerId = 0;
};
using Pointer = std::optional<PointerInfo>;

// Where a fly-out starts. For a card the view adds its own offset; `atParent` starts it at what the card lies on.
struct FlyoutAnchor {
    enum class Kind { Card, CardParent, Deck } kind = Kind::Card;
    int card = -1;
    // Lowered by this many column steps (a card revealed deep in a column).
    bool lowered = false;
};

// Vibration kinds, as the host numbers them.
enum class Vibration {
    None = 0,
    Success = 1,
    Failure = 2,
    Soft = 3,
    Light = 4,
    Heavy = 5,
    Selection = 6,
    Tiny = 7,
    Rigid = 8,
    Warning = 9
};

class RulesOutput {
public:
    virtual ~RulesOutput() = default;

    virtual void PlaySound(std::string_view key) {}
    // A sound that starts after `delay` seconds of game time.
    virtual void PlaySoundDelayed(std::string_view key, float delay) { PlaySound(key); }
    virtual void StopDealSound() {}
    virtual void Vibrate(Vibration kind) {}
    virtual void ScoreFlyout(int points, const FlyoutAnchor& at, bool deckReshuffle) {}

    // Input telemetry: the action, the pointer (none for keys) and an optional custom pair.
    virtual void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                             std::string_view value) {}
    virtual void ReportDrag(const Pointer& pointer) {}
    virtual void ReportScore(int score) {}
    virtual void CountAnalytics(std::string_view counter) {}

    // Card presentation that carries no state of its own.
    virtual void CardFailed(int card) {}
    virtual void CardDrawn(int card, bool towardsLeft) {}
    virtual void CardReturned(int card) {}

    // Game-over hands the final record over exactly once; the world submits it and runs the sequences.
    virtual void GameOver(const GameScore& score, bool won, bool aborted) {}
    // The deal may only start once the clock has been set up by the world.
    virtual void ConfigureClock(double maxTime, double pauseTime, int pauseLimit) {}

    // True while the settings or the end-early screen is open: undo waits for them.
    virtual bool IsMenuOpen() const { return false; }
    // Focus went away during play: the world opens the pause screen unless it is open.
    virtual void PauseOnFocusLoss() {}
    virtual void StopMusic() {}
};

// The game clock as the rules read it.
class RulesClock {
public:
    virtual ~RulesClock() = default;
    virtual float TimeRemaining() const = 0;
    virtual float MaxTime() const = 0;
    virtual bool IsPaused() const = 0;
    // Stops the countdown for good.
    virtual void Stop() = 0;
    virtual void EndPregame() = 0;
};

}  // namespace Tivra3PrimeKlondike
