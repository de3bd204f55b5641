#pragma once
// Score fly-offs: a small text, as a rule the points just won, that starts where they were won, waits a moment,
// travels along its kind's curves to the score readout (or drifts, or stays), and is gone after its kind's linger,
// telling its requester when it arrives so that the points join the displayed score. Each kind of fly-off has its
// tuning (`FlyoffTuning`): its duration, linger, start delay, path, curves and sounds. Positions are points of the
// interface canvas from its bottom-left corner; the fly-offs run on scaled time.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeLoteria {

enum class EFlyoffType {
    Generic = 0,
    ScoreNegative = 1,
    RemainCardBonus = 2,
    MiniGameUnlock = 3,
    ScorePinata = 4,
    ScoreBuena = 5,
    ScoreBuenaLowIntensity = 6,
    ScoreCombo = 7,
    ScoreGeneric = 8,
    Freeze_PowerUpUnlock = 9,
    Quick3_PowerUpUnlock = 10,
    Free_PowerUpUnlock = 11,
    _NUM = 12,
    _INVALID = 13
};

enum class EFlyoffMovementPattern { DriftFromWorldPos = 0, FixedPosition = 1, ToUIElement = 2 };

struct FlyoffTuning {
    EFlyoffType Type = EFlyoffType::Generic;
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
    // The first entry of that kind; null when there is none.
    const FlyoffTuning* GetTuning(EFlyoffType type) const;
};

// The shipped kinds (tuning.cpp).
const FlyoffTuningLibrary& ShippedFlyoffTuning();

struct FlyoffParameters {
    EFlyoffType Type = EFlyoffType::Generic;
    tivra::Vec2 StartPosition{0, 0};
    // A start that moves: read again every frame until the fly-off sets off.
    std::function<tivra::Vec2()> CustomStartPosition;
    // Where it goes; the manager's score readout when unset.
    std::function<tivra::Vec2()> destination;
    bool AddRandomStartOffset = false;
    std::string Str;
    std::optional<float> Scalar;  // the points: with them the font size is set
    float FontSize = 0;           // 0 or less lets the points choose it
    float FontShrink = 0;         // the final size as a share of the first; 0 or less: none
    bool SkipStartDelay = false;
    std::function<void()> OnFinish;
};

class FlyoffManager : public tivra::Component {
public:
    // The spreading of random start offsets, in canvas points.
    float preferredDist = 80;
    float targetDist = 80;
    tivra::Vec2 preferredRange{20, 50};
    tivra::Vec2 targetRange{20, 50};
    // The font sizes the points choose: 20 points or fewer the first, 80 or more the second.
    tivra::Vec2 pointRangeMinMax{20, 80};
    tivra::Vec2 fontSizeMinMax{21, 42};
    FlyoffTuningLibrary library = ShippedFlyoffTuning();
    std::function<tivra::Vec2()> scoreTarget;
    std::function<void(const std::string&)> playSound;

    // Ignores `_INVALID`; otherwise the fly-off begins at once.
    void TriggerFlyoff(FlyoffParameters parameters);
    // Ends every fly-off at once; with `finish` each still on its way tells its requester first.
    void AbortAllFlyoffs(bool finish);
    size_t LiveCount() const;
    // A random offset of a quadrant not used yet in this round of four, pushed away from the last six.
    tivra::Vec2 GetValidRandomOffset();
    const std::vector<tivra::Vec2>& UsedOffsets() const { return usedOffsets; }

protected:
    void OnUpdate() override;

private:
    enum class EState { Init, StartWait, Move, Finished, Lingering };
    struct Flyoff {
        tivra::Ref<tivra::SceneObject> object;
        FlyoffParameters parameters;
        FlyoffTuning tuning;
        tivra::Vec2 startOffset{0, 0};
        EState state = EState::Init;
        float timeAccum = 0;
        float startingFontSize = 0;
    };
    tivra::SceneObject* Take();
    void Release(Flyoff& f);
    tivra::Vec2 StartPoint(const Flyoff& f) const;
    tivra::Vec2 Destination(const Flyoff& f) const;
    void Place(Flyoff& f, tivra::Vec2 at);
    void Play(const std::string& sound);
    // The fly-off has arrived: its requester is told once.
    static void Arrive(Flyoff& f);

    std::vector<Flyoff> live;
    std::vector<tivra::Ref<tivra::SceneObject>> pool;
    std::vector<tivra::Vec2> usedOffsets;
    std::vector<int> openQuadrants;
    tivra::AnimationCurve adjustSpringCurve = tivra::AnimationCurve::Linear(0, 10, 50, 2.5f);
};

}  // namespace Tivra3PrimeLoteria
