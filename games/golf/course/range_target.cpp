/*
 * Decides what a ball earns at a ring target and picks random layouts of such targets. The ball
 * events turn distance into a share of the radius and pass it to one value formula; the offer is
 * weighed separately against pointsAwarded, so an event alone pays nothing. Fly-throughs move
 * state from Idle to Engaged and back, while Init silences every event. For layouts, Choose draws
 * candidates, has ScoreInstance judge each against count limits and spacing, and sorts them;
 * Preview runs the same path on a fixed seed.
 */
#include "games/golf/course/range_target.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/stable_sort.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeGolf {

using TivProto::ProtoUtility;

// Entries start with the default type Bounce1, so Validate must run before an entry's index and
// type agree.
TargetTuningLibrary::TargetTuningLibrary() : radiusCoefToValue(tivra::AnimationCurve::Linear(0, 0.5f, 1, 1)) {
    Validate();
}

const TargetTuning& TargetTuningLibrary::GetTuning(ETargetType type) const {
    const int index = int(type);
    if (index < 0 || index >= kTargetTypeCount) {
        throw std::invalid_argument("type");
    }
    return targetTunings[size_t(index)];
}

std::string TargetTuningLibrary::GetTypeShortName(ETargetType type) {
    static const char* const kShort[] = {"B1", "B2", "B3", "F1", "F2", "F3", "R1", "R2", "R3", "C1", "C2", "C3"};
    const int index = int(type);
    if (index < 0 || index >= kTargetTypeCount) {
        throw std::invalid_argument("type");
    }
    return kShort[index];
}

// Unlike the short name, a type out of range gives text rather than an exception, so _NUM also
// reads as _INVALID.
const char* TargetTuningLibrary::GetTypeName(ETargetType type) {
    static const char* const kNames[] = {"Bounce1", "Bounce2", "Bounce3", "Flyover1", "Flyover2", "Flyover3",
                                         "Stop1",   "Stop2",   "Stop3",   "Combo1",   "Combo2",   "Combo3"};
    const int index = int(type);
    return index >= 0 && index < kTargetTypeCount ? kNames[index] : "_INVALID";
}

void TargetTuningLibrary::Validate() {
    for (int i = 0; i < kTargetTypeCount; ++i) {
        targetTunings[size_t(i)].type = ETargetType(i);
        targetTunings[size_t(i)].name = GetTypeName(ETargetType(i));
    }
}

void RangeTarget::Initialize(const Vec3* spot, float spotYawDegrees, const TargetTuning& given) {
    tuning = given;
    type = given.type;
    if (spot) {
        position = *spot;
        yawDegrees = spotYawDegrees;
    }
}

float RangeTarget::ShareOfRadius(Vec3 ball) const {
    return DistanceXZ(ball, position) / tuning.radius;
}

// The ceiling rounds any fraction up: min 10, max 25 and a curve value of 0.5 give 17.5, so 18
// points.
int RangeTarget::ValueAt(float r, float min, float max, const TargetTuningLibrary& library) {
    return int(std::ceil(min + (max - min) * library.radiusCoefToValue.Evaluate(r)));
}

// Pays on leaving, since only then is the closest approach known. With radius 5 and distances of
// 4, 2 and 6 on successive calls, the first engages, the second lowers the minimum to 2, and the
// third pays for r = 0.4. A ball that crosses the whole ring between two calls is never engaged.
std::optional<TargetAward> RangeTarget::OnBallMoved(Vec3 ball, const TargetTuningLibrary& library) {
    const float distance = DistanceXZ(ball, position);
    if (state == EState::Idle) {
        if (distance < tuning.radius) {
            minEngageDist = distance;
            state = EState::Engaged;
        }
        return std::nullopt;
    }
    if (state != EState::Engaged) {
        return std::nullopt;
    }
    minEngageDist = std::min(minEngageDist, distance);
    // A ball exactly on the rim stays engaged, though it could not have entered there.
    if (distance <= tuning.radius) {
        return std::nullopt;
    }
    state = EState::Idle;
    const float r = minEngageDist / tuning.radius;
    if (!(r >= 0 && r < 1)) {
        return std::nullopt;
    }
    return TargetAward{ValueAt(r, tuning.flythroughValueMin, tuning.flythroughValueMax, library), "Flythrough"};
}

