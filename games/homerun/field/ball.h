#pragma once
// The derby's ball: held by the pitcher, pitched in a straight spinning line to the catcher's glove on a timer
// whose progress is the clock a tap is judged by, hit on an arc to a point on its billboard, or caught. Every pitch
// is alike; the tuning is read from the value store whenever it is needed.

#include <string>

#include "engine/core/math.h"
#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

// What a hit ball flies to: its billboard slot's place and size, and what the slot shows.
struct BallTarget {
    int slot = -1;
    tivra::Vec3 position{0};
    tivra::Vec3 scale{1};
    std::string contentId;
    // Three runners on base and the batter: a grand slam if the board is a home run.
    bool basesLoaded = false;
};

class Ball {
public:
    enum class BallType { Fastball = 0, Curveball = 1, Knuckleball = 2 };
    enum class StateId { Held, Pitched, Hit, Caught };

    explicit Ball(FieldContext& context) : context(context) {}
    ~Ball();
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // The state machine's names for the four states.
    static const char* StateName(StateId state);
    StateId State() const { return state; }

    // From the pitcher's release point to the glove.
    void Pitch(tivra::Vec3 release, tivra::Vec3 glove);
    void Hit(const BallTarget& target);
    void Caught(tivra::Vec3 glove);
    void ReturnToPitcher();

    bool IsHit() const { return state == StateId::Hit; }
    bool IsCaught() const { return state == StateId::Caught; }
    bool IsHeld() const { return state == StateId::Held || state == StateId::Caught; }
    bool CanBeHit() const;
    bool CanBeCaught() const;
    // The position inside the hit window (0 earliest, 1 latest) when the ball can be hit now; 0.5 and false else.
    bool CalculateHitWindowOverlap(float& hitPosNormalised) const;
    // Pitch progress, -1 when not pitched.
    float OverallBallPosNormalised() const;
    float HitPosNormalised() const;
    bool BeforeHitZone() const;
    bool BehindHitZone() const;
    float GetHitZoneStart() const { return float(context.GetDouble("cfg_ballHitZoneStart", 0.55)); }
    float GetHitZoneEnd() const { return float(context.GetDouble("cfg_ballHitZoneEnd", 0.97)); }
    float TimeToTarget() const { return float(context.GetDouble("TimeToTarget", 2)); }
    // Signed: the pitch travels towards -z.
    float GetTimeToTargetAny(tivra::Vec3 target) const;
    // The flag stays set after the ball is back with the pitcher, until the next hit begins.
    bool BillboardIsHit() const { return billboardHit; }
    float Radius() const { return 0.1f; }

    // One frame of game time.
    void Update(float dt);

    tivra::Vec3 position{0};
    tivra::Quat rotation{1, 0, 0, 0};
    // Which trail shows: none, the pitch's, a hit's or a home run's.
    enum class Trail { None, Pitch, Standard, HomeRun } trail = Trail::None;
    const BallTarget& Target() const { return target; }

private:
    void Leave();
    float Progress() const;

    FieldContext& context;
    StateId state = StateId::Held;
    tivra::Vec3 origin{0}, glove{0};
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* pitchTimer = nullptr;
    BallTarget target;
    tivra::Vec3 hitPosition{0}, curvePosition{0}, targetPosition{0};
    float timeToTarget = 0, timer = 0;
    bool billboardHit = false;
    bool hitPauseEnded = false;
    // The flight's looping sounds: the pitch's and the hit's.
    int m_ballLoopHandle = 0, m_ballHitLoopHandle = 0;
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* delayTimer = nullptr;
};

}  // namespace Tivra3PrimeBaseball
