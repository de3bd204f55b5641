// Range targets: what a ring pays for a bounce, a flight and a rest, how later awards only top up the last one, how
// a schedule picks its layout, which set a hole shows, and a hybrid round whose target points reach the score.

#include <gtest/gtest.h>

#include <cmath>

#include "games/golf/course/course_library.h"
#include "games/golf/physics/authored_tunings.h"
#include "games/golf/tests/round_driver.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

// A combo ring of radius 10 at the origin: bounces 0..100, flights 0..200, rests 0..400, on a straight curve that
// pays the top of the range at the centre and the bottom at the rim.
struct ComboRing {
    TargetTuningLibrary library;
    RangeTarget target;

    ComboRing() {
        library.radiusCoefToValue = PolylineCurve({{0, 1}, {1, 0}});
        TargetTuning tuning;
        tuning.type = ETargetType::Combo1;
        tuning.radius = 10;
        tuning.bounceValueMax = 100;
        tuning.flythroughValueMax = 200;
        tuning.stopValueMax = 400;
        const Vec3 centre(0, 12, 0);
        target.Initialize(&centre, 0, tuning);
    }
};

TEST(GolfRangeTarget, LaterAwardsOnlyPayWhatBeatsTheLastOneByMoreThanOne) {
    struct Case {
        std::vector<int> offered;
        std::vector<int> paid;
        std::vector<std::string> texts;
        int holds;
    };
    const Case cases[] = {
        // A bounce worth 30, a rest worth 50, a flight worth 35.
        {{30, 50, 35}, {30, 20, 15}, {"Bounce = 30", "Stop = +20", "Flythrough = +15"}, 15},
        // Exactly one more than the last award pays nothing, and nothing below 1 is ever paid.
        {{30, 31, 0, -5}, {30, 0, 0, 0}, {"Bounce = 30", "", "", ""}, 30},
        {{1, 2, 3}, {0, 2, 0}, {"", "Stop = 2", ""}, 2},
    };
    const std::string titles[] = {"Bounce", "Stop", "Flythrough", "Stop"};
    for (const Case& c : cases) {
        RangeTarget target;
        for (size_t i = 0; i < c.offered.size(); ++i) {
            std::string text;
            EXPECT_EQ(target.MaybeAwardTargetPoints(c.offered[i], titles[i], text), c.paid[i]) << i;
            EXPECT_EQ(text, c.texts[i]) << i;
        }
        EXPECT_EQ(target.pointsAwarded, c.holds);
    }
    // The check that pays nothing agrees with the award and leaves the target as it was.
    RangeTarget paid;
    std::string text;
    paid.MaybeAwardTargetPoints(30, "Bounce", text);
    int value = 50;
    bool initial = true;
    EXPECT_TRUE(paid.ValueCheck(value, initial));
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(initial);
    value = 31;
    EXPECT_FALSE(paid.ValueCheck(value, initial));
    EXPECT_EQ(paid.pointsAwarded, 30);
    RangeTarget fresh;
    value = 5;
    EXPECT_TRUE(fresh.ValueCheck(value, initial));
    EXPECT_TRUE(initial);
    EXPECT_EQ(value, 5);
}

TEST(GolfRangeTarget, AFlightThroughTheCentrePaysTheCurveAtZeroOnceItLeaves) {
    ComboRing ring;
    RangeTarget& t = ring.target;
    EXPECT_FALSE(t.OnBallMoved(Vec3(0, 30, -14), ring.library));
    EXPECT_FALSE(t.OnBallMoved(Vec3(0, 30, -4), ring.library));
    EXPECT_EQ(t.state, RangeTarget::EState::Engaged);
    EXPECT_FALSE(t.OnBallMoved(Vec3(0, 30, 0), ring.library));
    EXPECT_FALSE(t.OnBallMoved(Vec3(0, 30, 6), ring.library));
    const auto paid = t.OnBallMoved(Vec3(0, 30, 11), ring.library);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->points, 200);
    EXPECT_EQ(paid->title, "Flythrough");
    EXPECT_EQ(t.state, RangeTarget::EState::Idle);

    // A pass whose nearest point is 5 m from the centre pays half the range.
    RangeTarget other = ComboRing().target;
    other.OnBallMoved(Vec3(5, 30, -5), ring.library);
    other.OnBallMoved(Vec3(5, 30, 0), ring.library);
    const auto offCentre = other.OnBallMoved(Vec3(5, 30, 12), ring.library);
    ASSERT_TRUE(offCentre);
    EXPECT_EQ(offCentre->points, 100);
}

