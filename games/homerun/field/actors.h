#pragma once
// The players on the field: the batter at the plate (who becomes a runner when he hits), the pitcher, the catcher
// and the fielders. Each is driven through named states; the presentation draws a jointed figure from its pose
// (place, facing, state and the time in it, the swing's clip time, the fade). The batter's swing is timed so that
// the bat meets the ball exactly when the pitch reaches the hit point, then holds for the board's hit pause.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/homerun/field/ball.h"
#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

class BaseballBase;

enum class Handedness { Left = 0, Right = 1 };
enum class ActorKind { Batter, Pitcher, Catcher, Fielder };

// A named moment of a clip, in seconds from its start.
struct ClipEvent {
    float at;
    const char* name;
};
// The time of event `name` in `events`, or -1 when the clip has none.
float ClipEventTime(const std::vector<ClipEvent>& events, const char* name);
// The events of `events` whose moments lie in (from, to].
std::vector<std::string> ClipEventsBetween(const std::vector<ClipEvent>& events, float from, float to);

// The swing clips: a hit swing carries one contact event ("SwingHitBall"), a miss swing none; both begin with
// "SwingBegin" and switch the bat's trail off late in the follow-through ("TurnOffSwingFX").
struct SwingClip {
    static constexpr float kLength = 1.25f;
    static constexpr float kHitEventTime = 0.32f;
    static constexpr float kHitEventTimeRange = 0.025f;
    static constexpr float kTrailOffTime = 0.8f;
    static const std::vector<ClipEvent>& HitEvents();
    static const std::vector<ClipEvent>& MissEvents();
};
// The pitcher's clip: its "Pitch" event lets the ball go.
struct PitchClip {
    static constexpr float kLength = 0.8f;
    static constexpr float kPitchEventTime = 0.45f;
    static const std::vector<ClipEvent>& Events();
};
// The batter's getting-ready clip ends in "BatterReady".
inline constexpr float kGettingReadyLength = 0.7f;
const std::vector<ClipEvent>& GettingReadyEvents();

class Actor {
public:
    Actor(FieldContext& context, ActorKind kind, int id) : context(context), kind(kind), id(id) {}
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    FieldContext& context;
    const ActorKind kind;
    const int id;
    std::string name;
    Handedness handed = Handedness::Right;
    tivra::Vec3 position{0};
    tivra::Quat rotation{1, 0, 0, 0};
    // The state by name and how long it has run (game time).
    std::string state;
    float stateTime = 0;
    bool destroyed = false;
    // A cosmetic look: skin tone, hair colour and whether facial hair shows, picked from the engine's generator.
    int skinTone = 0, hairColor = 0, facialHair = -1;

    void SetState(const std::string& name);
    bool InState(const char* name) const { return state == name; }
    void LookAlong(tivra::Vec3 direction);
    tivra::Vec3 Forward() const;

    // Batter.
    // One of the field's bases, which live as long as the field and its actors.
    BaseballBase* m_base = nullptr;
    bool m_runningHome = false;
    bool holdsBat = true;
    float m_fadeAlpha = 0;
    bool m_fadeIn = false, m_fadeOut = false, m_usefadePosition = false;
    tivra::Vec3 m_fadeStartPosition{0}, m_fadeEndPosition{0};
    float m_fadeDistance = 3.0f;
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* m_fadeTimer = nullptr;
    Tivra3PrimeAppKit::SafeTimer* m_fadeInDelay = nullptr;
    bool m_outFinished = false;
    bool grandSlamTrail = false;
    void SetBase(BaseballBase* base);
    // A tap: the bases the board sends the batter (0 or more) for a hit, -1 early or outside, -2 late.
    void Swing(int hitType, float hitPos);
    bool IsReadyToBat() const { return InState("ActorBatterIdleState"); }
    bool IsSwingFinished() const { return !InState("ActorBatterSwingState") || swingFinished; }
    bool IsInOutState() const { return InState("ActorBatterOutState"); }
    bool IsOutFinished() const { return IsInOutState() && m_outFinished; }
    bool IsRunning() const { return InState("ActorRunningState") || InState("ActorSlideState"); }
    void BeginFadeIn();
    void BeginFadeOut();
    // The swing's clip time (seconds into the clip) and whether this swing is a hit.
    float swingClipTime = 0;
    int hitType = -1;
    bool swingFinished = false;
    bool ballHit = false;
    // The hit stop after contact has ended and the swing goes on.
    bool BatReleased() const { return batTweenOutStarted; }
    // The billboard the current hit goes to (set by the play loop before the swing).
    BallTarget swingTarget;

    // Pitcher: the ball leaves his hand at the clip's event.
    bool pitchReleased = false;
    // Catcher's time-out walk: where it began, and where the catcher stands again when the walk is left.
    tivra::Vec3 startPos{0};
    // The game over: how the game ended (`EndGameType`: time out 0, strike out 1, perfect game 2, quit 3) and how it
    // went (`IngameController::ResultType`: low 0, normal 1, daily high 2, lifetime high 3, perfect game 4). They
    // pick the batter's closing pose.
    int outType = 0;
    int resultType = 1;

    // One frame: the state's own step, then the fade (game time).
    void Update(float dt, Ball* ball);
    // After the frame's animation: the driven swing.
    void LateUpdate(Ball* ball);

private:
    void StepFade();
    void UpdateBatter(float dt);
    void LateSwing(Ball* ball);
    void TakeSwingTiming(Ball* ball);

    bool swingTimingTaken = false;
    float m_hitEventTime = 0, m_animStartTime = 0, m_ballToHitTime = 0, m_hitPauseDuration = 0.33f;
    tivra::Vec3 hitPoint{0};
    bool batTweenOutStarted = false;
};

}  // namespace Tivra3PrimeBaseball
