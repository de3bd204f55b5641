#pragma once
// The sound keys of the game's moments, which the rules, the feedback and the screens play through the sound table.

#include <array>

namespace Tivra3PrimeBubblePopper {

// The sound key of each moment of the game, as the sound table names them.
struct GlobalAudioConfig {
    const char* SoundBubbleShot = "Shot";
    const char* SoundBubblePop = "Pop";
    // A shot that pops more than five: the bigger pop.
    const char* soundBubblePopBig = "PopBig";
    const char* SoundWallImpact = "WallImpact";
    const char* SoundBubbleImpact = "BubbleImpact";
    const char* SoundHopperRotate = "HopperRotate";
    const char* SoundHopperReload = "HopperReload";
    const char* SoundPowerupAcquired = "PowerupAcquired";
    const char* SoundPowerupCombined = "PowerupCombined";
    const char* SoundPowerupSelected = "PowerupSelected";
    const char* SoundPowerupDropped = "PowerupDropped";
    const char* SoundPowerupError = "PowerupError";
    const char* SoundPowerupFull = "PowerupFull";
    const char* SoundPopupMessage = "PopupMessage";
    std::array<const char*, 3> SoundsColorCleared{"ColorCleared1", "ColorCleared2", "ColorCleared3"};
    // The pre-game clock has run out and the game's clock starts: "TIMER STARTED!".
    const char* SoundTimerStarted = "TimerStarted";
    const char* SoundQuotaNew = "QuotaNew";
    const char* SoundQuotaFailed = "QuotaFailed";
    const char* SoundQuotaCompleted = "QuotaCompleted";
    const char* SoundIntro = "Intro";
    const char* SoundOutro = "Outro";
    const char* SoundResultsAppear = "ResultsAppear";
    // Ticks on over and over while a summary line counts its number up.
    const char* SoundScoreLoop = "SoundScoreLoop";
    const char* SoundTimeout = "Timeout";
    const char* SoundAbort = "Abort";
    const char* SoundFinish = "Finish";
    const char* SoundOverflow = "Overflow";
    const char* SoundColorBonus = "ColorBonus";
    const char* SoundFinalClear = "FinalClear";
    // Bubbles dropped off the board as they fall away.
    const char* soundBubblesDropped = "Drop";
};
inline constexpr GlobalAudioConfig kAudioConfig;

}  // namespace Tivra3PrimeBubblePopper
