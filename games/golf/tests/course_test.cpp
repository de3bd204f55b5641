// The authored course: every hole well formed, the draw of a match's holes, and each classic hole played out by a
// plain aim-at-the-flag player.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "games/golf/course/course_library.h"
#include "games/golf/course/course_sequence.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

TEST(GolfCourse, EveryHoleStandsOnLandInsideItsBoundsWithTeesFlagsAndEverySurfaceSomewhere) {
    const GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    std::set<ESurfaceType> painted;
    std::set<int> classicPars;
    for (const HoleBlueprint& blueprint : AllHoleBlueprints()) {
        SCOPED_TRACE(blueprint.assetName);
        EXPECT_EQ(blueprint.assetName.find('.'), std::string::npos);
        const Hole hole(BuildHoleLayout(blueprint));
        ASSERT_FALSE(hole.Layout().tees.empty());
        ASSERT_FALSE(hole.Layout().flags.empty());
        for (const Tee& tee : hole.Layout().tees) {
            EXPECT_GT(tee.ballPoint.y, 10);
            EXPECT_FALSE(hole.IsOutOfBounds(tee.ballPoint));
            EXPECT_GT(tee.tuning.seedWeight, 0);
            EXPECT_EQ(hole.GetSurface(tee.ballPoint, true, colliders), ESurfaceType::Fairway);
            if (blueprint.category == HoleTuning::EHoleCategory::A_Original9) {
                classicPars.insert(tee.tuning.par);
            }
        }
        for (const Flag& flag : hole.Layout().flags) {
            EXPECT_GT(flag.position.y, 10);
            EXPECT_EQ(hole.GetSurface(flag.position, true, colliders), ESurfaceType::Green);
        }
        for (const Vec3& spot : hole.Layout().puttingStarts) {
            EXPECT_EQ(hole.GetSurface(spot, true, colliders), ESurfaceType::Green);
        }
        const int res = hole.Terrain().SplatResolution();
        for (int z = 0; z < res; z += 3) {
            for (int x = 0; x < res; x += 3) {
                const auto& texel = hole.Terrain().Texel(x, z);
                for (int layer = 0; layer < kLayerCount; ++layer) {
                    if (texel[size_t(layer)] > 0) {
                        painted.insert(hole.Layout().surfaceTypeMapping[size_t(layer)]);
                    }
                }
            }
        }
        if (!hole.Layout().cartPaths.empty()) {
            painted.insert(colliders.GetTuning(hole.Layout().cartPaths[0].colliderType).rollingSurfaceType);
        }
    }
    EXPECT_EQ(painted.size(), size_t(kSurfaceCount));
    EXPECT_EQ(classicPars, (std::set<int>{3, 4, 5, 6}));
}

// Every hole's ground to the bit: its heights and its paint, as a digest of their bytes. The ground is what the
// ball rolls on, so a making that moves one height or one texel moves the shots of every recording on that hole.
TEST(GolfCourse, EveryHolesHeightsAndPaintAreMadeToTheBitAsRecorded) {
    const std::map<std::string, uint64_t> recorded = {
        {"Meadowbrook", 6316300227112015514ull}, {"WillowBend", 13708989026159924472ull},
        {"LongValley", 2143181238200029883ull},  {"BirchHollow", 16510340327014551227ull},
        {"HighRidge", 17421406634524529437ull},  {"PalmCove", 1678512029955124361ull},
        {"CoralPoint", 1017765297355560297ull},  {"QuarryRun", 11431072238979406392ull},
        {"DuneRoad", 192999597014840848ull},     {"Clubhouse", 11805092227655816052ull},
    };
    // Made when wanted, then with every ground made ahead on its own thread: taken in the reverse order, a layout
    // finds its ground made, being made (and waits) or not yet begun (and makes it itself).
    std::vector<const HoleBlueprint*> wanted, ahead;
    for (const HoleBlueprint& blueprint : AllHoleBlueprints()) {
        wanted.push_back(&blueprint);
        ahead.push_back(&blueprint);
    }
    std::reverse(ahead.begin(), ahead.end());
    wanted.insert(wanted.end(), ahead.begin(), ahead.end());
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i == ahead.size()) {
            MakeGroundsAhead(std::vector<const HoleBlueprint*>(ahead.rbegin(), ahead.rend()));
        }
        const HoleBlueprint& blueprint = *wanted[i];
        const HoleLayout layout = BuildHoleLayout(blueprint);
        uint64_t digest = 14695981039346656037ull;
        auto add = [&digest](const void* data, size_t size) {
            for (size_t i = 0; i < size; ++i) {
                digest = (digest ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
            }
        };
        const std::vector<float>& heights = layout.terrain.Heights();
        add(heights.data(), heights.size() * sizeof(float));
        const auto& texels = layout.terrain.SplatTexels();
        add(texels.data(), texels.size() * sizeof(texels[0]));
        const auto found = recorded.find(blueprint.assetName);
        EXPECT_TRUE(found != recorded.end() && found->second == digest)
            << (i < ahead.size() ? "" : "made ahead: ") << blueprint.assetName << " " << digest << "ull";
    }
}

