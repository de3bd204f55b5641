#pragma once
// Easing functions and keyed curves with tangents, which tweens, animators and tuning values share.

#include <cstddef>
#include <vector>

namespace tivra {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction of t in [0, 1]. Back and elastic eases overshoot.
float Evaluate(Ease ease, float t);

// Which of a key's sides take their weight: an unweighted side pulls a third of the way to its neighbour.
enum class WeightedMode { None, In, Out, Both };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    WeightedMode weightedMode = WeightedMode::None;
    float inWeight = 1.0f / 3;   // share of the segment before the key that its in-tangent reaches
    float outWeight = 1.0f / 3;  // share of the segment after the key that its out-tangent reaches
};

// What a curve reads before its first key or after its last: the end value, the keys again, or the keys back and
// forth.
enum class WrapMode { Clamp, Loop, PingPong };

// A curve through keyframes, cubic Hermite between them (a weighted side makes the segment a cubic Bezier in time
// and value), clamped outside unless told to wrap.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(const std::vector<Keyframe>& keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    // A key's tangents set from its neighbours, as a smooth curve through them would have them; `weight` 0 gives
    // the slope between the neighbours, 1 (and above) the mean of the slopes on either side.
    void SmoothTangents(size_t index, float weight);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float Wrapped(float time) const;

    std::vector<Keyframe> keys;  // sorted by time
};

}  // namespace tivra
