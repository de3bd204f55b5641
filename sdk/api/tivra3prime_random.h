#pragma once
// The seeded generator behind every draw that must replay identically for the same start record: two lag-8
// multiply-with-carry sequences of 16-bit words, seeded by a 16-bit multiply-with-carry chain. Every step is
// fixed to the bit, so keep the arithmetic exactly as it stands.

#include <array>
#include <cstdint>

namespace Tivra3PrimeAPI {

class Tivra3PrimeRandom {
public:
    static constexpr uint32_t M16_LONG = 65536;
    static constexpr uint32_t M16_MASK = 0xFFFF;
    static constexpr uint32_t M16_MASK_PLUS_ONE = 65536;
    static constexpr uint32_t M15_MASK = 0x7FFF;
    static constexpr uint32_t M31_MASK = 0x7FFFFFFF;
    static constexpr uint32_t M32_MASK = 0xFFFFFFFF;

    // Throws std::invalid_argument for a zero seed.
    explicit Tivra3PrimeRandom(uint32_t iSeed);

    // Reseeds and makes burnCount draws. Throws std::invalid_argument ("iSeed cannot be zero",
    // "burnCount cannot be zero") and leaves the state as it was.
    void SetSeed(uint32_t iSeed, uint32_t burnCount);
    void Reset() { SetSeed(origSeed, 1); }
    uint32_t GetSeed() const { return origSeed; }
    uint32_t GetBurnCount() const { return burnCount; }

    uint32_t GetNext();
    // [minNum, maxNum): no draw when the span is 0 or 1.
    int32_t GetNextRange(int32_t minNum, int32_t maxNum);
    // [minNum, maxNum], both ends included: no draw when they are equal.
    uint32_t GetNextRange(uint32_t minNum, uint32_t maxNum);
    // [0, denom); the raw draw for 0.
    uint32_t GetNextMod(uint32_t denom);

    uint32_t LastValue() const { return lastValue; }
    const std::array<uint32_t, 10>& Mother1() const { return mother1; }
    const std::array<uint32_t, 10>& Mother2() const { return mother2; }

private:
    uint32_t origSeed = 0;
    uint32_t lastValue = 0;
    std::array<uint32_t, 10> mother1{};
    std::array<uint32_t, 10> mother2{};
    uint32_t burnCount = 0;
};

}  // namespace Tivra3PrimeAPI