tivra::Value JoinRecord(const std::string& pardist, const std::string& ph, tivra::Value nh) {
    tivra::Value record = tivra::Value::MakeObject();
    record["PARDIST"] = tivra::Value(pardist);
    record["PH"] = tivra::Value(ph);
    if (!nh.IsNull()) {
        record["NH"] = nh;
    }
    return record;
}

TEST(GolfCourseDraw, ThreeHolesOfTheClassicsDrawnByParWithoutRepeatsAndTheSameForTheSameSeed) {
    const CourseTuningLibrary library = MakeCourseTuningLibrary();
    tivra::Value record = JoinRecord("3,20,4,39,5,39,6,2", "_CATA", tivra::Value(3));
    Tivra3PrimeAPI::Tivra3PrimeRandom a(12345), b(12345);
    const CourseDrawResult first = CourseSequence::Populate_ParDist(record, library, a);
    const CourseDrawResult second = CourseSequence::Populate_ParDist(record, library, b);
    ASSERT_EQ(first.sequence.size(), 3u);
    EXPECT_EQ(first.sequence, second.sequence);
    std::set<std::string> names;
    for (const std::string& entry : first.sequence) {
        const std::string name = entry.substr(0, entry.find('.'));
        names.insert(name);
        const HoleTuningFull* hole = library.GetTuningByName(name);
        ASSERT_NE(hole, nullptr) << entry;
        EXPECT_EQ(hole->category, HoleTuning::EHoleCategory::A_Original9);
    }
    EXPECT_EQ(names.size(), 3u);
}

TEST(GolfCourseDraw, ParsWithTooFewHolesFailAndTheHoleCountFollowsWhatCanBeDrawn) {
    const CourseTuningLibrary library = MakeCourseTuningLibrary();
    Tivra3PrimeAPI::Tivra3PrimeRandom random(99);
    // Only one classic hole has a par-6 tee: a second par-6 hole can never be drawn.
    tivra::Value sixes = JoinRecord("6,100", "_CATA", tivra::Value(2));
    const CourseDrawResult failed = CourseSequence::Populate_ParDist(sixes, library, random);
    EXPECT_TRUE(failed.sequence.empty());
    EXPECT_EQ(failed.failedKey, "PARDIST");
    // NH beyond the possible holes draws them all and writes the count back as text.
    tivra::Value many = JoinRecord("3,20,4,39,5,39,6,2", "MEADOWBROOK,_WillowBend", tivra::Value(9));
    EXPECT_EQ(CourseSequence::Populate_ParDist(many, library, random).sequence.size(), 2u);
    EXPECT_EQ(many["NH"], tivra::Value("2"));
    // NH below 1, absent or text plays one hole; an unknown hole name in PH is skipped, a label before a dash too.
    for (const tivra::Value& nh : {tivra::Value(0), tivra::Value(-4), tivra::Value(), tivra::Value("x")}) {
        tivra::Value record = JoinRecord("4,100", "Morning-NoSuchHole,BirchHollow,", nh);
        const CourseDrawResult drawn = CourseSequence::Populate_ParDist(record, library, random);
        ASSERT_EQ(drawn.sequence.size(), 1u) << nh.ToText();
        EXPECT_EQ(drawn.sequence[0].substr(0, 12), "BirchHollow.");
    }
    // Nothing usable in PARDIST or PH names the key.
    tivra::Value noPairs = JoinRecord("4,x,5", "_CATA", tivra::Value(1));
    EXPECT_EQ(CourseSequence::Populate_ParDist(noPairs, library, random).failedKey, "PARDIST");
    tivra::Value noHoles = JoinRecord("4,100", "Nowhere", tivra::Value(1));
    EXPECT_EQ(CourseSequence::Populate_ParDist(noHoles, library, random).failedKey, "PH");
}

