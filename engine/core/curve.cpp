/*
 * Shapes values over time in two ways: fixed easing formulas on a progress from 0 to 1, and curves
 * through keyframes. A curve keeps its keys sorted by time as they are added, and evaluation
 * depends on that order to find the two keys around a time. A reading is first wrapped into the
 * curve's span, then answered from an end key, a held step, a weighted Bezier or a plain cubic, in
 * that order. The weighted search takes a fixed number of steps so that its results repeat
 * exactly.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"

namespace tivra {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
        return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d)
        return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

}  // namespace

// A tween can carry a piece that a touch picks up mid-flight, so its easing runs on the exact functions: the same
// frame puts the piece on the same pixel on every processor.
float Evaluate(Ease ease, float t) {
    // Progress outside the range reads as the nearer end. A NaN fails both comparisons and stays
    // NaN.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // As c3 is c1 + 1, the back easings start at 0 and end at 1 in spite of swinging past their
    // range.
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - exact::Cos(t * kPi / 2);
        case Ease::OutSine:
            return exact::Sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(exact::Cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The in-out forms join two halves that meet at 0.5. Here 0.75 gives 1 - 0.25 / 2 =
            // 0.875.
            return t < 0.5f ? 2 * t * t : 1 - exact::Pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - exact::Pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - exact::Pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - exact::Pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - exact::Pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - exact::Pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - exact::Pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // The power alone would start at 2 to the -10, about 0.001, instead of 0. OutExpo has
            // the same gap at its end.
            return t == 0 ? 0 : exact::Pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - exact::Pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1)
                return t;
            return t < 0.5f ? exact::Pow(2.0f, 20 * t - 10) / 2 : (2 - exact::Pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - exact::Pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * exact::Pow(t - 1, 3.0f) + c1 * exact::Pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (exact::Pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (exact::Pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // The ends are returned as they are, because the formula leaves about -0.0005 at the
            // start.
            if (t == 0 || t == 1)
                return t;
            return -exact::Pow(2.0f, 10 * t - 10) * exact::Sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1)
                return t;
            return exact::Pow(2.0f, -10 * t) * exact::Sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1)
                return t;
            return t < 0.5f ? -(exact::Pow(2.0f, 20 * t - 10) * exact::Sin((20 * t - 11.125f) * c5)) / 2
                            : (exact::Pow(2.0f, -20 * t + 10) * exact::Sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is none of the listed eases, which then acts as linear.
    return t;
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& k) {
    for (const Keyframe& key : k) {
        AddKey(key);  // keeps keys of equal time in the order given
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get a flat slope instead of a division by zero. The outer tangents
    // can stay 0, since beyond the end keys Evaluate returns their values without reading
    // tangents.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends give 3t² - 2t³ between them: a quarter of the way in time is
    // 0.15625 of the way in value.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the place after every key of the same or an earlier time, which keeps the keys sorted
    // and puts a new key behind its equals.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    keys.insert(at, key);
}

namespace {

bool WeighsOut(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}

bool WeighsIn(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

// A weighted segment: a cubic Bezier in (time, value) whose inner points lie along the tangents, at the weights'
// shares of the span. The curve's time runs monotonically for weights in [0, 1], so the parameter at `time` is found
// by halving a fixed number of times: the same steps, and the same bits, everywhere.
float EvaluateWeighted(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    // A side without a weight uses a third, the share at which a Bezier matches the plain cubic
    // with the same tangent.
    const float wa = WeighsOut(a) ? std::clamp(a.outWeight, 0.0f, 1.0f) : 1.0f / 3;
    const float wb = WeighsIn(b) ? std::clamp(b.inWeight, 0.0f, 1.0f) : 1.0f / 3;
    // From a key at time 0 and value 1, with a span of 2, a weight of 0.5 and a tangent of 3, the
    // inner point is (1, 4).
    const float x1 = a.time + wa * span, y1 = a.value + wa * span * a.outTangent;
    const float x2 = b.time - wb * span, y2 = b.value - wb * span * b.inTangent;
    auto bezier = [](float p0, float p1, float p2, float p3, float u) {
        const float v = 1 - u;
        return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
    };
    float lo = 0, hi = 1;
    // Each pass halves the bracket around the parameter whose time is the one asked for; 32 passes
    // go past the precision of a float.
    for (int i = 0; i < 32; ++i) {
        const float mid = (lo + hi) / 2;
        if (bezier(a.time, x1, x2, b.time, mid) < time) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // The parameter found on the time axis is used on the value axis, which gives the height of
    // the curve at that time.
    return bezier(a.value, y1, y2, b.value, (lo + hi) / 2);
}

}  // namespace

// Sets one slope for both sides of a key from its neighbours, so the curve passes through without
// a corner. An index past the end does nothing, and a lone key gets a flat tangent.
void AnimationCurve::SmoothTangents(size_t index, float weight) {
    if (index >= keys.size()) {
        return;
    }
    Keyframe& k = keys[index];
    const bool hasBefore = index > 0, hasAfter = index + 1 < keys.size();
    auto slope = [](const Keyframe& p, const Keyframe& q) {
        return q.time == p.time ? 0.0f : (q.value - p.value) / (q.time - p.time);
    };
    float tangent = 0;
    if (hasBefore && hasAfter) {
        const Keyframe& p = keys[index - 1];
        const Keyframe& q = keys[index + 1];
        const float across = slope(p, q);
        const float mean = (slope(p, k) + slope(k, q)) / 2;
        const float w = std::clamp(weight, 0.0f, 1.0f);
        // Weight 0 takes the slope from neighbour to neighbour, weight 1 the mean of the two
        // adjoining slopes. For keys (0, 0), (1, 2) and (4, 2) these are 0.5 and 1, so a weight of
        // 0.5 sets 0.75.
        tangent = across + w * (mean - across);
    } else if (hasBefore) {
        tangent = slope(keys[index - 1], k);
    } else if (hasAfter) {
        tangent = slope(k, keys[index + 1]);
    }
    k.inTangent = k.outTangent = tangent;
}

// Reads the first and last key, so there must be at least one; Evaluate checks that before
// calling.
float AnimationCurve::Wrapped(float time) const {
    const float first = keys.front().time, last = keys.back().time;
    const float span = last - first;
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    // Written as a negation so that a NaN span is caught along with a zero one, before anything
    // divides by it. Times that are not finite go back as they came, for Evaluate to settle.
    if (mode == WrapMode::Clamp || !(span > 0) || !std::isfinite(time)) {
        return time;
    }
    const float along = time - first;
    if (mode == WrapMode::Loop) {
        // Rounding down also brings times before the first key into the span. For keys from 0 to
        // 2, time 5 reads at 1 and time -0.5 at 1.5, while time 2 itself reads at 0.
        return first + (along - std::floor(along / span) * span);
    }
    const float period = 2 * span;
    // There and back makes one period, and its second half is mirrored. For keys from 0 to 2 the
    // period is 4, so time 3 reads at 1 on the way back.
    const float inPeriod = along - std::floor(along / period) * period;
    return first + (inPeriod <= span ? inPeriod : period - inPeriod);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    time = Wrapped(time);
    // A time that is not a number finds no segment: it reads the end.
    if (std::isnan(time)) {
        return keys.back().value;
    }
    // With both end checks done, the search below finds a key that is neither the first nor past
    // the last, so it and the one before it exist. A single key is answered here too.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Takes the first key strictly later than the time. Where several keys share a time, the
    // segment starts at the last of them, which makes a jump in value there.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    // Comes before both formulas, since an infinite tangent would turn their sums into infinity or
    // NaN. Either tangent facing the segment is enough to hold it.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;  // a stepped key holds its value
    }
    // One weighted side is enough; the other then takes the default third.
    if (WeighsOut(a) || WeighsIn(b)) {
        return EvaluateWeighted(a, b, time);
    }
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    // The four cubic Hermite weights. Tangents are slopes per unit of time, so they are multiplied
    // by the span to fit t. Halfway from (0, 0) to (2, 4) with flat tangents gives 2; an out
    // tangent of 4 adds 0.125 * 2 * 4 and gives 3.
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace tivra
