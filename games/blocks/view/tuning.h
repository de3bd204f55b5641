#pragma once
// The game's tuning in one place: how long its sounds last, the banner and the end screen's animation.

#include <vector>

#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath::Tuning {

// The sounds of the game itself with their lengths in seconds; the theme registers the rest.
const std::vector<Tivra3PrimeLegacy::SoundClip>& EffectClips();
const std::vector<Tivra3PrimeLegacy::SoundClip>& MusicClips();

constexpr float kTimesUpBannerSeconds = 2.0f;
constexpr float kEndScreenAnimationSeconds = 3.0f;
// The sky's turn from day to night, as long as a game of the default length.
constexpr float kDayNightCycleSeconds = 180.0f;

}  // namespace Tivra3PrimeTilepath::Tuning