TEST(GolfRangeTarget, OnlyTheFirstBounceInsideCountsAndARestingBallHidesAPaidRing) {
    ComboRing ring;
    RangeTarget& t = ring.target;
    EXPECT_FALSE(t.OnBallBounced(Vec3(15, 12, 0), ring.library));  // outside: no change
    EXPECT_FALSE(t.hasBounced);
    const auto bounce = t.OnBallBounced(Vec3(5, 12, 0), ring.library);
    ASSERT_TRUE(bounce);
    EXPECT_EQ(bounce->points, 50);
    EXPECT_TRUE(t.hasBounced);
    EXPECT_FALSE(t.OnBallBounced(Vec3(0, 12, 0), ring.library));
    std::string text;
    EXPECT_EQ(t.MaybeAwardTargetPoints(bounce->points, bounce->title, text), 50);
    const auto rest = t.OnBallStopped(Vec3(0, 12, 0), ring.library);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->points, 400);
    EXPECT_EQ(t.MaybeAwardTargetPoints(rest->points, rest->title, text), 350);
    EXPECT_EQ(text, "Stop = +350");
    t.AfterStop();
    EXPECT_FALSE(t.ringsVisible);

    // A ring that never paid keeps its rings; one not yet started hears nothing.
    RangeTarget unpaid = ComboRing().target;
    EXPECT_FALSE(unpaid.OnBallStopped(Vec3(30, 12, 0), ring.library));
    unpaid.AfterStop();
    EXPECT_TRUE(unpaid.ringsVisible);
    unpaid.state = RangeTarget::EState::Init;
    EXPECT_FALSE(unpaid.OnBallBounced(Vec3(0, 12, 0), ring.library));
    EXPECT_FALSE(unpaid.OnBallStopped(Vec3(0, 12, 0), ring.library));
}

std::vector<PotentialTargetComplex> Spots(const std::vector<Vec3>& at) {
    std::vector<PotentialTargetComplex> spots;
    for (const Vec3& p : at) {
        PotentialTargetComplex spot;
        spot.position = p;
        spot.validTypes.fill(true);
        spots.push_back(spot);
    }
    return spots;
}

