#pragma once
// The framework's static helpers. The seeded operations are the only way games turn draws of the seeded generator
// into ranges, picks and shuffles: how many draws each one makes, and in which order, is part of what replays
// rely on, so an operation must never draw once more or once less than it does now.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/curve.h"
#include "sdk/api/tivra3prime_random.h"

namespace TivProto {

class ProtoTerrain;

using Tivra3PrimeAPI::Tivra3PrimeRandom;

// One octave of the smooth noise operations: lattice spacing in items, lattice shift and share of the sum.
struct RandomFloatArrayOctave {
    float Step = 1;
    float Offset = 0;
    float Weight = 1;
    RandomFloatArrayOctave() = default;
    RandomFloatArrayOctave(float step, float offset, float weight) : Step(step), Offset(offset), Weight(weight) {}
};

struct ProtoRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

struct ProtoRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class ProtoUtility {
    static float Clamp01(float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); }

public:
    // ---- Seeded random operations ----
    // Templates over the generator so that a test can script its draws; games pass their Tivra3PrimeRandom.

    // [0, max] by rejection; no draw for 0.
    template <typename Random>
    static uint32_t RandomUint(Random& randomStream, uint32_t max) {
        if (max == 0) {
            return 0;
        }
        uint32_t n = max + 1;
        // 2^32 - 1, not 2^32: the last bucket goes with the rest of the remainder.
        uint32_t bucket = 4294967295u / n;
        uint32_t limit = n * bucket;
        uint32_t draw = randomStream.GetNext();
        while (draw >= limit) {
            draw = randomStream.GetNext();
        }
        return draw / bucket;
    }
    // [0, maxIndex - 1]; maxIndex is a count of at least 1.
    template <typename Random>
    static int RandomIndex(Random& randomStream, int maxIndex) {
        return int(RandomUint(randomStream, uint32_t(maxIndex) - 1u));
    }
    // [min, max], both ends included.
    template <typename Random>
    static int RandomInt(Random& randomStream, int min, int max) {
        uint32_t span = uint32_t(max) - uint32_t(min);
        return int(uint32_t(min) + RandomUint(randomStream, span));
    }
    // [0, 1], 1 included; exactly one draw.
    template <typename Random>
    static float RandomFloat01(Random& randomStream) {
        uint32_t draw = randomStream.GetNext();
        // Rounded to the nearest float first, so the top 128 draws give exactly 1.
        return float(draw) * 2.3283064365386963e-10f;
    }
    template <typename Random>
    static float RandomFloat(Random& randomStream, float min, float max) {
        float r = RandomFloat01(randomStream);
        return (max - min) * r + min;
    }
    template <typename Random>
    static glm::vec2 RandomVector2(Random& randomStream, glm::vec2 min, glm::vec2 max) {
        glm::vec2 result;
        float rx = Clamp01(RandomFloat01(randomStream));
        result.x = min.x + (max.x - min.x) * rx;
        float ry = Clamp01(RandomFloat01(randomStream));
        result.y = min.y + (max.y - min.y) * ry;
        return result;
    }
    template <typename Random>
    static glm::vec3 RandomVector3(Random& randomStream, glm::vec3 min, glm::vec3 max) {
        glm::vec3 result;
        float rx = Clamp01(RandomFloat01(randomStream));
        result.x = min.x + (max.x - min.x) * rx;
        float ry = Clamp01(RandomFloat01(randomStream));
        result.y = min.y + (max.y - min.y) * ry;
        float rz = Clamp01(RandomFloat01(randomStream));
        result.z = min.z + (max.z - min.z) * rz;
        return result;
    }
    // No draw when the chance is certain either way.
    template <typename Random>
    static bool RandomRoll(Random& randomStream, float chance) {
        if (chance >= 1) {
            return true;
        }
        if (chance <= 0) {
            return false;
        }
        uint32_t threshold = uint32_t(chance * 4294967296.0f);
        return randomStream.GetNext() < threshold;
    }
    // Narrowed to float first, then as above.
    template <typename Random>
    static bool RandomRoll(Random& randomStream, double chance) {
        return RandomRoll(randomStream, float(chance));
    }

