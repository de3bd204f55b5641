#pragma once
// What the field's pieces share: the value store (through the name-correcting adapter), the timers, the seeded
// stream, the hit-stop multiplier the batter's swing writes and the ball reads, and the hooks through which they
// reach the play loop and the stadium's sounds and effects.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "games/common/appkit/safe_timer_manager.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBaseball {

// The stadium's effects by identifier.
enum class EffectEnum {
    SingleHomeRun = 0,
    DoubleHomeRun = 1,
    TripleHomeRun = 2,
    GrandSlam = 3,
    SingleBillboard = 4,
    DoubleBillboard = 5,
    TripleBillboard = 6,
    OutBillboard = 7,
    MinusBillboard = 8,
    OnGrandSlamHit = 9,
    OnSoftHit = 10,
    OnHeavyHit = 11,
    PowerupHit = 12,
    PowerupActivate = 13,
    SmokeExplosion = 14,
    MainMenuFireworks = 15,
    PowerupScore = 16,
    PowerupFull1 = 17,
    PowerupFull2 = 18,
    PowerupFull3 = 19,
};

class FieldHooks {
public:
    virtual ~FieldHooks() = default;
    virtual void PlaySound(const std::string& name) {}
    // A looping sound; the handle stops it (0 is none).
    virtual int PlayLoopingSound(const std::string& name) { return 0; }
    virtual void StopLoopingSound(int handle) {}
    virtual void TriggerEffect(EffectEnum effect, std::optional<tivra::Vec3> at = std::nullopt) {}
    virtual void ShakeCamera(bool homeRun) {}
    // The hit ball reached its billboard.
    virtual void OnBillBoardHit() {}
    // A runner reached home: the play loop's runner award.
    virtual void RunnerHome() {}
    // The current hit is a home run (the diamond's lap runs instead of its pop-ins).
    virtual bool HomeRunHit() const { return false; }
    // The diamond display's animation queue for a base (1 first, 2 second, 3 third).
    virtual void QueueBaseAnimation(int base, const std::string& name) {}
    // The play loop's game clock gains seconds (a pigeon, the time powerup); the time flyout shows them.
    virtual void AddGameTime(int seconds) {}
    // Whether player `actorId`, standing at `feet`, is out of the main camera's sight (or not drawn at all).
    virtual bool IsOffScreen(int actorId, tivra::Vec3 feet) const { return false; }
    // Whether a pigeon may fly now (the clock has time and the game is not ending).
    virtual bool PigeonsMayFly() const { return true; }
    virtual void PigeonHit() {}
};

struct FieldContext {
    // The play loop's value store, timers, seeded stream and hooks: the loop owns this context and outlives
    // nothing it points at (the root holds the store, timers and stream for longer than its loop).
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store = nullptr;
    Tivra3PrimeAppKit::SafeTimerManager* timers = nullptr;
    Tivra3PrimeAPI::Tivra3PrimeRandom* random = nullptr;
    FieldHooks* hooks = nullptr;
    // 0 while a hit stands still at contact, 1 otherwise; 0 until the first swing sets it.
    float hitStopMultiplier = 0;

    FieldHooks& Hooks() {
        static FieldHooks none;
        return hooks ? *hooks : none;
    }
    double GetDouble(const std::string& key, double fallback) const {
        return store ? store->GetDouble(key, fallback) : fallback;
    }
    int GetInt(const std::string& key, int fallback) const { return store ? store->GetInt(key, fallback) : fallback; }
    std::string GetString(const std::string& key, const std::string& fallback = "") const {
        return store ? store->GetString(key, fallback) : fallback;
    }
    Tivra3PrimeAppKit::SafeTimer* Timer(const std::string& durationKey, bool unscaled = false) {
        return timers->GetNewSafeTimer(Tivra3PrimeAppKit::SafeDuration::KeyOrEndless(durationKey), unscaled);
    }
    void Release(Tivra3PrimeAppKit::SafeTimer*& timer) {
        if (timer && timers) {
            timers->ReleaseTimer(timer);
        }
        timer = nullptr;
    }
};

}  // namespace Tivra3PrimeBaseball
