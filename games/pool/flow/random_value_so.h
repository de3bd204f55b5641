#pragma once
// The game's seeded generator, carried from the start record's "Seed" to every component that draws. Each one
// derives its own stream from it (the rack, the rules, the automatic break), so that one component's draws never
// shift another's and a game replays identically for the same start record.

#include <cstdint>
#include <memory>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimePool {

class RandomValueSO {
public:
    // A generator for this game, replacing the last one. A seed the generator refuses (0) throws as it does
    // ("iSeed cannot be zero") and the previous generator stays.
    void Initialize(uint32_t seed) { Tivra3PrimeRandom = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed); }
    // Null until the first Initialize.
    Tivra3PrimeAPI::Tivra3PrimeRandom* GetRandom() const { return Tivra3PrimeRandom.get(); }
    // The seed a component starts its own stream from; 1 before any start record.
    uint32_t StreamSeed() const { return Tivra3PrimeRandom ? Tivra3PrimeRandom->GetSeed() : 1; }

private:
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> Tivra3PrimeRandom;
};

}  // namespace Tivra3PrimePool
