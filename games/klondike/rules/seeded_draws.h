#pragma once
// The SDK's seeded generator as the shuffle's draw source.

#include "games/klondike/rules/shuffler.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeKlondike {

class SeededDraws : public DrawSource {
public:
    // Throws std::invalid_argument ("iSeed cannot be zero") for a zero seed.
    explicit SeededDraws(uint32_t seed) : random(seed) {}
    uint32_t GetNext() override { return random.GetNext(); }

    static DrawSourceFactory Factory() {
        return [](uint32_t seed) { return std::make_unique<SeededDraws>(seed); };
    }

private:
    Tivra3PrimeAPI::Tivra3PrimeRandom random;
};

}  // namespace Tivra3PrimeKlondike
