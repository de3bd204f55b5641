#pragma once
// The sound keys the rules and screens play, mapped to the bundle's sounds and tunes, and the vibration each game
// event plays.

#include <optional>
#include <string_view>

#include "games/bubbles/rules/audio_config.h"
#include "games/bubbles/rules/tuning.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBubblePopper {

std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

using Tivra3PrimeAPI::Tivra3VibrationType;

// The vibration of each moment of play, as authored.
struct GlobalVibrationsConfig {
    Tivra3VibrationType BubbleShot = Tivra3VibrationType::Light;
    Tivra3VibrationType WallImpact = Tivra3VibrationType::Tiny;
    // A shot coming to rest; one that pops what it meets lands a little firmer.
    Tivra3VibrationType BubbleImpact = Tivra3VibrationType::Tiny;
    Tivra3VibrationType poppingImpact = Tivra3VibrationType::Soft;
    Tivra3VibrationType HopperReload = Tivra3VibrationType::Selection;
    Tivra3VibrationType HopperRotate = Tivra3VibrationType::Selection;
    Tivra3VibrationType PowerupAcquired = Tivra3VibrationType::Success;
    Tivra3VibrationType PowerupSelected = Tivra3VibrationType::Selection;
    // A dragged or tapped powerup let go, whatever became of it.
    Tivra3VibrationType PowerupCombined = Tivra3VibrationType::Rigid;
    // The clock's warnings: a minute, 30 and 10 seconds left, and the last seconds.
    Tivra3VibrationType TimeWarning = Tivra3VibrationType::Warning;
};
inline constexpr GlobalVibrationsConfig kVibrations;

// What a powerup bubble's landing feels and sounds like in place of a plain bubble's; an empty sound keeps the
// plain one.
struct FeedbackData {
    Tivra3VibrationType BubbleImpact = Tivra3VibrationType::Tiny;
    std::string_view SoundBubbleImpact;
    // The loop a powerup keeps up while it acts (the grease's hiss as its shot glides).
    std::string_view SoundPowerupLoop;
};
// The feel and sounds of a bubble of this colour or powerup id, where it has its own; none for a plain colour.
std::optional<FeedbackData> GetFeedbackOverride(const GridConfigSO& config, int colorId);

}  // namespace Tivra3PrimeBubblePopper
