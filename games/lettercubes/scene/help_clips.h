#pragma once
// The moving picture of the help page about the cubes' wear, made of the game's own tiles: a word spelled on
// three cubes, each word taking a life from them, and the cubes breaking on their last so that those above drop in.
// The pages show it as a clip that the build draws from this picture (clips/make_help_clips.cpp).

#include "engine/anim/animation_clip.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeLexitileCubes {

inline constexpr tivra::Vec2 kHelpClipSize{320, 200};

// Builds the picture under `picture` (its centre the clip's) and returns the clip for an animator on it.
tivra::AnimationClip BuildWearPicture(tivra::Ui picture, int cubeLife);

}  // namespace Tivra3PrimeLexitileCubes
