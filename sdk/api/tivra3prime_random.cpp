#include "sdk/api/tivra3prime_random.h"

#include <stdexcept>

namespace Tivra3PrimeAPI {
namespace {

// The low 16 bits read as a signed number and widened back to 32 bits.
uint32_t Sx16(uint32_t v) {
    return uint32_t(int32_t(int16_t(uint16_t(v & 0xFFFF))));
}

}  // namespace

Tivra3PrimeRandom::Tivra3PrimeRandom(uint32_t iSeed) {
    SetSeed(iSeed, 1);
}

void Tivra3PrimeRandom::SetSeed(uint32_t iSeed, uint32_t burn) {
    if (iSeed == 0) {
        throw std::invalid_argument("iSeed cannot be zero");
    }
    if (burn == 0) {
        throw std::invalid_argument("burnCount cannot be zero");
    }
    origSeed = iSeed;
    burnCount = 0;
    uint32_t number = iSeed & M31_MASK;
    uint32_t s = iSeed & M16_MASK;
    // One chain runs through the first array and on into the second.
    for (int i = 0; i < 20; ++i) {
        number = s * 30903u + (number >> 16);
        (i < 10 ? mother1[i] : mother2[i - 10]) = Sx16(number);
        s = number & M16_MASK;
    }
    mother1[0] &= M15_MASK;
    mother2[0] &= M15_MASK;
    while (burnCount < burn) {
        GetNext();
    }
}

uint32_t Tivra3PrimeRandom::GetNext() {
    auto& m1 = mother1;
    auto& m2 = mother2;
    for (int i = 9; i >= 2; --i) {
        m1[i] = m1[i - 1];
        m2[i] = m2[i - 1];
    }
    uint32_t sumA = Sx16(m1[0]) + 1941u * m1[2] + 1860u * m1[3] + 1812u * m1[4] + 1776u * m1[5] + 1492u * m1[6] +
                    1215u * m1[7] + 1066u * m1[8] + 12013u * m1[9];
    uint32_t sumB = Sx16(m2[0]) + 1111u * m2[2] + 2222u * m2[3] + 3333u * m2[4] + 4444u * m2[5] + 5555u * m2[6] +
                    6666u * m2[7] + 7777u * m2[8] + 9272u * m2[9];
    m1[0] = Sx16(sumA >> 16);
    m2[0] = Sx16(sumB >> 16);
    m1[1] = Sx16(sumA);
    m2[1] = Sx16(sumB);
    uint32_t result = ((sumA & M16_MASK) << 16) + Sx16(sumB);
    lastValue = result;
    ++burnCount;
    return result;
}

int32_t Tivra3PrimeRandom::GetNextRange(int32_t minNum, int32_t maxNum) {
    uint32_t d = uint32_t(maxNum) - uint32_t(minNum);
    if (d == 0 || d == 1) {
        return minNum;
    }
    uint32_t v = GetNext();
    return int32_t(uint32_t(minNum) + v % d);
}

uint32_t Tivra3PrimeRandom::GetNextRange(uint32_t minNum, uint32_t maxNum) {
    if (minNum == maxNum) {
        return maxNum;
    }
    uint32_t v = GetNext();
    uint32_t span = maxNum - minNum;
    if (span == M32_MASK) {
        return v;
    }
    return minNum + v % (span + 1);
}

uint32_t Tivra3PrimeRandom::GetNextMod(uint32_t denom) {
    uint32_t v = GetNext();
    return denom == 0 ? v : v % denom;
}

}  // namespace Tivra3PrimeAPI
