/*
 * Turns short lists of points into animation curves with zero slopes at the keys. FlyPath splits
 * its points into an x and a y curve, both added to the clip under the same path.
 */
#include "games/common/ui/path_keys.h"

#include <vector>

namespace Tivra3PrimeCommon {

tivra::AnimationCurve EasedKeys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

void FlyPath(tivra::AnimationClip& clip, const std::string& path,
             std::initializer_list<std::pair<float, tivra::Vec2>> keys, float home) {
    // The closing keys repeat the last value, which an empty list does not have.
    if (keys.size() == 0) {
        return;
    }
    std::vector<tivra::Keyframe> xs, ys;
    for (const auto& [t, p] : keys) {
        xs.push_back({t, p.x, 0, 0});
        ys.push_back({t, p.y, 0, 0});
    }
    // With a last x of 40 and `home` at 1.5, x stays 40 until 1.5 and is 0 at 1.51. Keys are
    // appended unsorted, so `home` belongs after the last point's time.
    xs.push_back({home, xs.back().value, 0, 0});
    xs.push_back({home + 0.01f, 0, 0, 0});
    ys.push_back({home, ys.back().value, 0, 0});
    ys.push_back({home + 0.01f, 0, 0, 0});
    clip.Track(path, tivra::AnimatedProperty::PositionX, tivra::AnimationCurve(xs))
        .Track(path, tivra::AnimatedProperty::PositionY, tivra::AnimationCurve(ys));
}

}  // namespace Tivra3PrimeCommon