std::optional<TargetAward> RangeTarget::OnBallBounced(Vec3 ball, const TargetTuningLibrary& library) {
    if (state == EState::Init || hasBounced) {
        return std::nullopt;
    }
    const float r = ShareOfRadius(ball);
    // The negated form also refuses NaN, which a ball at the centre of a zero radius would give.
    if (!(r >= 0 && r < 1)) {
        return std::nullopt;
    }
    // Set only by a hit, so a bounce outside the ring does not use up the award.
    hasBounced = true;
    return TargetAward{ValueAt(r, tuning.bounceValueMin, tuning.bounceValueMax, library), "Bounce"};
}

// Leaves state alone and has no once-only guard like the bounce, so repeated calls answer again.
std::optional<TargetAward> RangeTarget::OnBallStopped(Vec3 ball, const TargetTuningLibrary& library) {
    if (state == EState::Init) {
        return std::nullopt;
    }
    const float r = ShareOfRadius(ball);
    if (!(r >= 0 && r < 1)) {
        return std::nullopt;
    }
    return TargetAward{ValueAt(r, tuning.stopValueMin, tuning.stopValueMax, library), "Stop"};
}

void RangeTarget::AfterStop() {
    if (state != EState::Init && pointsAwarded > 0) {
        ringsVisible = false;
    }
}

int RangeTarget::MaybeAwardTargetPoints(int points, const std::string& title, std::string& calloutText) {
    if (points < 1 || int64_t(points) <= int64_t(pointsAwarded) + 1) {
        return 0;
    }
    const int award = points - pointsAwarded;
    calloutText =
        pointsAwarded == 0 ? tivra::Format("{0} = {1}", title, award) : tivra::Format("{0} = +{1}", title, award);
    pointsAwarded = award;
    return award;
}

bool RangeTarget::ValueCheck(int& value, bool& isInitial) const {
    isInitial = pointsAwarded == 0;
    // The sum is taken in 64 bits so that it cannot overflow. With pointsAwarded at 5, a value of
    // 6 is refused, and 7 is accepted and becomes 2.
    if (value < 1 || int64_t(value) <= int64_t(pointsAwarded) + 1) {
        return false;
    }
    value -= pointsAwarded;
    return true;
}

std::optional<TargetScheduleInstance> TargetSchedule::Preview(
    const std::vector<PotentialTargetComplex>& potentialTargets, int groupCount) {
    Tivra3PrimeAPI::Tivra3PrimeRandom random(dbgSeed != 0 ? uint32_t(dbgSeed) : 1u);
    return Choose(potentialTargets, groupCount, random);
}

float TargetScheduleSpread::Score(int count) const {
    float score = 0;
    if (count > softMax) {
        score -= 100 * float(count - softMax);
    }
    if (count < softMin) {
        score -= 100 * float(softMin - count);
    }
    return score;
}

