#pragma once
// Which hand the batters and the pitchers use, kept in the value store so that it follows the game: each new
// pitcher throws with the other hand than the one before, and a batter sent to the out or the minus board hands the
// bat to a batter of the other hand. Either hand is the right one until the store says otherwise.

#include <string>

#include "games/homerun/field/actors.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBaseball {

class CharacterHandednessManager {
public:
    // Made for the call at hand over the play loop's store (none: every read gives the fallback, writes are
    // dropped); it never outlives that store.
    explicit CharacterHandednessManager(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store) : store(store) {}

    Handedness BattersHand() const { return Read("cfg_battersHand", Handedness::Right); }
    Handedness PitchersHand() const { return Read("cfg_pitchersHand", Handedness::Right); }
    // The stored hand (left when none is stored) turns to the other one.
    void PitcherChangeHand() { Flip("cfg_pitchersHand", Handedness::Left); }
    // The stored hand (right when none is stored) turns to the other one.
    void BatterChangeHand() { Flip("cfg_battersHand", Handedness::Right); }
    void Initialize() {}

private:
    Handedness Read(const std::string& key, Handedness fallback) const {
        if (!store) {
            return fallback;
        }
        return store->GetInt(key, int(fallback)) == 0 ? Handedness::Left : Handedness::Right;
    }
    void Flip(const std::string& key, Handedness fallback) {
        if (store) {
            store->SetInt(key, Read(key, fallback) == Handedness::Left ? 1 : 0);
        }
    }

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store;
};

}  // namespace Tivra3PrimeBaseball