TEST(GolfTargetSchedule, ScoresCountsAndSpacingAndLaysTheBestValidCandidate) {
    TargetSchedule schedule;
    schedule.countSpread = {1, 2, 2, 3};
    schedule.countSpreadByType.fill({0, 0, 3, 3});
    const auto spots = Spots({Vec3(0, 10, 0), Vec3(0, 10, 50), Vec3(0, 10, 100), Vec3(0, 10, 0)});

    TargetScheduleInstance three;
    three.assignments = {{0, ETargetType::Bounce1}, {1, ETargetType::Stop1}, {2, ETargetType::Bounce1}};
    schedule.ScoreInstance(three, spots, 0);
    EXPECT_TRUE(three.isValid);
    // One over the soft count (-100), and the pairs at 50, 100 and 50 m.
    EXPECT_FLOAT_EQ(three.distanceScore, 2 + 1 + 2);
    EXPECT_FLOAT_EQ(three.score, -100 - 5);
    EXPECT_EQ(three.targetCountsByType[size_t(ETargetType::Bounce1)], 2);

    // Two spots in the same place make a candidate infinitely bad.
    TargetScheduleInstance stacked;
    stacked.assignments = {{0, ETargetType::Bounce1}, {3, ETargetType::Stop1}};
    schedule.ScoreInstance(stacked, spots, 0);
    EXPECT_TRUE(std::isinf(stacked.score) && stacked.score < 0);

    // Past the hard limit of a type the candidate is invalid.
    schedule.countSpreadByType[size_t(ETargetType::Stop1)] = {0, 0, 0, 0};
    TargetScheduleInstance banned;
    banned.assignments = {{1, ETargetType::Stop1}};
    schedule.ScoreInstance(banned, spots, 0);
    EXPECT_FALSE(banned.isValid);

    // Every candidate the schedule draws is sorted valid first, then by score.
    Tivra3PrimeAPI::Tivra3PrimeRandom random(7);
    const auto chosen = schedule.Choose(spots, 0, random);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(schedule.potentialInstances.size(), 10u);
    for (size_t i = 1; i < schedule.potentialInstances.size(); ++i) {
        const auto& a = schedule.potentialInstances[i - 1];
        const auto& b = schedule.potentialInstances[i];
        EXPECT_TRUE(a.isValid > b.isValid || (a.isValid == b.isValid && a.score >= b.score)) << i;
    }
    EXPECT_EQ(chosen->assignments, schedule.potentialInstances.front().assignments);
    // The preview lays what a stream seeded with its own seed gives, and the same each time.
    schedule.dbgSeed = 7;
    const auto preview = schedule.Preview(spots, 0);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->assignments, chosen->assignments);

    // One candidate is laid out whatever it scores; no spots lay out nothing.
    schedule.markovCount = 1;
    schedule.countSpread = {4, 4, 4, 4};
    Tivra3PrimeAPI::Tivra3PrimeRandom again(7);
    const auto single = schedule.Choose(spots, 0, again);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->assignments.size(), 4u);
    EXPECT_TRUE(std::isinf(single->score));
    EXPECT_FALSE(schedule.Choose({}, 0, again));
}

TEST(GolfTargetSchedule, ASpotWithNoValidKindHoldsAFirstRankBounceRing) {
    TargetSchedule schedule;
    schedule.markovCount = 1;
    schedule.countSpread = {1, 1, 1, 1};
    auto spots = Spots({Vec3(0, 10, 0)});
    spots[0].validTypes.fill(false);
    Tivra3PrimeAPI::Tivra3PrimeRandom random(3);
    const auto chosen = schedule.Choose(spots, 0, random);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->assignments.size(), 1u);
    EXPECT_EQ(chosen->assignments[0].second, ETargetType::Bounce1);
}

std::unique_ptr<Hole> HoleWithThreeSets(ETargetGenerationMode mode) {
    auto hole = MakeTestHole();
    HoleLayout layout = hole->Layout();
    layout.targetGenerationMode = mode;
    for (int set = 0; set < 3; ++set) {
        RangeTarget target;
        target.type = ETargetType(set);
        target.position = Vec3(float(set) * 10, 0, 20);
        layout.fixedTargetSets.push_back({target});
    }
    layout.potentialTargets = Spots({Vec3(-20, 0, 0), Vec3(0, 0, 0), Vec3(20, 0, 0), Vec3(0, 0, 40)});
    return std::make_unique<Hole>(std::move(layout));
}

TEST(GolfHoleTargets, TheTitleHoleShowsTheFirstSetAndAnOverrideForcesItsSet) {
    const TargetTuningLibrary library = MakeTargetTuningLibrary();
    Tivra3PrimeAPI::Tivra3PrimeRandom random(11);

    auto pick = HoleWithThreeSets(ETargetGenerationMode::PickFixedSet);
    int registered = 0, cleared = 0;
    pick->targetRegistration = [&](const RangeTarget&, bool added) { ++(added ? registered : cleared); };
    pick->PopulateTargets(true, true, library, random);
    EXPECT_EQ(pick->FixedSetToUse(), 0);
    ASSERT_EQ(pick->Targets().size(), 1u);
    EXPECT_EQ(pick->Targets()[0].type, ETargetType::Bounce1);
    EXPECT_EQ(pick->Targets()[0].tuning.radius, library.GetTuning(ETargetType::Bounce1).radius);
    EXPECT_FLOAT_EQ(pick->Targets()[0].position.y, 12);  // on the ground

    // "RTSO" 5 with three sets forces set 1.
    pick->UseSpecificFixedSet(5);
    pick->PopulateTargets(false, true, library, random);
    EXPECT_EQ(pick->FixedSetToUse(), 1);
    ASSERT_EQ(pick->Targets().size(), 1u);
    EXPECT_EQ(pick->Targets()[0].type, ETargetType::Bounce2);
    EXPECT_EQ(registered, 2);
    EXPECT_EQ(cleared, 1);

    // Any other mode than the one that plays targets clears them.
    pick->PopulateTargets(false, false, library, random);
    EXPECT_TRUE(pick->Targets().empty());
    EXPECT_EQ(cleared, 2);
}

