#pragma once
// Curves of the tuning written as their keys: straight segments between the points, flat outside them.

#include <initializer_list>
#include <utility>

#include "engine/core/curve.h"

namespace Tivra3PrimeCornhole {

tivra::AnimationCurve Polyline(std::initializer_list<std::pair<float, float>> points);

// The time of a curve's last key; 0 for a curve without keys.
float LastKeyTime(const tivra::AnimationCurve& curve);

}  // namespace Tivra3PrimeCornhole
