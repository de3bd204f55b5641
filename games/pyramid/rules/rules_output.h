#pragma once
// What the rules ask of the world around them: sounds, vibration, fly-outs, effects, telemetry, tooltips and the
// submission. The rules never touch a scene; the game's world implements this, and tests record it.

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace Tivra3PrimeStonerise {

struct GameScore;

// Where a pointer event happened, in screen pixels.
struct PointerInfo {
    float x = 0;
    float y = 0;
};
using Pointer = std::optional<PointerInfo>;

// Vibration kinds, as the host numbers them.
enum class Vibration { None = 0, Success = 1, Failure = 2, Soft = 3, Light = 4, Heavy = 5 };

// The tooltips the rules open.
enum class Tip { Study, Play, HoldCell, Stock, Quit, Blocked };

class RulesOutput {
public:
    virtual ~RulesOutput() = default;

    virtual void PlaySound(std::string_view key) {}
    virtual void PlaySoundDelayed(std::string_view key, float delay) { PlaySound(key); }
    virtual void StopDealSound() {}
    virtual void Vibrate(Vibration kind) {}
    // Points that fly from a world position to the score after `delay` seconds; `toHud` false leaves them there.
    virtual void ScoreFlyout(int points, tivra::Vec3 at, float delay, bool toHud) {}
    virtual void UndoFlyout(int points) {}
    virtual void TimeBonusFlyout(int points) {}
    // A stone landed its match: the burst of its pair's art at that place.
    virtual void MatchEffect(int artIndex, bool king, tivra::Vec3 at, float delay) {}
    // The praise line and the background's boost for a match of this intensity.
    virtual void MatchPraise(float intensity) {}
    virtual void StoneFailed(int stone) {}
    virtual void StoneDeath(int stone, float delay) {}
    // The clock's message line.
    virtual void Message(std::string_view text, float sizeFactor) {}
    virtual void ClockStarted() {}

    // Tooltips: `Open` answers whether it opened; the world closes them when asked or when it wants.
    virtual bool OpenTip(Tip tip) { return false; }
    virtual bool TipOpen(Tip tip) const { return false; }
    virtual void CloseTip(Tip tip) {}
    virtual void CloseAllTips() {}
    virtual void ExtendTip(Tip tip, float seconds) {}
    // True while the settings or the end-early screen is open: hints wait for them.
    virtual bool MenuOpen() const { return false; }

    // Input telemetry.
    virtual void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                             std::string_view value) {}
    virtual void ReportDragStart(const Pointer& pointer) {}
    virtual void ReportDrag(const Pointer& pointer) {}
    virtual void ReportScore(int score) {}

    // Stored player flags the rules read and write.
    virtual int GetStored(std::string_view key, int defaultValue) const { return defaultValue; }
    virtual void SetStored(std::string_view key, int value) {}
    // The lifetime best, or nothing while the best scores are not known.
    virtual std::optional<float> LifetimeBest() const { return 0.0f; }

    // Game over hands the final record over exactly once; the world submits it and runs the sequences.
    virtual void GameOver(const GameScore& score, bool won, bool aborted) {}
};

// The game clock as the rules read it.
class RulesClock {
public:
    virtual ~RulesClock() = default;
    virtual float TimeRemaining() const = 0;
    virtual float MaxTime() const = 0;
    virtual void Stop() = 0;
    // Ends the study time; the clock calls back `GameLogic::OnPreGameTimeComplete` once.
    virtual void EndPregame() = 0;
};

}  // namespace Tivra3PrimeStonerise