TEST(GolfHoleTargets, AFullyRandomHoleLaysItsScheduleOnTheGroundAndTheTitleHoleNone) {
    const TargetTuningLibrary library = MakeTargetTuningLibrary();
    auto hole = HoleWithThreeSets(ETargetGenerationMode::FullRandomSchedule);
    Tivra3PrimeAPI::Tivra3PrimeRandom random(5);
    hole->PopulateTargets(true, true, library, random);
    EXPECT_TRUE(hole->Targets().empty());
    hole->PopulateTargets(false, true, library, random);
    EXPECT_EQ(hole->FixedSetToUse(), -1);
    ASSERT_FALSE(hole->Targets().empty());
    for (const RangeTarget& target : hole->Targets()) {
        EXPECT_FLOAT_EQ(target.position.y, 12);
        EXPECT_EQ(target.tuning.radius, library.GetTuning(target.type).radius);
    }
}

TEST(GolfHoleTargets, EveryAuthoredHoleHasThreeSetsAndSpotsOnTheCourse) {
    for (const HoleBlueprint& blueprint : AllHoleBlueprints()) {
        const HoleLayout layout = BuildHoleLayout(blueprint);
        EXPECT_EQ(layout.fixedTargetSets.size(), 3u) << blueprint.assetName;
        EXPECT_GE(layout.potentialTargets.size(), 8u) << blueprint.assetName;
        for (const auto& set : layout.fixedTargetSets) {
            for (const RangeTarget& target : set) {
                EXPECT_TRUE(layout.terrain.Contains(target.position)) << blueprint.assetName;
                EXPECT_GT(target.position.y, 10) << blueprint.assetName;
            }
        }
    }
}

TEST(GolfRound, HybridTargetPointsGoToTheirShotsTheHoleAndTheScore) {
    // Over a few seeds the plain player's drives find targets; every point a target paid is in a callout, in its
    // shot, in its hole and in the match's total.
    int paidHoles = 0;
    for (const uint32_t seed : {3u, 8u, 21u, 42u, 77u}) {
        Round round("HYBRID", "_CATA", 1, "4,1", seed);
        GameController& c = round.Start();
        ASSERT_TRUE(round.errors.empty());
        ASSERT_FALSE(c.CurrentHole()->Targets().empty()) << seed;
        int collected = 0;
        c.targetCollected.Subscribe([&collected](const RangeTarget&, int points) { collected += points; });
        PlayToEnd(c);
        ASSERT_TRUE(c.Result()) << seed;
        const PlayerHoleData& hole = c.Holes().at(0);
        int fromShots = 0;
        for (const PlayerShotData& shot : hole.shots) {
            fromShots += shot.bonusPoints;
        }
        int calledOut = 0;
        for (const CalloutRequest& callout : round.callouts) {
            if (callout.type == "TargetCollected") {
                EXPECT_EQ(callout.flyoffType, "PointsFromRangeTarget");
                calledOut += callout.points.value_or(0);
            }
        }
        EXPECT_EQ(fromShots, hole.bonusPoints) << seed;
        EXPECT_EQ(collected, hole.bonusPoints) << seed;
        EXPECT_EQ(calledOut, hole.bonusPoints) << seed;
        EXPECT_EQ(c.Result()->score.totalScore, hole.strokesTakenPoints + hole.drivePoints + hole.driveBonusPoints +
                                                    hole.onGreenPoints + hole.onGreenBonusPoints + hole.bonusPoints)
            << seed;
        paidHoles += hole.bonusPoints > 0 ? 1 : 0;
    }
    EXPECT_GT(paidHoles, 0);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
