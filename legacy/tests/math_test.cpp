/*
 * Pins the rounding, division and number theory results of the legacy math helpers, mostly with
 * small tables or single values. The edge cases matter most: ties, negative operands, values
 * outside the int range and arguments that must raise.
 */
#include <gtest/gtest.h>

#include "legacy/halvex_math.h"

namespace Tivra3PrimeLegacy {
namespace {

TEST(HalvexMathTest, FloatsToInts) {
    struct Case {
        float v;
        int floor, ceil, round;
    };
    // Ties go to the even neighbour: 2.5 rounds to 2 but 3.5 to 4, and -0.5 gives 0.
    for (Case c : {Case{0.5f, 0, 1, 0}, Case{1.5f, 1, 2, 2}, Case{2.5f, 2, 3, 2}, Case{3.5f, 3, 4, 4},
                   Case{-0.5f, -1, 0, 0}, Case{-1.5f, -2, -1, -2}, Case{-2.5f, -3, -2, -2}, Case{2.4f, 2, 3, 2},
                   Case{-2.6f, -3, -2, -3}, Case{0.001f, 0, 1, 0}}) {
        EXPECT_EQ(HalvexMath::Floor(c.v), c.floor) << c.v;
        EXPECT_EQ(HalvexMath::Ceil(c.v), c.ceil) << c.v;
        EXPECT_EQ(HalvexMath::Round(c.v), c.round) << c.v;
    }
    // Values too large for an int saturate, and NaN becomes 0.
    EXPECT_EQ(HalvexMath::IntegerPart(1e12f), HalvexMath::MAX_INT);
    EXPECT_EQ(HalvexMath::IntegerPart(std::nanf("")), 0);
}

TEST(HalvexMathTest, Divisions) {
    struct Case {
        int n, d, div, floor;
    };
    // Div rounds to nearest with ties going up, so 5/2 gives 3 and -5/2 gives -2, while DivFloor
    // gives 2 and -3. In the last case DivFloor loses the final 1, as a single-precision quotient
    // would, and Div keeps it.
    for (Case c :
         {Case{5, 2, 3, 2}, Case{-5, 2, -2, -3}, Case{7, -2, -3, -4}, Case{7, 3, 2, 2}, Case{8, 3, 3, 2},
          Case{1, 2, 1, 0}, Case{-1, 2, 0, -1}, Case{0, 5, 0, 0}, Case{(1 << 24) + 1, 1, (1 << 24) + 1, 1 << 24}}) {
        EXPECT_EQ(HalvexMath::Div(c.n, c.d), c.div) << c.n << "/" << c.d;
        EXPECT_EQ(HalvexMath::DivFloor(c.n, c.d), c.floor) << c.n << "/" << c.d;
    }
    EXPECT_EQ(HalvexMath::DivFloor(1, 0), INT32_MIN);
}

TEST(HalvexMathTest, IntegerFunctions) {
    EXPECT_EQ(HalvexMath::ISqrt(15), 3);
    EXPECT_EQ(HalvexMath::ISqrt(16), 4);
    EXPECT_EQ(HalvexMath::ISqrt(0), 0);
    // 46340 squared is 2147395600; 46341 squared no longer fits in an int, so the root must be
    // found without overflowing.
    EXPECT_EQ(HalvexMath::ISqrt(2147483647), 46340);
    EXPECT_THROW(HalvexMath::ISqrt(-1), std::domain_error);
    EXPECT_EQ(HalvexMath::FindPrimes(10), (std::vector<int>{2, 3, 5, 7}));
    EXPECT_EQ(HalvexMath::FindPrimes(2), (std::vector<int>{2}));
    EXPECT_TRUE(HalvexMath::FindPrimes(1).empty());
    // 3 * 5 = 15, which is 1 modulo 7. With modulus 1 everything is congruent to 0, hence the 0
    // below.
    EXPECT_EQ(HalvexMath::MultiplicativeInverse(3, 7), 5);
    EXPECT_EQ(HalvexMath::MultiplicativeInverse(3, 1), 0);
    try {
        HalvexMath::MultiplicativeInverse(4, 8);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "X and Modulus must be coprimes (4, 8)");
    }
    try {
        HalvexMath::MultiplicativeInverse(0, -1);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "X cannot be equal or less than 0");
    }
    EXPECT_EQ(HalvexMath::GCD(12, 18), 6);
    EXPECT_EQ(HalvexMath::GCD(0, 7), 7);
    EXPECT_EQ(HalvexMath::GCD(-3, 5), 1);  // negative arguments still end
    EXPECT_TRUE(HalvexMath::IsCoprime(8, 9));
    EXPECT_FALSE(HalvexMath::IsCoprime(0, 4));
    auto st = HalvexMath::ExtendedEuclideanDivision(240, 46);
    // Checks the identity rather than one pair of coefficients, since many pairs give the divisor
    // 2, such as -9 and 47.
    EXPECT_EQ(240 * st[0] + 46 * st[1], 2);
    EXPECT_EQ(HalvexMath::Modulus(-1, 5), 4);
    EXPECT_EQ(HalvexMath::Modulus(7, 5), 2);
    // With the bounds reversed, the lower bound wins.
    EXPECT_EQ(HalvexMath::Clamp(5, 10, 0), 10);
    EXPECT_EQ(HalvexMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(HalvexMath::DistanceSQ(0, 0, 3, 4), 25);
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
