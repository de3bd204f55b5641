// Curve helpers of ProtoUtility: the text form that configuration values carry, and its reader.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/format.h"
#include "framework/util/proto_utility.h"

namespace TivProto {

namespace {
// Keeps empty pieces, so "a;;b" gives three parts and an empty text gives one empty part. The
// result therefore has at least one element, and a trailing separator adds an empty last part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

// Returns the share of the remaining way to cover in this step, so a caller that lerps from its
// current value to a fixed target follows the curve. With a straight 0 to 1 curve, duration 1,
// timeAccum 0.5 and deltaTime 0.25, b is 0.5 and c is 0.75, which gives 0.25 / 0.5 = 0.5. The
// caller keeps timeAccum between calls.
float ProtoUtility::ProgressiveLerpCurve(float& timeAccum, const tivra::AnimationCurve* curve, float deltaTime,
                                         float duration) {
    if (!curve) {
        return ProgressiveLerp(timeAccum, deltaTime, duration);
    }
    float a = timeAccum;
    timeAccum = a + deltaTime;
    if (a >= duration || a + deltaTime >= duration) {
        timeAccum = duration;
        return 1;
    }
    float b = curve->Evaluate(a / duration);
    float c = curve->Evaluate(timeAccum / duration);
    // At b = 1 nothing remains and the division below would be by zero; a curve that reaches 1
    // early ends the movement here, while timeAccum goes on counting.
    if (b >= 1 || c >= 1) {
        return 1;
    }
    return (c - b) / (1 - b);
}

// Writes keys as "time,value,inTangent" joined by ";", with the out tangent as an optional fourth
// field. Tangents that differ by 0.01 or less are stored as one.
std::string ProtoUtility::AnimationCurveToString(const tivra::AnimationCurve& curve) {
    std::string text;
    bool first = true;
    for (const tivra::Keyframe& key : curve.Keys()) {
        if (!first) {
            text += ";";
        }
        first = false;
        text += tivra::ShortestFloat(key.time) + "," + tivra::ShortestFloat(key.value) + "," +
                tivra::ShortestFloat(key.inTangent);
        // Keys carry no weighting here, so only a differing out tangent adds a field.
        if (std::fabs(key.outTangent - key.inTangent) > 0.01f) {
            text += "," + tivra::ShortestFloat(key.outTangent);
        }
    }
    return text;
}

// Reads only time and value of each key; further fields are ignored and the tangents are rebuilt
// as straight lines. The curve is assigned last, so it stays empty whenever the result is false.
bool ProtoUtility::TryParseAnimationCurve(const std::string& str, std::optional<tivra::AnimationCurve>& curve) {
    curve.reset();
    if (str.empty()) {
        return false;
    }
    std::vector<std::string> parts = Split(str, ';');
    if (parts.size() < 2) {
        return false;
    }
    std::vector<tivra::Keyframe> keys;
    for (const std::string& part : parts) {
        std::vector<std::string> fields = Split(part, ',');
        if (fields.size() < 2) {
            return false;
        }
        tivra::Keyframe key;
        if (!tivra::ParseFloat(tivra::Trim(fields[0]), key.time) ||
            !tivra::ParseFloat(tivra::Trim(fields[1]), key.value)) {
            return false;
        }
        keys.push_back(key);
    }
    // Both tangents facing a segment get its slope: "0,0;2,1" gives 0.5. Two neighbouring keys at
    // the same time give no finite slope and reject the text.
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        float slope = (keys[k + 1].value - keys[k].value) / (keys[k + 1].time - keys[k].time);
        if (!std::isfinite(slope)) {
            return false;
        }
        keys[k].outTangent = slope;
        keys[k + 1].inTangent = slope;
    }
    curve = tivra::AnimationCurve(keys);
    return true;
}

// Finds a time whose value is near target by bisection, which takes the curve as rising. The best
// sample seen is returned rather than the last midpoint, so a key that fits better still wins.
float ProtoAnimationCurveExtensions::ReverseEngineer(const tivra::AnimationCurve& curve, float target, int iterations) {
    const auto& keys = curve.Keys();
    if (keys.empty()) {
        throw std::out_of_range("ReverseEngineer on a curve without keys");
    }
    float best = std::numeric_limits<float>::max();
    float bestTime = 0;
    for (const auto& key : keys) {
        float e = std::fabs(key.value - target);
        if (e < best) {
            best = e;
            bestTime = key.time;
        }
    }
    float lo = keys.front().time;
    float hi = keys.back().time;
    for (int i = 0; i < iterations; ++i) {
        float mid = (hi + lo) * 0.5f;
        float v = curve.Evaluate(mid);
        float e = std::fabs(v - target);
        if (e < best) {
            best = e;
            bestTime = mid;
        }
        if (v > target) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return bestTime;
}

float ProtoUtility::AnimationCurveReverseEngineer(const tivra::AnimationCurve& curve, float target, int iterations) {
    return ProtoAnimationCurveExtensions::ReverseEngineer(curve, target, iterations);
}

}  // namespace TivProto