    template <typename Random, typename T>
    static T RandomSelectOne(Random& randomStream, const std::vector<T>& possibilities) {
        if (possibilities.empty()) {
            return T{};
        }
        return possibilities[size_t(RandomIndex(randomStream, int(possibilities.size())))];
    }

    // Up to num distinct elements in pick order; the caller's list is left alone.
    template <typename Random, typename T>
    static std::vector<T> RandomSelect(Random& randomStream, const std::vector<T>& possibilities, int num) {
        std::vector<T> remaining = possibilities;
        std::vector<T> result;
        for (int pick = 0; pick < num; ++pick) {
            if (remaining.empty()) {
                break;
            }
            int k = RandomIndex(randomStream, int(remaining.size()));
            result.push_back(remaining[size_t(k)]);
            remaining.erase(remaining.begin() + k);
        }
        return result;
    }

    // Distinct indices of the collection in pick order; only its size is read.
    template <typename Random, typename Collection>
    static std::vector<int> RandomSelectIndices(Random& randomStream, const Collection& possibilities, int num) {
        std::vector<int> remaining;
        remaining.reserve(int(possibilities.size()));
        for (int i = 0; i < int(possibilities.size()); ++i) {
            remaining.push_back(i);
        }
        std::vector<int> result;
        for (int pick = 0; pick < num; ++pick) {
            if (remaining.empty()) {
                break;
            }
            int k = RandomIndex(randomStream, int(remaining.size()));
            result.push_back(remaining[size_t(k)]);
            remaining.erase(remaining.begin() + k);
        }
        return result;
    }

    // In place: one draw a step, taken before the range shrinks.
    template <typename Random, typename List>
    static void RandomShuffle(Random& randomStream, List& collectionToShuffle) {
        int n = int(collectionToShuffle.size());
        while (n > 1) {
            int j = randomStream.GetNextRange(0, n);
            n = n - 1;
            using std::swap;
            swap(collectionToShuffle[size_t(n)], collectionToShuffle[size_t(j)]);
        }
    }

    // One draw when the weights sum above 0. Should float rounding carry the pick past the end, the last element
    // of positive weight is given rather than nothing.
    template <typename Random, typename Sequence, typename WeightFunc>
    static auto RandomWeightedSelect(Random& randomStream, const Sequence& collection, WeightFunc weightFunc) {
        using T = std::decay_t<decltype(*std::begin(collection))>;
        std::vector<float> weights;
        float total = 0;
        for (const auto& element : collection) {
            float w = float(weightFunc(element));
            weights.push_back(w);
            total += w;
        }
        if (!(total > 0)) {
            return T{};
        }
        float r = RandomFloat(randomStream, 0, total);
        size_t i = 0;
        const T* lastPositive = nullptr;
        for (const auto& element : collection) {
            r -= weights[i];
            if (r <= 0) {
                return T(element);
            }
            if (weights[i] > 0) {
                lastPositive = &element;
            }
            ++i;
        }
        return lastPositive ? T(*lastPositive) : T{};
    }

