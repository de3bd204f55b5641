/*
 * Pins the seeded generator and the integer math helpers to exact expected values, so a change in
 * their arithmetic shows up as a failed comparison. The generator tests build a Tivra3PrimeRandom
 * from a seed, draw from it, and compare the draws, the burn count and the two state arrays. Draws
 * advance the generator, so the order of calls within a test is part of what is expected, and
 * Reset takes it back to the state just after seeding. The math tests call static functions and
 * share no state.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sdk/api/tivra3prime_math.h"
#include "sdk/api/tivra3prime_random.h"

using namespace Tivra3PrimeAPI;

namespace {

// Advances the caller's generator by n draws, so the burn count rises by n and later calls
// continue from there.
std::vector<uint32_t> Draws(Tivra3PrimeRandom& random, int n) {
    std::vector<uint32_t> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        out.push_back(random.GetNext());
    }
    return out;
}

}  // namespace

// Construction already burns one draw, which is why LastValue is set and the count is 1 before the
// test draws. Five more draws bring it to 6.
TEST(Tivra3PrimeRandom, KnownSequences) {
    struct Case {
        uint32_t seed;
        uint32_t burned;
        std::vector<uint32_t> next;
    };
    const Case cases[] = {
        {1, 0xADCEC07E, {0x7E65D2AB, 0x38D557AB, 0x90E94157, 0x56B90024, 0xEEC6ED40}},
        {12345, 0x5F951913, {0x81E702F3, 0x805B7145, 0xE91F2037, 0xA5987FC7, 0xC1F7E306}},
        {0xFFFFFFFF, 0xC9E46A7A, {0x4DB989BD, 0xCD61779C, 0xF0811EBF, 0xDD1BE99D, 0xD2583BD1}},
    };
    for (const Case& c : cases) {
        Tivra3PrimeRandom random(c.seed);
        EXPECT_EQ(random.LastValue(), c.burned) << c.seed;
        EXPECT_EQ(random.GetBurnCount(), 1u);
        EXPECT_EQ(Draws(random, 5), c.next) << c.seed;
        EXPECT_EQ(random.GetBurnCount(), 6u);
    }
}

// Each state word holds 16 bits widened with its sign: 0xDC2C has its top bit set and is kept as
// 0xFFFFDC2C, while 0x5F95 stays as it is. Element 1 of the two arrays holds the halves of the
// last draw, 0x5F95 and 0x1913 for 0x5F951913.
TEST(Tivra3PrimeRandom, StateWordsAreSignExtended) {
    Tivra3PrimeRandom random(12345);
    // The state after seeding and the one burned draw.
    std::array<uint32_t, 10> mother1 = {0x1D7B, 0x5F95,     0x7746, 0x2A06, 0x1288,
                                        0x1309, 0xFFFFDC2C, 0x0C6D, 0x61BD, 0x7BF7};
    std::array<uint32_t, 10> mother2 = {0x0375,     0x1913, 0xFFFFB7E3, 0xFFFFE243, 0x7C9A,
                                        0xFFFFACC7, 0x0502, 0xFFFFD5E7, 0x327D,     0x1438};
    EXPECT_EQ(random.Mother1(), mother1);
    EXPECT_EQ(random.Mother2(), mother2);
}

// The top bit is masked off for the sequence, so 0x80000001 draws like 1, yet GetSeed gives back
// the value as it was passed.
TEST(Tivra3PrimeRandom, OnlyTheLow31BitsOfTheSeedCount) {
    Tivra3PrimeRandom a(1), b(0x80000001);
    EXPECT_EQ(Draws(a, 20), Draws(b, 20));
    EXPECT_EQ(b.GetSeed(), 0x80000001u);
}

// Ranges reduce the raw draw by remainder. Seed 1 first draws 0x7E65D2AB, which is 2120602283,
// giving 3 for the range 0 to 10, 83 for mod 100, and 1 + 5 = 6 for the dice.
TEST(Tivra3PrimeRandom, RangesAndTheirDrawCounts) {
    Tivra3PrimeRandom random(1);
    std::vector<int> ints;
    ints.reserve(5);
    for (int i = 0; i < 5; ++i) {
        // The signed form excludes its upper bound. The draw is reduced as unsigned: the third
        // one, 2431205719, is above the int range and still gives 9.
        ints.push_back(random.GetNextRange(0, 10));
    }
    EXPECT_EQ(ints, (std::vector<int>{3, 7, 9, 2, 2}));

    random.Reset();
    std::vector<uint32_t> dice;
    dice.reserve(5);
    for (int i = 0; i < 5; ++i) {
        // The unsigned form includes its upper bound, so 6 can come up.
        dice.push_back(random.GetNextRange(1u, 6u));
    }
    EXPECT_EQ(dice, (std::vector<uint32_t>{6, 6, 2, 5, 3}));

    random.Reset();
    std::vector<uint32_t> mods;
    mods.reserve(5);
    for (int i = 0; i < 5; ++i) {
        mods.push_back(random.GetNextMod(100));
    }
    EXPECT_EQ(mods, (std::vector<uint32_t>{83, 7, 19, 72, 72}));

    random.Reset();
    // A range with one possible value returns it without drawing. The count therefore stays at 1
    // through these three calls, and the next call still gets the seed's first draw.
    EXPECT_EQ(random.GetNextRange(5, 6), 5);
    EXPECT_EQ(random.GetNextRange(5, 5), 5);
    EXPECT_EQ(random.GetNextRange(4u, 4u), 4u);
    EXPECT_EQ(random.GetBurnCount(), 1u);
    // A modulus of zero returns the raw draw instead of dividing. The full unsigned range below
    // does the same, since its span of 2^32 wraps to zero in 32 bits.
    EXPECT_EQ(random.GetNextMod(0), 0x7E65D2ABu);
    EXPECT_EQ(random.GetNextRange(0u, 0xFFFFFFFFu), 0x38D557ABu);
}

TEST(Tivra3PrimeRandom, SeedingErrorsLeaveTheStateAlone) {
    Tivra3PrimeRandom random(7);
    auto before = random.Mother1();
    // The inner catch checks the text and rethrows, so the outer macro can check the type as well.
    EXPECT_THROW(
        {
            try {
                random.SetSeed(0, 1);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "iSeed cannot be zero");
                throw;
            }
        },
        std::invalid_argument);
    try {
        random.SetSeed(7, 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "burnCount cannot be zero");
    }
    // With both arguments zero, the seed is the one reported.
    try {
        random.SetSeed(0, 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "iSeed cannot be zero");
    }
    EXPECT_EQ(random.Mother1(), before);
    EXPECT_EQ(random.GetSeed(), 7u);
    // The count starts over with a new seed: 3, not 3 added to the earlier 1.
    random.SetSeed(9, 3);
    EXPECT_EQ(random.GetBurnCount(), 3u);
}

// Div rounds halves upwards, so 7/2 gives 4 and -7/2 gives -3. DivFloor goes to the lower integer,
// so -7/2 gives -4.
TEST(Tivra3PrimeMath, RoundedAndFlooredDivision) {
    struct Case {
        int n, d, div, floor;
    };
    for (Case c : {Case{7, 2, 4, 3}, Case{-7, 2, -3, -4}, Case{9, 4, 2, 2}, Case{10, 4, 3, 2}, Case{-9, -3, 3, 3},
                   Case{1, 3, 0, 0}, Case{2, 3, 1, 0}}) {
        EXPECT_EQ(Tivra3PrimeMath::Div(c.n, c.d), c.div) << c.n << "/" << c.d;
        EXPECT_EQ(Tivra3PrimeMath::DivFloor(c.n, c.d), c.floor) << c.n << "/" << c.d;
    }
    EXPECT_THROW(Tivra3PrimeMath::Div(1, 0), std::domain_error);
    EXPECT_THROW(Tivra3PrimeMath::DivFloor(1, 0), std::domain_error);
}

// Round sends halves to the even neighbour, unlike Div: 2.5 gives 2 and 3.5 gives 4. IntegerPart
// cuts towards zero, so -0.5 gives 0 where Floor gives -1.
TEST(Tivra3PrimeMath, FloatToInt) {
    EXPECT_EQ(Tivra3PrimeMath::Round(2.5f), 2);
    EXPECT_EQ(Tivra3PrimeMath::Round(3.5f), 4);
    EXPECT_EQ(Tivra3PrimeMath::Round(-2.5f), -2);
    EXPECT_EQ(Tivra3PrimeMath::Round(-3.5f), -4);
    EXPECT_EQ(Tivra3PrimeMath::IntegerPart(-2.7f), -2);
    EXPECT_EQ(Tivra3PrimeMath::IntegerPart(-0.5f), 0);
    EXPECT_EQ(Tivra3PrimeMath::Floor(-0.5f), -1);
    EXPECT_EQ(Tivra3PrimeMath::Ceil(0.1f), 1);
    // Truncation is numeric, so large magnitudes no longer go wrong through an exponent text.
    EXPECT_EQ(Tivra3PrimeMath::IntegerPart(12345678.0f), 12345678);
    // Values outside the int range saturate at its ends.
    EXPECT_EQ(Tivra3PrimeMath::IntegerPart(3e9f), 2147483647);
    EXPECT_EQ(Tivra3PrimeMath::IntegerPart(-3e9f), INT32_MIN);
}

TEST(Tivra3PrimeMath, NumberTheory) {
    EXPECT_EQ(Tivra3PrimeMath::ISqrt(0), 0);
    EXPECT_EQ(Tivra3PrimeMath::ISqrt(15), 3);
    EXPECT_EQ(Tivra3PrimeMath::ISqrt(16), 4);
    // The largest int is the edge case: 46341 squared is 2147488281, which no longer fits in an
    // int.
    EXPECT_EQ(Tivra3PrimeMath::ISqrt(2147483647), 46340);
    EXPECT_THROW(Tivra3PrimeMath::ISqrt(-1), std::runtime_error);

    EXPECT_TRUE(Tivra3PrimeMath::FindPrimes(1).empty());
    EXPECT_EQ(Tivra3PrimeMath::FindPrimes(20), (std::vector<int32_t>{2, 3, 5, 7, 11, 13, 17, 19}));

    // 3 * 5 = 15 = 2 * 7 + 1, so 5 is the inverse of 3 modulo 7.
    EXPECT_EQ(Tivra3PrimeMath::MultiplicativeInverse(3, 7), 5);
    try {
        Tivra3PrimeMath::MultiplicativeInverse(2, 4);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "X and Modulus must be coprimes (2, 4)");
    }
    EXPECT_THROW(Tivra3PrimeMath::MultiplicativeInverse(0, 4), std::runtime_error);
    auto st = Tivra3PrimeMath::ExtendedEuclideanDivision(240, 46);
    // Checks the identity and not the coefficients, since many pairs satisfy it; -9 and 47 are
    // one: -2160 + 2162 = 2.
    EXPECT_EQ(240 * st[0] + 46 * st[1], 2);

    EXPECT_EQ(Tivra3PrimeMath::GCD(12, 18), 6);
    EXPECT_EQ(Tivra3PrimeMath::GCD(0, 5), 5);
    EXPECT_TRUE(Tivra3PrimeMath::IsCoprime(0, 1));
    // The greatest common divisor has to be exactly 1, and for two zeros it is not.
    EXPECT_FALSE(Tivra3PrimeMath::IsCoprime(0, 0));
    EXPECT_TRUE(Tivra3PrimeMath::IsCoprime(9, 4));
    EXPECT_FALSE(Tivra3PrimeMath::IsCoprime(9, 6));

    // The result takes a non-negative value here, where the built-in % would give -1.
    EXPECT_EQ(Tivra3PrimeMath::Modulus(-1, 5), 4);
    // The limits come as minimum, then maximum, and are not swapped when reversed. The minimum is
    // tested first: 5 is below 10 and gives 10, while 15 passes that test and is then cut to 0.
    EXPECT_EQ(Tivra3PrimeMath::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Tivra3PrimeMath::Clamp(15, 10, 0), 0);
    EXPECT_EQ(Tivra3PrimeMath::Clamp(5, 0, 10), 5);
    EXPECT_EQ(Tivra3PrimeMath::DistanceSQ(0, 0, 3, 4), 25);
}
