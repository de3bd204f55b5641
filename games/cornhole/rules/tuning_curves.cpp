/*
 * Builds straight-segment curves by giving both ends of every segment its own slope as tangent.
 */
#include "games/cornhole/rules/tuning_curves.h"

#include <vector>

namespace Tivra3PrimeCornhole {

// Times must strictly increase, since equal neighbours divide by zero. {0, 14}, {1, 52} gives
// slope 38.
tivra::AnimationCurve Polyline(std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    std::vector<tivra::Keyframe> keys;
    for (size_t i = 0; i < p.size(); ++i) {
        tivra::Keyframe key;
        key.time = p[i].first;
        key.value = p[i].second;
        if (i > 0) {
            key.inTangent = (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first);
        }
        if (i + 1 < p.size()) {
            key.outTangent = (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first);
        }
        keys.push_back(key);
    }
    return tivra::AnimationCurve(keys);
}

float LastKeyTime(const tivra::AnimationCurve& curve) {
    // The Empty test guards back(), which needs at least one key.
    return curve.Empty() ? 0.0f : curve.Keys().back().time;
}

}  // namespace Tivra3PrimeCornhole
