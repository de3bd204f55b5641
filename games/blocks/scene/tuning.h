#pragma once
// The game's tuning in one place: how long its sounds last, the banner, and the pace of the stand-in player
// that answers the screens while no interface draws them.

#include <vector>

#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath::Tuning {

// Sound names with their lengths in seconds; the bundle holds their recipes.
const std::vector<Tivra3PrimeLegacy::SoundClip>& EffectClips();
const std::vector<Tivra3PrimeLegacy::SoundClip>& MusicClips();

constexpr float TIMES_UP_BANNER_SECONDS = 2.0f;
constexpr float END_SCREEN_ANIMATION_SECONDS = 3.0f;
// Without a drawn interface the screens answer themselves after these delays (ms).
constexpr int HEADLESS_START_DELAY = 500;
constexpr int HEADLESS_PAGES_DELAY = 300;
constexpr int HEADLESS_SUBMIT_DELAY = 4000;

}  // namespace Tivra3PrimeTilepath::Tuning
