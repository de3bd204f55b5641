// The physics library built here measures its joints' angles through our exact inverse angle functions, not the
// C library's, whose last bit differs between x86-64 and 64-bit Arm (atan2f, asinf, acosf, atanf and tanf do, for
// one argument in a hundred to one in a thousand): a six-axis joint calls btAtan2 and btAsin every step.
#include <gtest/gtest.h>

#include <LinearMath/btScalar.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/exact_math.h"

namespace tivra {
namespace {

// Arguments across the ranges the solver feeds them: angles of several turns, ratios of all sizes, and values at
// and past the ends of asin's and acos's domain.
std::vector<float> Arguments(float lo, float hi) {
    std::vector<float> all;
    uint32_t state = 2463534242u;
    for (int i = 0; i < 4000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        all.push_back(lo + (hi - lo) * float(state >> 8) / float(1 << 24));
    }
    for (float edge : {lo, hi, 0.0f, -0.0f, 1e-7f, -1e-7f}) {
        all.push_back(edge);
    }
    return all;
}

bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST(BulletMath, InverseAngleFunctionsAreTheExactOnes) {
#ifdef TIVRA_SYSTEM_BULLET
    GTEST_SKIP() << "Debian's Bullet libraries call the C library's functions";
#endif
    int wrong = 0;
    auto expect = [&wrong](const char* name, float x, float got, float want) {
        if (!Same(got, want) && ++wrong <= 10) {
            ADD_FAILURE() << name << "(" << x << ") gave " << got << ", tivra::exact gives " << want;
        }
    };
    for (float x : Arguments(-20.0f, 20.0f)) {
        expect("btTan", x, btTan(x), exact::Tan(x));
        expect("btAtan", x, btAtan(x), exact::Atan(x));
        expect("btAtan2", x, btAtan2(x, 20.0f - std::abs(x)), exact::Atan2(x, 20.0f - std::abs(x)));
        expect("btAtan2", x, btAtan2(-0.5f, x), exact::Atan2(-0.5f, x));
    }
    // asin and acos clamp their argument to -1..1 first, as the library always did.
    for (float x : Arguments(-1.25f, 1.25f)) {
        const float clamped = x < -1 ? -1.0f : (x > 1 ? 1.0f : x);
        expect("btAsin", x, btAsin(x), exact::Asin(clamped));
        expect("btAcos", x, btAcos(x), exact::Acos(clamped));
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tivra
