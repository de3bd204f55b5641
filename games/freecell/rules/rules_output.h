#pragma once
// What the rules ask of the world around them: sounds, vibration, messages, tooltips, fly-outs, telemetry and the
// clock. The rules never touch a scene; the game's world implements this, and tests record it.

#include <optional>
#include <string>
#include <string_view>

namespace Tivra3PrimeSolitaireFreecell {

struct GameScore;

// Where a pointer event happened, in screen pixels; telemetry writes it with one decimal.
struct PointerInfo {
    float x = 0;
    float y = 0;
};
using Pointer = std::optional<PointerInfo>;

// Vibration kinds, as the host numbers them.
enum class Vibration { None = 0, Success = 1, Failure = 2, Soft = 3, Light = 4, Heavy = 5 };

// What a tooltip points at.
struct TooltipAnchor {
    enum class Kind { Cell, SettingsButton } kind = Kind::Cell;
    int cell = -1;
};

class RulesOutput {
public:
    virtual ~RulesOutput() = default;

    virtual void PlaySound(std::string_view key) {}
    virtual void Vibrate(Vibration kind) {}
    // Points shown where a card is; `addsToScore` false for points that are only shown (the score is fixed).
    virtual void ScoreFlyout(int points, int card, bool addsToScore) {}
    // An undo changed the score to `score` by `points` (the sum of what it gave and took back): they are shown
    // once, at the undo button, and join the score counter there.
    virtual void UndoToScore(int score, int points) {}
    // The heads-up display's light message ("Out of moves", "-20% points", "Can only move ...").
    virtual void LightMessage(const std::string& text, float size, bool negative) {}
    virtual void OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) {}
    virtual void CleanupToolTips() {}
    // The background's glyphs flare.
    virtual void Sizzle(float boost) {}
    virtual void Set8CardMode(bool on) {}
    virtual void CardFailed(int card) {}
    // A word of praise for a strong moment, by its strength from 0 to 1.
    virtual void Praise(float intensity) {}

    // Input telemetry: the action, the pointer (none for keys) and an optional custom pair.
    virtual void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                             std::string_view value) {}
    virtual void ReportDragStart(const Pointer& pointer) {}
    virtual void ReportDrag(const Pointer& pointer) {}
    virtual void ReportScore(int score) {}
    // The analytics histogram and counters.
    virtual void RecordPoints(int points) {}
    virtual void CountAnalytics(std::string_view counter) {}

    // The game has ended, once: the world fixes and submits the score and runs the end sequence.
    virtual void GameOver(bool won, bool aborted) {}
    // The clock the deal starts: game time and the study time before it runs.
    virtual void ConfigureClock(double maxTime, double pregameTime) {}

    // True while the settings or the quit confirmation is open: undo and the shortcut wait for them.
    virtual bool IsMenuOpen() const { return false; }
    // True while the settings screen is up: the tooltip waits stand still.
    virtual bool HintsPaused() const { return false; }
    // The player has ended a game early before: no quit hint for them.
    virtual bool HasQuitBefore() const { return false; }
};

// The game clock as the rules read it.
class RulesClock {
public:
    virtual ~RulesClock() = default;
    virtual float TimeRemaining() const = 0;
    virtual float TimeAfterStopped() const = 0;
    virtual void Stop() = 0;
    // Ends the study time (the first move does).
    virtual void SkipPreGame() = 0;
};

}  // namespace Tivra3PrimeSolitaireFreecell
