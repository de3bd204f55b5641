#pragma once
// What a bag asks of the game around it: the tuning, the observable state and the event hub, the target board,
// the primary stream for its launch wobble, the fine-physics window, its sounds and the frame counter.

#include <string>
#include <vector>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeCornhole {

struct GameTuning;
class GameState;
class GameDelegates;
class Board;

// One sound of a bag hitting another, for a relative speed above its threshold (world units a second).
struct BagHitsBagSound {
    std::string Sound;
    float Threshold = 0;
};

// The sound of the last entry, in list order, whose threshold lies below `speed`; null when there is none.
inline const BagHitsBagSound* BagHitsBagSoundFor(const std::vector<BagHitsBagSound>& sounds, float speed) {
    const BagHitsBagSound* found = nullptr;
    for (const BagHitsBagSound& s : sounds) {
        if (s.Threshold < speed) {
            found = &s;
        }
    }
    return found;
}

class BagWorld {
public:
    virtual ~BagWorld() = default;
    virtual const GameTuning& Tuning() const = 0;
    virtual GameState& State() = 0;
    virtual GameDelegates& Delegates() = 0;
    virtual Board* TargetBoard() = 0;
    virtual Tivra3PrimeAPI::Tivra3PrimeRandom& PrimaryRandomStream() = 0;
    // The game flow halves the physics step while this is on.
    virtual void SetInHighFidelityPhysicsMode(bool on) = 0;
    virtual void PlayBagSound(const std::string& key) = 0;
    // The sounds of a bag hitting another, by the speed of the hit.
    virtual const std::vector<BagHitsBagSound>& BagHitsBagSounds() const = 0;
    virtual int FrameCount() const = 0;
};

}  // namespace Tivra3PrimeCornhole
