/*
 * Produces a repeatable sequence of 32-bit numbers from a non-zero seed. SetSeed fills two lag
 * arrays, whose element 0 is a carry and element 1 the newest word, and discards the first
 * outputs; GetNext then advances both arrays and joins their newest words. The range and modulo
 * methods reduce one such number.
 */
#include "games/lettercubes/rules/legacy_random.h"

#include <stdexcept>

namespace Tivra3PrimeLexitileCubes {
namespace {

// Reads the low half as signed: 0xFFFF becomes -1 and 0x8000 becomes -32768.
int32_t Low16Signed(uint32_t v) {
    return int32_t(int16_t(uint16_t(v & 0xFFFFu)));
}

// Sums of the lag words, in 32-bit two's complement with wrap-around.
int32_t Wrap(int64_t v) {
    return int32_t(uint32_t(uint64_t(v)));
}

}  // namespace

LegacyRandom::LegacyRandom(uint32_t seed) {
    SetSeed(seed, 1);
}

void LegacyRandom::SetSeed(uint32_t seed, uint32_t burn) {
    if (seed == 0) {
        throw std::invalid_argument("iSeed cannot be zero");
    }
    if (burn == 0) {
        throw std::invalid_argument("burnCount cannot be zero");
    }
    origSeed = seed;
    burnCount = 0;
    uint32_t x = seed & 0x7FFFFFFFu;
    uint32_t lo = seed & 0xFFFFu;
    for (int n = 0; n < 20; ++n) {
        // The low half is multiplied and the high half carried in. Seed 1 gives 30903, then
        // 954995409, whose low half 4817 is stored.
        x = lo * 30903u + (x >> 16);
        (n < 10 ? mother1[n] : mother2[n - 10]) = Low16Signed(x);
        lo = x & 0xFFFFu;
    }
    // The carries.
    mother1[0] &= 0x7FFF;
    mother2[0] &= 0x7FFF;
    while (burnCount < burn) {
        GetNext();
    }
}

uint32_t LegacyRandom::GetNext() {
    auto& a = mother1;
    auto& b = mother2;
    // Runs from the oldest word down, so that each is copied before it is overwritten.
    for (int n = 9; n >= 2; --n) {
        a[n] = a[n - 1];
        b[n] = b[n - 1];
    }
    const int32_t sum1 = Wrap(int64_t(a[0]) + 1941LL * a[2] + 1860LL * a[3] + 1812LL * a[4] + 1776LL * a[5] +
                              1492LL * a[6] + 1215LL * a[7] + 1066LL * a[8] + 12013LL * a[9]);
    const int32_t sum2 = Wrap(int64_t(b[0]) + 1111LL * b[2] + 2222LL * b[3] + 3333LL * b[4] + 4444LL * b[5] +
                              5555LL * b[6] + 6666LL * b[7] + 7777LL * b[8] + 9272LL * b[9]);
    // Arithmetic shifts: the carries keep their sign.
    a[0] = sum1 >> 16;
    b[0] = sum2 >> 16;
    a[1] = Low16Signed(uint32_t(sum1));
    b[1] = Low16Signed(uint32_t(sum2));
    // The signed low half may borrow from the high half.
    const int32_t result = Wrap(int64_t(uint32_t(a[1]) << 16) + b[1]);
    lastValue = uint32_t(result);
    ++burnCount;
    return uint32_t(result);
}

uint32_t LegacyRandom::GetNextRange(uint32_t min, uint32_t max) {
    // Equal bounds use up no draw. Otherwise both ends are included: for 3 to 7 the span is 5, and
    // a draw of 12 gives 5.
    if (min == max) {
        return min;
    }
    const uint32_t v = GetNext();
    const uint32_t span = max - min + 1u;
    // The span wraps to 0 for the full 32-bit range, where a modulo would divide by zero.
    if (span == 0) {
        return v;
    }
    return min + v % span;
}

uint32_t LegacyRandom::GetNextMod(uint32_t denom) {
    const uint32_t v = GetNext();
    return denom == 0 ? v : v % denom;
}

}  // namespace Tivra3PrimeLexitileCubes
