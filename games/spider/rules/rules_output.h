#pragma once
// What the rules ask of the world around them: sounds, vibration, fly-outs, tips, telemetry, the clock and the
// submission. The rules never touch a scene; the game's world implements this, and tests record it.

#include <optional>
#include <string_view>

namespace Tivra3PrimeSpider {

struct GameScore;

// Where a pointer event happened, in screen pixels; telemetry writes it with one decimal.
struct PointerInfo {
    float x = 0;
    float y = 0;
    int pointerId = 0;
};
using Pointer = std::optional<PointerInfo>;

enum class Vibration { Success = 1, Light = 4, Heavy = 5 };

enum class Tip { None, DrawPile, BonusColumn };

class RulesOutput {
public:
    virtual ~RulesOutput() = default;

    virtual void PlaySound(std::string_view key) {}
    virtual void StopDealSound() {}
    // The player skips the deal: the start screen's intro sound, if it still plays, stops with it.
    virtual void SkipDealAnimation() {}
    virtual void Vibrate(Vibration kind) {}
    // Points shown where a card turned (or turned back), or where a run was cleared.
    virtual void ScoreFlyout(int points, int card) {}

    virtual void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                             std::string_view value) {}
    virtual void ReportDragStart(const Pointer& pointer) {}
    virtual void ReportDrag(const Pointer& pointer) {}
    virtual void ReportScore(int score) {}
    virtual void CountAnalytics(std::string_view counter) {}

    virtual void OpenTip(Tip tip) {}
    virtual void CloseTip(Tip tip) {}
    virtual bool IsTipOpen(Tip tip) const { return false; }
    // The first-time flags of the draw piles and the bonus column, kept per player.
    virtual bool FeatureLearned(Tip tip) const { return false; }
    virtual void SetFeatureLearned(Tip tip) {}

    // A run of `suit` was cleared and `sequences` are now complete: the spiders answer half a second later.
    virtual void SequenceCleared(int sequences, int suit) {}
    virtual void CardRejected(int card) {}

    // Game-over hands the final record over exactly once; the world submits it and runs the sequences.
    virtual void GameOver(const GameScore& score, bool won, bool aborted) {}
    virtual void ConfigureClock(double maxTime, double pauseTime) {}
    // True while the pause or the end-early screen is open: undo waits for them.
    virtual bool IsMenuOpen() const { return false; }
    // Focus went away during play: the world opens the pause screen.
    virtual void PauseOnFocusLoss() {}
};

class RulesClock {
public:
    virtual ~RulesClock() = default;
    virtual float TimeRemaining() const = 0;
    virtual bool IsPaused() const = 0;
    virtual void Stop() = 0;
    virtual void EndPregame() = 0;
};

}  // namespace Tivra3PrimeSpider