TEST(GolfCourseDraw, TheRollStudyCountsPickedParsHolesAndTeesAndEveryFailedAttempt) {
    const CourseTuningLibrary library = MakeCourseTuningLibrary();
    Tivra3PrimeAPI::Tivra3PrimeRandom random(7);
    // Three par-4 classic holes a match: every attempt draws three different holes of par 4.
    const CourseSequence::RollStudy fours =
        CourseSequence::PrintRollABunchOfSequences(JoinRecord("4,100", "_CATA", tivra::Value(3)), library, random, 200);
    EXPECT_EQ(fours.failCount, 0);
    EXPECT_EQ(fours.parFreq, (std::map<int32_t, int>{{4, 600}}));
    int holes = 0;
    for (const auto& [name, count] : fours.holeFreq) {
        EXPECT_LE(count, 200) << name;  // never twice in one sequence
        holes += count;
    }
    EXPECT_EQ(holes, 600);
    for (const auto& [tee, count] : fours.teeFreq) {
        const HoleTuningFull* hole = library.GetTuningByName(tee.substr(0, tee.find('.')));
        ASSERT_NE(hole, nullptr) << tee;
        const TeeTuning& tuning = hole->teeTunings[size_t(std::stoi(tee.substr(tee.find('.') + 1)))];
        EXPECT_GT(tuning.seedWeight, 0) << tee;  // a weightless tee never comes up
        EXPECT_EQ(tuning.par, 4) << tee;
    }
    EXPECT_NE(fours.log.find("FailCount: 0\nParFreqTable: 4:600, \nHoleFreqTable: "), std::string::npos);
    // Only one classic hole has a par-6 tee: a second one fails every attempt.
    const CourseSequence::RollStudy sixes =
        CourseSequence::PrintRollABunchOfSequences(JoinRecord("6,100", "_CATA", tivra::Value(2)), library, random, 25);
    EXPECT_EQ(sixes.failCount, 25);
    EXPECT_TRUE(sixes.parFreq.empty());
    EXPECT_NE(sixes.log.find("FailCount: 25"), std::string::npos);
}

TEST(GolfCourseDraw, TheRollTableGivesEachSpecItsChanceWithinItsPar) {
    const CourseTuningLibrary library = MakeCourseTuningLibrary();
    const std::string table = CourseSequence::PrintRollTable(JoinRecord("6,100", "_CATA", tivra::Value(1)), library);
    // The one par-6 tee's specs share the par's whole chance.
    EXPECT_NE(table.find("Par 6 weight 100:"), std::string::npos) << table;
    double total = 0;
    for (size_t at = table.find("chance: "); at != std::string::npos; at = table.find("chance: ", at + 1)) {
        total += std::stod(table.substr(at + 8));
    }
    EXPECT_NEAR(total, 100, 0.05);
    EXPECT_EQ(CourseSequence::PrintRollTable(JoinRecord("x", "_CATA", tivra::Value(1)), library),
              "RollTable: nothing to draw (PARDIST)");
}

TEST(GolfCourseDraw, WeightsWrapInThirtyTwoBitsAndAWeightlessTeeIsNeverDrawn) {
    HoleTuning hole;
    hole.seedWeight = 65536;
    hole.parWeight[4] = 0;
    TeeTuning tee{4, 60, 65536};
    const FlagTuning flag{100};
    EXPECT_EQ(CourseSequence::CalcSpecWeight(hole, tee, flag), 0);  // 2^32 x 100 wraps to 0
    tee.seedWeight = 0;
    EXPECT_EQ(CourseSequence::CalcSpecWeight(hole, tee, flag), 0);
    hole.seedWeight = 100;
    tee = {7, 60, 3};
    EXPECT_EQ(CourseSequence::CalcHoleParWeight(hole, tee), 1);  // a par beyond the weights counts 1
    EXPECT_EQ(CourseSequence::CalcSpecWeight(hole, tee, flag), 30000);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
