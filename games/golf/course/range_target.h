#pragma once
// Range targets: rings on the ground that pay bonus points when the ball bounces in them, flies through them or
// rests in them. A hole either shows one of its fixed sets of targets or lays targets out on its marked spots, by
// scoring random candidate layouts against count limits and spacing (the schedule). A target only decides what the
// ball earned; the round adds it to the shot and announces it.

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "games/golf/course/golf_vector.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeGolf {

enum class ETargetType : int {
    Bounce1 = 0,
    Bounce2 = 1,
    Bounce3 = 2,
    Flyover1 = 3,
    Flyover2 = 4,
    Flyover3 = 5,
    Stop1 = 6,
    Stop2 = 7,
    Stop3 = 8,
    Combo1 = 9,
    Combo2 = 10,
    Combo3 = 11,
    _NUM = 12,
    _INVALID = 13,
};
constexpr int kTargetTypeCount = 12;

struct TargetTuning {
    std::string name = "TargetTargetson";
    ETargetType type = ETargetType::Bounce1;
    float radius = 5;
    float bounceValueMin = 0, bounceValueMax = 0;
    float flythroughValueMin = 0, flythroughValueMax = 0;
    float stopValueMin = 0, stopValueMax = 0;
};

class TargetTuningLibrary {
public:
    TargetTuningLibrary();

    std::array<TargetTuning, kTargetTypeCount> targetTunings;
    // From the ball's share of the radius (0 at the centre, 1 at the rim) to its share of a value's range.
    tivra::AnimationCurve radiusCoefToValue;

    const TargetTuning& GetTuning(ETargetType type) const;
    // "B1" ... "C3" in type order; any other type is an argument error naming "type".
    static std::string GetTypeShortName(ETargetType type);
    static const char* GetTypeName(ETargetType type);
    // Names each entry after its type and gives it its type, as the loading does for every library.
    void Validate();
};

// What a target decided the ball earned: the points of this event and its name for the callout.
struct TargetAward {
    int points = 0;
    std::string title;
};

class RangeTarget {
public:
    enum class EState : int { Init = 0, Idle = 1, Engaged = 2 };

    EState state = EState::Idle;
    ETargetType type = ETargetType::Bounce1;
    TargetTuning tuning;
    Vec3 position{0};
    float yawDegrees = 0;
    bool hasBounced = false;
    int32_t pointsAwarded = 0;
    float minEngageDist = std::numeric_limits<float>::max();
    bool ringsVisible = true;

    // Takes the tuning; a spot, when given, places the target.
    void Initialize(const Vec3* spot, float spotYawDegrees, const TargetTuning& given);

    // The ball's events; each answers the points it would pay (before `MaybeAwardTargetPoints` weighs them).
    std::optional<TargetAward> OnBallMoved(Vec3 ball, const TargetTuningLibrary& library);
    std::optional<TargetAward> OnBallBounced(Vec3 ball, const TargetTuningLibrary& library);
    std::optional<TargetAward> OnBallStopped(Vec3 ball, const TargetTuningLibrary& library);
    // After a stop has been weighed: a target that ever paid hides its rings.
    void AfterStop();

    // A target pays only what beats its last award by more than one: it answers the amount to add, 0 for none,
    // and fills the callout's text.
    int MaybeAwardTargetPoints(int points, const std::string& title, std::string& calloutText);
    // The same test without paying: whether `value` would pay, turned into the amount it would add, and whether it
    // would be the target's first award.
    bool ValueCheck(int& value, bool& isInitial) const;

    // The value of an event at the share r of the radius: ceil(min + (max - min) x curve(r)).
    static int ValueAt(float r, float min, float max, const TargetTuningLibrary& library);

private:
    float ShareOfRadius(Vec3 ball) const;
};

// A marked spot where the schedule may lay a target, with the kinds it may hold and the group it belongs to.
struct PotentialTargetComplex {
    Vec3 position{0};
    float yawDegrees = 0;
    std::array<bool, kTargetTypeCount> validTypes{};
    int complexGroup = 0;
};

struct TargetScheduleSpread {
    int32_t hardMin = 0, softMin = 0, softMax = 0, hardMax = 0;

    bool IsValid(int count) const { return count >= hardMin && count <= hardMax; }
    // -100 for each unit above SoftMax or below SoftMin.
    float Score(int count) const;
};

struct TargetScheduleInstance {
    std::vector<std::pair<int, ETargetType>> assignments;  // potential target index -> type, in pick order
    std::array<int, kTargetTypeCount> targetCountsByType{};
    std::vector<int> targetCountsByTargetGroup;
    float distanceScore = 0;
    bool isValid = true;
    float score = 0;
};

class TargetSchedule {
public:
    TargetScheduleSpread countSpread{1, 2, 3, 4};
    std::array<TargetScheduleSpread, kTargetTypeCount> countSpreadByType{};
    std::vector<TargetScheduleSpread> countSpreadByGroup;
    int32_t markovCount = 10;
    float distPenalty = 1;
    int32_t dbgSeed = 1024;  // the seed of a layout previewed while the hole is shaped

    // The candidates of the last layout, best first.
    std::vector<TargetScheduleInstance> potentialInstances;

    // Draws the candidates, scores and sorts them; answers the best (empty when there is nothing to lay out).
    std::optional<TargetScheduleInstance> Choose(const std::vector<PotentialTargetComplex>& potentialTargets,
                                                 int groupCount, Tivra3PrimeAPI::Tivra3PrimeRandom& random);
    void ScoreInstance(TargetScheduleInstance& instance, const std::vector<PotentialTargetComplex>& potentialTargets,
                       int groupCount) const;
    // The layout the schedule would choose on a stream of its own seeded with `dbgSeed` (a zero seed takes 1).
    std::optional<TargetScheduleInstance> Preview(const std::vector<PotentialTargetComplex>& potentialTargets,
                                                  int groupCount);
};

}  // namespace Tivra3PrimeGolf
