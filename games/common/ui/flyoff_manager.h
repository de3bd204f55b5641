#pragma once
// Score fly-offs: a small text, as a rule the points just won, that starts where they were won, waits a moment,
// travels along its kind's curves to the score readout (or drifts, or stays), and is gone after its kind's linger,
// telling its requester when it arrives so that the points join the displayed score. Each kind of fly-off has its
// tuning (`FlyoffTuning`, in the game's `FlyoffTuningLibrary`): its duration, linger, start delay, path, curves and
// sounds. Positions are points of the interface canvas from its bottom-left corner; the fly-offs run on scaled time
// unless `unscaledTime`.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {

// A fly-off's kind: any game's own enum of kinds converts to it.
struct FlyoffKind {
    int value = 0;
    constexpr FlyoffKind() = default;
    template <typename Kind>
        requires std::is_enum_v<Kind>
    constexpr FlyoffKind(Kind kind) : value(int(kind)) {}  // NOLINT(google-explicit-constructor)
    bool operator==(const FlyoffKind&) const = default;
};

enum class EFlyoffMovementPattern { DriftFromWorldPos = 0, FixedPosition = 1, ToUIElement = 2 };

struct FlyoffTuning {
    FlyoffKind Type;
    float Duration = 0.5f;  // seconds of movement
    float LingerTime = 0;   // seconds it stays after arriving
    float MoveStartDelay = 0;
    EFlyoffMovementPattern MovementPattern = EFlyoffMovementPattern::ToUIElement;
    tivra::Vec2 DriftVel{0, 0};  // drifting's velocity, or the bulge of the path to the score
    tivra::AnimationCurve LerpXCurve, LerpYCurve;
    std::string StartSound, StartMovingSound, FinishSound;
};

struct FlyoffTuningLibrary {
    std::vector<FlyoffTuning> Flyoffs;
    // A kind that stands for none: requests of it are dropped.
    std::optional<FlyoffKind> ignored;
    // The first entry of that kind; null when there is none (the fly-off then takes a tuning's defaults).
    const FlyoffTuning* GetTuning(FlyoffKind type) const;
};

// How a start or a destination is given: a world object or a world point (on the world's plane of x and y), seen
// through the manager's view of the world; an interface object (its middle) or a point of the fly-offs' canvas; or,
// for a start only, a function. Points given by objects or functions are read again every frame, so a fly-off
// follows a start or a destination that moves.
enum class EFlyoffPointPattern {
    WorldTransform = 0,
    WorldPosition = 1,
    UITransform = 2,
    UIPosition = 3,
    CustomPosition = 4
};

struct FlyoffParameters {
    FlyoffKind Type;
    EFlyoffPointPattern StartPattern = EFlyoffPointPattern::UIPosition;
    tivra::Vec2 StartPosition{0, 0};
    tivra::Ref<tivra::SceneObject> StartTransform;
    // A start that moves, for `CustomPosition` (a canvas point start given one takes it too): read again every frame.
    std::function<tivra::Vec2()> CustomStartPosition;
    // Where it goes, given as the start is (never by a function); unset: `destination` when given, else the
    // manager's score readout.
    std::optional<EFlyoffPointPattern> DestPattern;
    tivra::Vec2 DestPosition{0, 0};
    tivra::Ref<tivra::SceneObject> DestTransform;
    std::function<tivra::Vec2()> destination;
    bool AddRandomStartOffset = false;
    std::string Str;
    std::optional<float> Scalar;  // the points: with them the font size is set
    float FontSize = 0;           // 0 or less lets the points choose it
    float FontShrink = 0;         // the final size as a share of the first; 0 or less: none
    bool SkipStartDelay = false;
    std::function<void()> OnFinish;
    // An interface element that rides with the fly-off while it moves: its pivot is set on the fly-off's, on screen.
    tivra::Ref<tivra::SceneObject> TransformToCarry;
};

// What the manager hands a fly-off as it begins: the request, its start offset and its kind's tuning.
struct FlyoffSpec {
    FlyoffParameters Parameters;
    tivra::Vec2 StartOffset{0, 0};
    FlyoffTuning Tuning;
};

class FlyoffManager;

// One fly-off on screen: a pooled element of the manager's layer, with its text. It waits at its start (following a
// start that moves), travels, lingers and is gone, telling its requester once as it arrives. The manager steps the
// live ones each frame in the order they began.
class Flyoff : public tivra::Component {
public:
    enum class EState { Init = 0, StartWait = 1, Move = 2, Finished = 3, Lingering = 4 };

