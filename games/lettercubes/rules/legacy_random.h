#pragma once
// The older mode's seeded generator: two lag-8 multiply-with-carry sequences whose words are signed 16-bit values,
// seeded by a 16-bit multiply-with-carry chain. It gives exactly the SDK generator's sequence for the same seed; its
// arithmetic is kept as the older mode's stacks were dealt with it, every step fixed to the bit.

#include <array>
#include <cstdint>

namespace Tivra3PrimeLexitileCubes {

class LegacyRandom {
public:
    // Throws std::invalid_argument for a zero seed.
    explicit LegacyRandom(uint32_t seed);

    // Throws std::invalid_argument ("iSeed cannot be zero", "burnCount cannot be zero"), the state unchanged.
    void SetSeed(uint32_t seed, uint32_t burn);
    void Reset() { SetSeed(origSeed, 1); }
    uint32_t GetSeed() const { return origSeed; }
    uint32_t GetBurnCount() const { return burnCount; }
    uint32_t GetNext();
    // [min, max], both ends included; no draw when they are equal.
    uint32_t GetNextRange(uint32_t min, uint32_t max);
    // [0, denom); the raw draw for 0.
    uint32_t GetNextMod(uint32_t denom);

private:
    uint32_t origSeed = 0;
    uint32_t lastValue = 0;
    // Each word holds a signed 16-bit value.
    std::array<int32_t, 10> mother1{};
    std::array<int32_t, 10> mother2{};
    uint32_t burnCount = 0;
};

}  // namespace Tivra3PrimeLexitileCubes