    // Smooth value noise in [0, 1]: each lattice point is drawn once, the first time an item needs it.
    template <typename Random>
    static std::vector<float> RandomFloat01ArrayOctaves(Random& randomStream, int count,
                                                        const std::vector<RandomFloatArrayOctave>& octaves) {
        std::vector<float> result;
        if (count <= 0) {
            return result;
        }
        float totalWeight = 0;
        for (const auto& octave : octaves) {
            totalWeight += octave.Weight;
        }
        // Lattice values live for this call, each octave's in a row over the points its items reach (a map for an
        // octave whose points can't be counted so).
        struct Row {
            int first = 0;
            std::vector<float> values;
            std::vector<char> drawn;
        };
        std::vector<Row> rows(octaves.size());
        for (size_t k = 0; k < octaves.size(); ++k) {
            const float a = octaves[k].Offset, b = octaves[k].Offset + float(count - 1) / octaves[k].Step;
            const float lo = std::floor(std::min(a, b)), hi = std::ceil(std::max(a, b));
            if (std::isfinite(lo) && std::isfinite(hi) && lo > -1e6f && hi < 1e6f && hi - lo < 1e5f) {
                rows[k].first = int(lo);
                rows[k].values.resize(size_t(hi - lo) + 1);
                rows[k].drawn.resize(rows[k].values.size());
            }
        }
        std::map<std::pair<size_t, int>, float> lattice;
        auto valueAt = [&](size_t k, int point) {
            Row& row = rows[k];
            const size_t at = size_t(int64_t(point) - row.first);
            if (!row.values.empty() && at < row.values.size()) {
                if (!row.drawn[at]) {
                    row.values[at] = RandomFloat01(randomStream);
                    row.drawn[at] = 1;
                }
                return row.values[at];
            }
            auto found = lattice.find({k, point});
            if (found != lattice.end()) {
                return found->second;
            }
            float v = RandomFloat01(randomStream);
            lattice[{k, point}] = v;
            return v;
        };
        for (int i = 0; i < count; ++i) {
            float total = 0;
            for (size_t k = 0; k < octaves.size(); ++k) {
                const auto& octave = octaves[k];
                float x = octave.Offset + float(i) / octave.Step;
                int lo = int(std::floor(x));
                int hi = int(std::ceil(x));
                float v;
                if (lo == hi) {
                    v = valueAt(k, lo);
                } else {
                    float vLo = valueAt(k, lo);
                    float vHi = valueAt(k, hi);
                    float t = Clamp01(x - float(lo));
                    v = vLo + t * (vHi - vLo);
                }
                total = total + (octave.Weight / totalWeight) * v;
            }
            result.push_back(total);
        }
        return result;
    }
    template <typename Random>
    static std::vector<float> RandomFloatArrayOctaves(Random& randomStream, int count, float minValue, float maxValue,
                                                      const std::vector<RandomFloatArrayOctave>& octaves) {
        std::vector<float> values = RandomFloat01ArrayOctaves(randomStream, count, octaves);
        for (float& v : values) {
            v = (maxValue - minValue) * Clamp01(v) + minValue;
        }
        return values;
    }

    // ---- Mappings and small arithmetic ----

    static float ValToRatio(float val, float min, float max);
    static float ValToRatioClamped(float val, float min, float max);
    static float RatioToVal(float ratio, float min, float max);
    static float Transformf(float val, float min0, float max0, float min1, float max1);
    static float TransformfClamped(float val, float min0, float max0, float min1, float max1);
    static glm::vec2 Transform2(glm::vec2 pos, ProtoRect rect0, ProtoRect rect1);
    static glm::vec2 Transform2Clamped(glm::vec2 pos, ProtoRect rect0, ProtoRect rect1);
    static glm::vec3 Explode3(float f) { return glm::vec3(f, f, f); }
    static float PowHalfCentered(float val01, float pow);
    // The non-negative remainder; a divisor of 0 gives lhs.
    static int Modulus(int lhs, int rhs);
    static int CombineHashCodes(int h1, int h2);
    static float SmoothLerp(float& lerpAmountOld, float lerpAmountNew);
    // The share of the remaining distance to cover this step so that repeated steps land exactly on duration.
    static float ProgressiveLerp(float& timeAccum, float deltaTime, float duration);
    // As ProgressiveLerp, shaped by the curve over the normalised time; without a curve, ProgressiveLerp.
    static float ProgressiveLerpCurve(float& timeAccum, const tivra::AnimationCurve* curve, float deltaTime,
                                      float duration);

    template <typename T>
    static void ListResize(std::vector<T>& list, int length) {
        size_t n = length < 0 ? 0 : size_t(length);
        while (list.size() < n) {
            list.push_back(T{});
        }
        while (list.size() > n) {
            list.pop_back();
        }
    }
    template <typename T, typename U>
    static void ListMatchLength(std::vector<T>& list, const std::vector<U>& listToMatch) {
        ListResize(list, int(listToMatch.size()));
    }

