#pragma once
// Keys of the help pages' motions: eased curves through (time, value) points, and a part's path (a finger's, a
// ball's) as its two position curves, back where it stands once the path is done.

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"

namespace Tivra3PrimeCommon {

// A curve through (time, value) keys, flat at each, so that it eases in and out of every one.
tivra::AnimationCurve EasedKeys(std::initializer_list<std::pair<float, float>> keys);

// The part at `path` moves through the (time, offset from where it stands) points; it holds the last one until
// `home` and is back at its own place a hundredth of a second later, while a hidden part's jump goes unseen. No
// points add nothing to the clip.
void FlyPath(tivra::AnimationClip& clip, const std::string& path,
             std::initializer_list<std::pair<float, tivra::Vec2>> keys, float home);

}  // namespace Tivra3PrimeCommon