    tivra::Ref<tivra::Label> txt_Points;
    tivra::Ref<tivra::RectTransform> rectTransformComp;
    // Never moves: it waits, stays where it began and goes.
    bool staysInPlace = false;
    FlyoffSpec spec;
    float timeAccum = 0;
    EState State = EState::Init;
    float startingFontSize = 0;
    bool isSkippingStartDelay = false;
    FlyoffManager* Mgr = nullptr;

    // Takes its `FlyoffSpec`, registers with the manager, writes the text at its size and stands at its start.
    void Begin(FlyoffManager& manager, FlyoffSpec flyoffSpec);
    // Sets off without its kind's start delay.
    void Skip() { isSkippingStartDelay = true; }
    // Arrived: the requester is told, and it stays for its linger.
    void Linger();
    // Arrived: the requester is told, and it goes.
    void Finish();
    // Ends at once without telling the requester.
    void LingerFinish();
    void Abort();
    // One frame of `dt` seconds.
    void Step(float dt);

private:
    tivra::Vec2 StartPoint() const;
    tivra::Vec2 Destination() const;
    void Place(tivra::Vec2 at);
    void Carry() const;
    void Arrive();
    void End();
};

class FlyoffManager : public tivra::Component {
public:
    // The spreading of random start offsets, in canvas points.
    float preferredDist = 80;
    float targetDist = 80;
    tivra::Vec2 preferredRange{20, 50};
    tivra::Vec2 targetRange{20, 50};
    // How hard a new offset is pushed, per pass, from a recent one at a distance: strongest when they meet.
    tivra::AnimationCurve adjustSpringCurve = tivra::AnimationCurve::Linear(0, 10, 50, 2.5f);
    // The font sizes the points choose: 20 points or fewer the first, 80 or more the second.
    tivra::Vec2 pointRangeMinMax{20, 80};
    tivra::Vec2 fontSizeMinMax{21, 42};
    FlyoffTuningLibrary library;
    // The labels' look.
    std::string family = "League Spartan";
    float textSize = 40;  // without points, or with a `FontSize` of 0 and no points
    tivra::Color gain = tivra::Color::Hex(0xffd34d);
    tivra::Color loss = tivra::Color::Hex(0xff6b7d);
    tivra::Color outline = tivra::Color::Hex(0x2a1430);
    std::function<tivra::Vec2()> scoreTarget;
    // The world's camera's view of a world point, as a point of the fly-offs' canvas; none: the point's x and y.
    std::function<tivra::Vec2(tivra::Vec3)> worldToCanvas;
    std::function<void(const std::string&)> playSound;
    // Run as each fly-off begins, once its text and size are set: a game dresses it for its look (a skin's trim
    // under the number, shown or hidden). The object is pooled, so what the hook adds it finds again next time.
    std::function<void(tivra::SceneObject& flyoff)> dressFlyoff;
    // True: the fly-offs move on real time, at full speed through a slowed or paused game.
    bool unscaledTime = false;
    // The fly-offs begun and not yet gone, in the order they began.
    std::vector<tivra::Ref<Flyoff>> LiveFlyoffs;

    // Ignores the library's `ignored` kind; otherwise the fly-off begins at once.
    void TriggerFlyoff(FlyoffParameters parameters);
    // Ends every fly-off at once; with `finish` each still on its way tells its requester first.
    void AbortAllFlyoffs(bool finish);
    size_t LiveCount() const;
    // A random offset of a quadrant not used yet in this round of four, pushed away from the last six.
    tivra::Vec2 GetValidRandomOffset();
    // Forgets the recent offsets and the quadrants used in this round of four.
    void ResetFlyoffTrackers();
    const std::vector<tivra::Vec2>& UsedOffsets() const { return usedOffsets; }
    // A point given by a pattern, as a point of the fly-offs' canvas. A pattern outside the list is an argument
    // error; `CustomPosition` reads `custom` (none: the zero point).
    tivra::Vec2 ResolvePoint(EFlyoffPointPattern pattern, tivra::Vec2 position,
                             const tivra::Ref<tivra::SceneObject>& object,
                             const std::function<tivra::Vec2()>& custom) const;
    // Kept by the fly-offs themselves as they begin and go.
    void Register(Flyoff& flyoff);
    void Unregister(Flyoff& flyoff);

protected:
    void OnUpdate() override;

private:
    friend class Flyoff;
    Flyoff* Take();
    // Back to the pool: hidden, out of the live list.
    void Despawn(Flyoff& flyoff);
    void Play(const std::string& sound);
    // Told after the frame's walk, as the score's listeners may start more fly-offs.
    void Arrived(std::function<void()> finish);

    std::vector<tivra::Ref<Flyoff>> pool;
    std::vector<tivra::Vec2> usedOffsets;
    std::vector<int> openQuadrants;
    std::vector<std::function<void()>> arrivals;
    bool stepping = false;
};

}  // namespace Tivra3PrimeCommon