    // ---- Geometry ----

    static void Vector3FullDelta(glm::vec3 A, glm::vec3 B, glm::vec3& BA, glm::vec3& BAN, float& BAL);
    static float Vector3ElevationAngleRadians(glm::vec3 v);
    static float Vector3ElevationAngle(glm::vec3 v);
    static glm::vec3 GetClosestPointOnLineSegmentToPoint(glm::vec3 A, glm::vec3 B, glm::vec3 C);
    // In the x-z plane; the hit point keeps the ray's height.
    static std::optional<glm::vec3> IntersectRayLineSegmentXZ(const ProtoRay& ray, glm::vec3 A, glm::vec3 B);
    static bool IntersectTestRayLineSegmentXZ(const ProtoRay& ray, glm::vec3 A, glm::vec3 B);
    static int IntersectSphereLineSegment(glm::vec3 origin, float radius, glm::vec3 linePoint0, glm::vec3 linePoint1,
                                          glm::vec3& intersect0, glm::vec3& intersect1);
    // Real roots by Cardano; -1 marks an empty slot.
    static std::vector<double> CalcCubicRoots(double a, double b, double c, double d);
    static std::vector<glm::vec2> IntersectLineSegmentBezier(glm::vec2 A, glm::vec2 B, glm::vec2 C0, glm::vec2 C1,
                                                             glm::vec2 C2, glm::vec2 C3);
    static void IntersectLineSegmentBezier(glm::vec2 A, glm::vec2 B, glm::vec2 C0, glm::vec2 C1, glm::vec2 C2,
                                           glm::vec2 C3, std::vector<glm::vec2>& results);
    static glm::vec3 EvaluateQuadraticBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2);
    static glm::vec3 EvaluateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);

    // ---- Curves in text: "time,value,inTangent[,outTangent];..." ----

    static std::string AnimationCurveToString(const tivra::AnimationCurve& curve);
    // Reads times and values and makes linear tangents between neighbours. False, with no curve, for fewer than
    // two keys, an unreadable number, or two keys at the same time (their slope would not be finite).
    static bool TryParseAnimationCurve(const std::string& str, std::optional<tivra::AnimationCurve>& curve);
    // The time at which a rising curve reaches target, by bisection between its first and last key. Throws
    // std::out_of_range for a curve without keys.
    static float AnimationCurveReverseEngineer(const tivra::AnimationCurve& curve, float target, int iterations);
};

// Vector helpers; ProtoUtility's Vector3* forms forward here.
struct ProtoVector3Extensions {
    static void FullDelta(glm::vec3 A, glm::vec3 B, glm::vec3& BA, glm::vec3& BAN, float& BAL);
    static float ElevationAngleRadians(glm::vec3 v);
    static float ElevationAngle(glm::vec3 v);
    static float MagnitudeXZ(glm::vec3 v);
    static glm::vec2 ToXZ(glm::vec3 v) { return glm::vec2(v.x, v.z); }
    static glm::vec3 FromXZ(glm::vec2 v) { return glm::vec3(v.x, 0, v.y); }
    // v standing `height` above the terrain (the active one when none is given), lifted to minHeight first when
    // the ground lies below it; v itself when there is no terrain with height data (proto_terrain.cpp).
    static glm::vec3 AdjustedHeightToTerrain(glm::vec3 v, float height, const ProtoTerrain* terrain = nullptr,
                                             std::optional<float> minHeight = std::nullopt);
    // v.y becomes the terrain's height at v plus `height`, without the terrain's own height; left alone without one.
    static void HeightToTerrain(glm::vec3& v, float height, const ProtoTerrain* terrain = nullptr);
};

struct ProtoAnimationCurveExtensions {
    static float ReverseEngineer(const tivra::AnimationCurve& curve, float target, int iterations);
};

}  // namespace TivProto
