// Range mappings and small arithmetic of ProtoUtility, in single precision and in the stated order.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/exact_math.h"
#include "framework/util/proto_utility.h"

namespace TivProto {

// Not limited to 0 to 1: 25 in the range 10 to 20 gives 1.5. The ends may be in falling order but
// must differ.
float ProtoUtility::ValToRatio(float val, float min, float max) {
    return (val - min) / (max - min);
}

float ProtoUtility::ValToRatioClamped(float val, float min, float max) {
    return std::clamp(ValToRatio(val, min, max), 0.0f, 1.0f);
}

float ProtoUtility::RatioToVal(float ratio, float min, float max) {
    return (max - min) * ratio + min;
}

float ProtoUtility::Transformf(float val, float min0, float max0, float min1, float max1) {
    return (val - min0) / (max0 - min0) * (max1 - min1) + min1;
}

float ProtoUtility::TransformfClamped(float val, float min0, float max0, float min1, float max1) {
    float r = std::clamp((val - min0) / (max0 - min0), 0.0f, 1.0f);
    return (max1 - min1) * r + min1;
}

// Maps each axis by itself and extrapolates outside rect0, whose width and height must not be
// zero.
glm::vec2 ProtoUtility::Transform2(glm::vec2 pos, ProtoRect rect0, ProtoRect rect1) {
    return glm::vec2(rect1.x + rect1.width * (pos.x - rect0.x) / rect0.width,
                     rect1.y + rect1.height * (pos.y - rect0.y) / rect0.height);
}

glm::vec2 ProtoUtility::Transform2Clamped(glm::vec2 pos, ProtoRect rect0, ProtoRect rect1) {
    float rx = std::clamp((pos.x - rect0.x) / rect0.width, 0.0f, 1.0f);
    float ry = std::clamp((pos.y - rect0.y) / rect0.height, 0.0f, 1.0f);
    return glm::vec2(rect1.x + rect1.width * rx, rect1.y + rect1.height * ry);
}

float ProtoUtility::PowHalfCentered(float val01, float pow) {
    float v = 2 * val01 - 1;
    // Seeded draws go through it (a kick's wind), so the power is the engine's exact one.
    float a = tivra::exact::Pow(std::fabs(v), pow);
    return v >= 0 ? (a + 1) * 0.5f : (1 - a) * 0.5f;
}

// The remainder is brought up to zero or more, whatever the signs: -7 and 3 give 2, 7 and -3 give
// 1. A zero divisor returns lhs.
int ProtoUtility::Modulus(int lhs, int rhs) {
    if (rhs == 0) {
        return lhs;
    }
    if (rhs == -1) {
        return 0;  // also keeps INT_MIN / -1 from trapping
    }
    int r = lhs % rhs;
    if (r < 0) {
        r += rhs < 0 ? -rhs : rhs;
    }
    return r;
}

// Unsigned arithmetic lets the product wrap. Order matters: (1, 2) gives 35, (2, 1) gives 67.
int ProtoUtility::CombineHashCodes(int h1, int h2) {
    return int((uint32_t(h1) * 33u) ^ uint32_t(h2));
}

float ProtoUtility::SmoothLerp(float& lerpAmountOld, float lerpAmountNew) {
    float result = lerpAmountNew >= 1 ? 1.0f : (lerpAmountNew - lerpAmountOld) / (1 - lerpAmountNew);
    lerpAmountOld = lerpAmountNew;
    return result;
}

// Returns the share of what is left, for even movement towards a fixed target: duration 1 in steps
// of 0.25 gives 0.25, 1/3, 0.5 and 1.
float ProtoUtility::ProgressiveLerp(float& timeAccum, float deltaTime, float duration) {
    float a = timeAccum;
    timeAccum = a + deltaTime;
    if (a + deltaTime >= duration - std::numeric_limits<float>::denorm_min()) {
        timeAccum = duration;
        return 1;
    }
    return deltaTime / (duration - a);
}

}  // namespace TivProto
