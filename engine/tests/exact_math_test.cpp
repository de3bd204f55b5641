#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/exact_math.h"
#include "engine/core/math.h"

namespace tivra {
namespace {

// How many units in the last place of a double the result lies from the long-double reference.
double UlpsOff(double result, long double reference) {
    double nearest = double(reference);
    double unit = std::nextafter(std::fabs(nearest), std::numeric_limits<double>::infinity()) - std::fabs(nearest);
    if (nearest == 0)
        unit = std::numeric_limits<double>::denorm_min();
    return double(std::fabs((long double)result - reference) / (long double)unit);
}

struct Measure {
    const char* name;
    std::function<double(double, double)> ours;
    std::function<long double(long double, long double)> reference;
    double low, high;  // the first argument's range
    double secondLow, secondHigh;
    double bound;  // in units in the last place
};

// Every function against the platform's long-double maths over its range, at its documented accuracy. The worst
// case found is printed, for the record.
TEST(ExactMath, EachFunctionIsWithinItsDocumentedUnitsOfTheLongDoubleAnswer) {
    const Measure measures[] = {
        {"Sin", [](double x, double) { return exact::Sin(x); }, [](long double x, long double) { return sinl(x); },
         -1e5, 1e5, 0, 0, 2},
        {"Sin small", [](double x, double) { return exact::Sin(x); },
         [](long double x, long double) { return sinl(x); }, -4, 4, 0, 0, 1.5},
        {"Cos", [](double x, double) { return exact::Cos(x); }, [](long double x, long double) { return cosl(x); },
         -1e5, 1e5, 0, 0, 2.5},
        {"Tan", [](double x, double) { return exact::Tan(x); }, [](long double x, long double) { return tanl(x); },
         -1.5, 1.5, 0, 0, 3},
        {"Exp", [](double x, double) { return exact::Exp(x); }, [](long double x, long double) { return expl(x); },
         -700, 700, 0, 0, 1},
        {"Exp small", [](double x, double) { return exact::Exp(x); },
         [](long double x, long double) { return expl(x); }, -2, 2, 0, 0, 1},
        {"Log", [](double x, double) { return exact::Log(x); }, [](long double x, long double) { return logl(x); },
         1e-300, 1e300, 0, 0, 1},
        {"Log near 1", [](double x, double) { return exact::Log(x); },
         [](long double x, long double) { return logl(x); }, 0.5, 2, 0, 0, 1.5},
        {"Atan", [](double x, double) { return exact::Atan(x); }, [](long double x, long double) { return atanl(x); },
         -50, 50, 0, 0, 1.5},
        {"Atan2", [](double y, double x) { return exact::Atan2(y, x); },
         [](long double y, long double x) { return atan2l(y, x); }, -10, 10, -10, 10, 2.5},
        {"Asin", [](double x, double) { return exact::Asin(x); }, [](long double x, long double) { return asinl(x); },
         -1, 1, 0, 0, 3},
        {"Acos", [](double x, double) { return exact::Acos(x); }, [](long double x, long double) { return acosl(x); },
         -1, 1, 0, 0, 3},
        {"Pow", [](double x, double y) { return exact::Pow(x, y); },
         [](long double x, long double y) { return powl(x, y); }, 0.01, 20, -3, 3, 16},
    };
    std::mt19937_64 random(20301);
    for (const Measure& m : measures) {
        std::uniform_real_distribution<double> first(m.low, m.high), second(m.secondLow, m.secondHigh);
        double worst = 0, worstAt = 0;
        for (int i = 0; i < 20000; ++i) {
            // Logarithms are tried across their exponents, the rest evenly.
            double x = m.name == std::string("Log")
                           ? std::exp2(std::uniform_real_distribution<double>(-990, 990)(random))
                           : first(random);
            double y = m.secondHigh > m.secondLow ? second(random) : 0;
            double off = UlpsOff(m.ours(x, y), m.reference(x, y));
            if (off > worst) {
                worst = off;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, m.bound) << m.name << " at " << worstAt;
        std::printf("%-10s worst %.3f units in the last place\n", m.name, worst);
    }
}

TEST(ExactMath, EdgesAndWholePowers) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(exact::Sin(inf)));
    EXPECT_TRUE(std::isnan(exact::Log(-1.0)));
    EXPECT_EQ(exact::Log(0.0), -inf);
    EXPECT_EQ(exact::Exp(1000.0), inf);
    EXPECT_EQ(exact::Exp(-1000.0), 0);
    EXPECT_EQ(exact::Exp(0.0), 1);
    EXPECT_EQ(exact::Log(1.0), 0);
    EXPECT_EQ(exact::Atan2(0.0, -1.0), 3.141592653589793);
    EXPECT_EQ(exact::Atan2(-0.0, -1.0), -3.141592653589793);
    EXPECT_EQ(exact::Atan2(1.0, 0.0), 1.5707963267948966);
    EXPECT_EQ(exact::Atan2(-inf, inf), -0.7853981633974483);
    EXPECT_EQ(exact::Pow(3.0, 4.0), 81);
    EXPECT_EQ(exact::Pow(-2.0, 3.0), -8);
    EXPECT_EQ(exact::Pow(2.0, -2.0), 0.25);
    EXPECT_EQ(exact::Pow(-2.0, 63.0), -std::ldexp(1.0, 63));
    EXPECT_TRUE(std::isnan(exact::Pow(-2.0, 0.5)));
    EXPECT_EQ(exact::Pow(0.0, 0.0), 1);
    EXPECT_EQ(exact::Sin(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(exact::Cos(3.14159265f), -1.0f);
    EXPECT_TRUE(std::isfinite(exact::Sin(1e300)));  // a turn taken off first: some answer, the same everywhere
}

// Hypot in float, over the whole range of exponents: squares that would overflow or vanish in float don't.
TEST(ExactMath, HypotIsWithinAUnitOfTheFloatOfTheLongDoubleAnswer) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-120, 120);
    for (int i = 0; i < 20000; ++i) {
        const float x = std::ldexp(mantissa(random), exponent(random));
        const float y = std::ldexp(mantissa(random), exponent(random));
        const float reference = float(hypotl(x, y));
        const float ours = exact::Hypot(x, y);
        ASSERT_LE(std::fabs(ours - reference),
                  std::nextafter(reference, std::numeric_limits<float>::infinity()) - reference)
            << x << ", " << y;
    }
    EXPECT_EQ(exact::Hypot(3.0f, -4.0f), 5.0f);
    EXPECT_EQ(exact::Hypot(std::ldexp(3.0f, 100), std::ldexp(4.0f, 100)), std::ldexp(5.0f, 100));
    EXPECT_EQ(exact::Hypot(0.0f, 0.0f), 0.0f);
}

// The bits of many answers, folded into one number: another processor, library or compiler flag that gives one bit
// otherwise fails here, which is what the scores of every game rely on.
TEST(ExactMath, TheSameBitsEverywhere) {
    uint64_t fold = 14695981039346656037ull;
    auto take = [&fold](double v) {
        fold ^= std::bit_cast<uint64_t>(v);
        fold *= 1099511628211ull;
    };
    for (int i = -2000; i <= 2000; ++i) {
        double x = i * 0.0137;
        take(exact::Sin(x));
        take(exact::Cos(x));
        take(exact::Atan2(x, 1.5 - x));
        take(exact::Exp(x * 0.1));
        take(exact::Log(std::fabs(x) + 0.001));
        take(exact::Pow(std::fabs(x) + 0.5, 1.7));
        take(double(exact::Sin(float(x))));
    }
    EXPECT_EQ(fold, 11536114924675265290ull) << "fold " << fold;
}

// Poses made from angles (a camera's projection, its turns, the blend between two of its rotations) feed the mapping
// from a touch to a table: they follow glm's to within float rounding, and their bits are pinned like the functions'.
TEST(ExactMath, PosesFromAnglesFollowGlmAndKeepTheirBits) {
    uint64_t fold = 14695981039346656037ull;
    auto take = [&fold](float v) {
        fold ^= std::bit_cast<uint32_t>(v);
        fold *= 1099511628211ull;
    };
    auto near = [](float ours, float theirs) {
        return std::fabs(ours - theirs) <= 4e-6f * std::max(1.0f, std::fabs(theirs));
    };
    for (int i = -90; i <= 90; ++i) {
        const float angle = float(i) * 0.0731f;
        const Vec3 axis = glm::normalize(Vec3(0.3f, 1.0f, -0.2f * float(i % 5)));
        const Quat ours = AngleAxisRadians(angle, axis), theirs = glm::angleAxis(angle, axis);
        for (int c = 0; c < 4; ++c) {
            EXPECT_TRUE(near(ours[c], theirs[c])) << "turn " << angle << " part " << c;
            take(ours[c]);
        }
        const Quat from = AngleAxisRadians(0.4f, Vec3(0, 1, 0));
        const float t = float(i + 90) / 180.0f;
        const Quat blend = Slerp(from, ours, t), glmBlend = glm::slerp(from, ours, t);
        for (int c = 0; c < 4; ++c) {
            // glm's turns the long way when the two are more than half a turn apart; ours and the camera's take the
            // short one, so compare up to the sign.
            const float sign = glm::dot(blend, glmBlend) < 0 ? -1.0f : 1.0f;
            EXPECT_TRUE(near(blend[c], sign * glmBlend[c])) << "blend " << t << " part " << c;
            take(blend[c]);
        }
        const float fov = 10.0f + float(i + 90) * 0.8f;
        const Mat4 projection = PerspectiveLH(fov * kDegToRad, 0.5625f, 0.3f, 1000.0f);
        const Mat4 glmProjection = glm::perspectiveLH_NO(glm::radians(fov), 0.5625f, 0.3f, 1000.0f);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                EXPECT_TRUE(near(projection[c][r], glmProjection[c][r])) << "fov " << fov << " at " << c << r;
                take(projection[c][r]);
            }
        const Vec3 euler = ToEulerDegrees(EulerDegrees(Vec3(float(i) * 0.9f, float(i) * 1.7f, float(i) * -0.4f)));
        take(euler.x), take(euler.y), take(euler.z);
    }
    // Identical rotations blend to themselves, not to a division by nothing.
    const Quat q = AngleAxisRadians(1.0f, Vec3(0, 0, 1));
    EXPECT_EQ(Slerp(q, q, 0.5f), q);
    EXPECT_EQ(fold, 4398604232494908788ull) << "fold " << fold;
}

}  // namespace
}  // namespace tivra
