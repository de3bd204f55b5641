/*
 * Pins down the letter supply from raw random numbers to dealt letters: the generator's draws, the
 * pool they fill, the reorder into a store of 81 and the dealer that reads it. The pool and store
 * functions take the draw as a callable, so either generator can feed them. The expectations are
 * mostly exact values, so a change in the order of draws or of table entries fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "games/lettercubes/rules/legacy_random.h"
#include "games/lettercubes/rules/letters.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

TEST(LegacyRandom, GivesTheSdkSequenceForTheSameSeed) {
    // The seeds lie on both sides of the signed 32-bit limit, so arithmetic that slips into signed
    // numbers would part from the SDK's sequence.
    for (uint32_t seed : {1u, 7u, 12345u, 0x7FFFFFFFu, 0x80000001u, 0xFFFFFFFFu}) {
        LegacyRandom legacy(seed);
        Tivra3PrimeAPI::Tivra3PrimeRandom sdk(seed);
        for (int n = 0; n < 500; ++n) {
            ASSERT_EQ(legacy.GetNext(), sdk.GetNext()) << "seed " << seed << " draw " << n;
        }
        // The count starts at 1 for a fresh generator, so 500 draws leave it at 501.
        EXPECT_EQ(legacy.GetBurnCount(), 501u);
    }
}

TEST(LegacyRandom, RangesAndRefusals) {
    // b supplies the raw draws that a's results are measured against. The two must stay in step:
    // each call on a that draws is matched by one draw of b.
    LegacyRandom a(99), b(99);
    EXPECT_EQ(a.GetNextRange(5, 5), 5u);
    EXPECT_EQ(a.GetBurnCount(), 1u) << "an empty range draws nothing";
    EXPECT_EQ(a.GetNextRange(0, 0xFFFFFFFFu), b.GetNext()) << "the full range is the raw draw";
    EXPECT_EQ(a.GetNextMod(0), b.GetNext());
    const uint32_t v = b.GetNext();
    // Both ends are included, so 10 to 19 spans ten values: a raw draw of 47 would give 10 + 7 =
    // 17.
    EXPECT_EQ(a.GetNextRange(10, 19), 10 + v % 10);
    EXPECT_THROW(LegacyRandom(0), std::invalid_argument);
    try {
        a.SetSeed(5, 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "burnCount cannot be zero");
    }
    // Reset returns to the start of seed 99, which also shows that the refused SetSeed(5, 0) left
    // no trace of seed 5.
    a.Reset();
    LegacyRandom c(99);
    EXPECT_EQ(a.GetNext(), c.GetNext());
}

TEST(LetterStore, ReorderTakesThreeFromEachGroupInTheFixedCycle) {
    std::vector<char> list(81);
    for (int n = 0; n < 81; ++n) {
        // Each element holds its own index, so a value in the store tells which place of the list
        // it came from.
        list[size_t(n)] = char(n);
    }
    const std::vector<char> store = ReorderIntoStore(list);
    ASSERT_EQ(store.size(), 81u);
    const int cycle[] = {26, 17, 8,  23, 14, 5,  20, 11, 2,  25, 16, 7, 22, 13,
                         4,  19, 10, 1,  24, 15, 6,  21, 12, 3,  18, 9, 0};
    // Group c is the list's elements 3c to 3c + 2, stored last, first, middle. For j = 0, c is 26,
    // so the store opens with 80, 78, 79.
    for (int j = 0; j < 27; ++j) {
        const int c = cycle[j];
        EXPECT_EQ(store[size_t(3 * j)], char(3 * c + 2));
        EXPECT_EQ(store[size_t(3 * j + 1)], char(3 * c));
        EXPECT_EQ(store[size_t(3 * j + 2)], char(3 * c + 1));
    }
    // The current mode's two spare letters are never used.
    list.push_back(char(81));
    list.push_back(char(82));
    EXPECT_EQ(ReorderIntoStore(list), store);
    EXPECT_TRUE(ReorderIntoStore({'a', 'b'}).empty());
}

TEST(LetterStore, PoolsOfBothModes) {
    LegacyRandom random(4242);
    auto draw = [&] { return random.GetNext(); };
    const std::vector<char> old = CreateLegacyLetterStore(draw);
    ASSERT_EQ(old.size(), 81u);
    EXPECT_EQ(std::count(old.begin(), old.end(), 'e'), 10);
    // The two letters compete for one place: the draw picks one of them, so the sum is fixed while
    // the separate counts are not.
    EXPECT_EQ(std::count(old.begin(), old.end(), 'q') + std::count(old.begin(), old.end(), 'j'), 1);
    EXPECT_EQ(std::count(old.begin(), old.end(), 'z') + std::count(old.begin(), old.end(), 'x'), 1);
    EXPECT_EQ(std::count(old.begin(), old.end(), 'b'), 1);

    Tivra3PrimeAPI::Tivra3PrimeRandom sdk(4242);
    const std::vector<char> pool = LetterPool(true, [&] { return sdk.GetNext(); });
    EXPECT_EQ(pool.size(), 83u);
    EXPECT_EQ(std::string(pool.begin(), pool.begin() + 8), "eeeeeeee") << "pairs fill in table order";
    const std::string ao(pool.begin() + 18, pool.begin() + 22);
    EXPECT_EQ(ao, "aoao");

    // One seed deals the same stack twice, and the two modes deal different stacks.
    Tivra3PrimeAPI::Tivra3PrimeRandom r1(77), r2(77);
    // Each store gets a generator of its own, since making a store advances the one it draws from.
    LegacyRandom r3(77);
    const auto s1 = CreateLetterStore([&] { return r1.GetNext(); });
    const auto s2 = CreateLetterStore([&] { return r2.GetNext(); });
    const auto s3 = CreateLegacyLetterStore([&] { return r3.GetNext(); });
    EXPECT_EQ(s1, s2);
    EXPECT_NE(s1, s3);
}

TEST(LetterStore, DealerReadsCyclicallyInUpperCase) {
    std::vector<char> store(81);
    for (int n = 0; n < 81; ++n) {
        store[size_t(n)] = char('a' + n % 26);
    }
    LetterDealer dealer(store);
    // Cube 16 of the current mode takes elements 80, 0, 1, 2 and 3.
    for (int n = 0; n < 80; ++n) {
        dealer.GetRandomLetter();
    }
    // 80 % 26 is 2, so the store's last element 'c' comes out as 'C', and the next two draws wrap
    // round to elements 0 and 1.
    EXPECT_EQ(dealer.GetRandomLetter(), char('A' + 80 % 26));
    EXPECT_EQ(dealer.GetRandomLetter(), 'A');
    EXPECT_EQ(dealer.GetRandomLetter(), 'B');
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