// Hard limits decide isValid and soft limits only the score; one broken hard limit spoils the
// whole layout. Every assigned index must be a position in potentialTargets.
void TargetSchedule::ScoreInstance(TargetScheduleInstance& instance,
                                   const std::vector<PotentialTargetComplex>& potentialTargets, int groupCount) const {
    const int count = int(instance.assignments.size());
    instance.isValid = countSpread.IsValid(count);
    float score = 0;
    if (count > countSpread.softMax) {
        score = -100 * float(count - countSpread.softMax);
    }
    if (count < countSpread.softMin) {
        score += -100 * float(countSpread.softMin - count);
    }
    instance.targetCountsByType.fill(0);
    instance.targetCountsByTargetGroup.assign(size_t(std::max(groupCount, 0)), 0);
    for (const auto& [index, type] : instance.assignments) {
        ++instance.targetCountsByType[size_t(type)];
        const int group = potentialTargets[size_t(index)].complexGroup;
        // A spot whose group is out of range still counts towards the total and its type, but no
        // group limit sees it.
        if (group >= 0 && group < groupCount) {
            ++instance.targetCountsByTargetGroup[size_t(group)];
        }
    }
    for (int t = 0; t < kTargetTypeCount; ++t) {
        const TargetScheduleSpread& spread = countSpreadByType[size_t(t)];
        const int n = instance.targetCountsByType[size_t(t)];
        instance.isValid = instance.isValid && spread.IsValid(n);
        score += spread.Score(n);
    }
    for (int g = 0; g < groupCount; ++g) {
        // A group without a spread of its own gets one with all limits zero, so a single target
        // there makes the layout invalid and costs 100.
        const TargetScheduleSpread spread =
            size_t(g) < countSpreadByGroup.size() ? countSpreadByGroup[size_t(g)] : TargetScheduleSpread{};
        const int n = instance.targetCountsByTargetGroup[size_t(g)];
        instance.isValid = instance.isValid && spread.IsValid(n);
        score += spread.Score(n);
    }
    // Targets bunched together are worth less than targets spread over the hole.
    float distanceScore = 0;
    for (size_t i = 0; i < instance.assignments.size(); ++i) {
        for (size_t j = i + 1; j < instance.assignments.size(); ++j) {
            const float d = Length(potentialTargets[size_t(instance.assignments[i].first)].position -
                                   potentialTargets[size_t(instance.assignments[j].first)].position);
            // Each pair costs 100 over its distance: 5 at a distance of 20, 2 at 50. distanceScore
            // keeps the sum as a positive number, already taken out of score.
            const float penalty = 100 / d;
            score -= penalty;
            distanceScore += penalty;
        }
    }
    instance.distanceScore = distanceScore;
    instance.score = score;
}

std::optional<TargetScheduleInstance> TargetSchedule::Choose(
    const std::vector<PotentialTargetComplex>& potentialTargets, int groupCount,
    Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    potentialInstances.clear();
    if (potentialTargets.empty()) {
        return std::nullopt;
    }
    // The draws come in a fixed order, count, then spots, then a type for each spot; reordering
    // them changes the layout a given seed yields.
    for (int m = 0; m < markovCount; ++m) {
        TargetScheduleInstance instance;
        const int n = ProtoUtility::RandomInt(random, countSpread.hardMin, countSpread.hardMax);
        for (const int index : ProtoUtility::RandomSelectIndices(random, potentialTargets, n)) {
            std::vector<ETargetType> valid;
            for (int t = 0; t < kTargetTypeCount; ++t) {
                if (potentialTargets[size_t(index)].validTypes[size_t(t)]) {
                    valid.push_back(ETargetType(t));
                }
            }
            // A spot that allows no type gets Bounce1, which also keeps RandomSelectOne from being
            // handed an empty list.
            const ETargetType type =
                valid.empty() ? ETargetType::Bounce1 : ProtoUtility::RandomSelectOne(random, valid);
            instance.assignments.emplace_back(index, type);
        }
        ScoreInstance(instance, potentialTargets, groupCount);
        potentialInstances.push_back(std::move(instance));
    }
    // Validity outranks score: a valid layout at -300 comes before an invalid one at 0. When none
    // is valid the front is still answered, so a caller that needs a valid layout must look at
    // isValid.
    tivra::StableSort(potentialInstances, [](const TargetScheduleInstance& a, const TargetScheduleInstance& b) {
        if (a.isValid != b.isValid) {
            return a.isValid;
        }
        return a.score > b.score;
    });
    if (potentialInstances.empty()) {
        return std::nullopt;
    }
    return potentialInstances.front();
}

}  // namespace Tivra3PrimeGolf
