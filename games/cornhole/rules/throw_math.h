#pragma once
// The arithmetic of a throw: its category for the callouts, the grade of its release against the timing marker,
// the offset its errors give the aim, and the ballistic launch velocity that carries the bag to its target.
// Everything here decides where a bag lands, so its trigonometry is tivra::exact's.

#include "engine/core/math.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/throw_data.h"

namespace Tivra3PrimeCornhole {

// Low up to 22 degrees of loft, high from 38; a spin above 0.7 with a roll past 29 degrees cuts the throw.
EThrowType CategorizeThrow(const ThrowData& t, const GameTuning& tuning);
// A scratch throw from the pull handle's thumb: loft from thumbY in [-0.5, 0.5] (high at the bottom), twist thumbX,
// full spin.
EThrowType CategorizeThrow(float thumbX, float thumbY, const GameTuning& tuning);

// The loft of a throw in degrees.
float GetWorkingLoft(const ThrowData& t, const GameTuning& tuning);

// The grade of a release with the marker at p: Perfect only at exactly 0, the marker's resting frame.
EThrowQuality GradeRelease(float p, float badThreshold, float okayThreshold);

// The aim's offset on the board plane's (across, along) axes from a throw's errors and the turn's seed.
tivra::Vec2 ThrowPointOffset(const ThrowData& t, float aimErrorSeed, const GameTuning& tuning);

// A bag of a throw aimed short of the board has passed the mark where the camera turns to its close-up: a point
// `offset` short of the board's centre along the board's forward direction (away from the thrower, whichever end
// of the field the board stands at).
bool PassedBadThrowMark(tivra::Vec3 bag, tivra::Vec3 boardPosition, tivra::Vec3 boardForward, float offset);

}  // namespace Tivra3PrimeCornhole
