// The settings record and its bad values, the population's draws in their order, the throw's arithmetic and the
// opponent's mirrors, checked against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/debug/tivra3prime_test.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/rules/config.h"
#include "games/cornhole/rules/field_layout.h"
#include "games/cornhole/rules/population.h"
#include "games/cornhole/rules/throw_math.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Tivra3PrimeRandom;

struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

DataLockerConfig Configured(const Value& start) {
    DataLockerConfig config(Value::MakeObject());
    config.OverrideStartRecordDefaults(start);
    return config;
}

TEST(CornholeRecords, DefaultsOverridesAndCountsOutsideOneToSix) {
    TestSdk sdk;
    DataLockerConfig plain = Configured(Value::MakeObject());
    EXPECT_EQ(plain.Rounds(), 2);
    EXPECT_EQ(plain.Turns(), 6);
    EXPECT_EQ(plain.FirstThrowOverride.Get(), 0);
    EXPECT_FALSE(plain.DisableOpponent.Get());
    EXPECT_EQ(plain.GameTime.Get(), 900);
    EXPECT_EQ(plain.Board.Get(), "random");

    Value start = Value::MakeObject();
    start["ROUNDS"] = 3;
    start["T"] = 60;
    start["DISABLEOPPONENT"] = 1;
    DataLockerConfig three = Configured(start);
    EXPECT_EQ(three.Rounds(), 3);
    EXPECT_EQ(three.GameTime.Get(), 60);
    EXPECT_TRUE(three.DisableOpponent.Get());
    EXPECT_EQ(three.Turns(), 6);

    // A count of none, a negative one, one past six, a huge one and a text all play the defaults.
    for (Value bad : {Value(0), Value(-1), Value(7), Value(2147483647), Value("lots"), Value(1e300)}) {
        Value record = Value::MakeObject();
        record["ROUNDS"] = bad;
        record["TURNS"] = bad;
        DataLockerConfig config = Configured(record);
        EXPECT_EQ(config.Rounds(), 2) << tivra::ToJson(bad);
        EXPECT_EQ(config.Turns(), 6) << tivra::ToJson(bad);
        EXPECT_EQ(config.RoundsPerGame.Get(), 2) << tivra::ToJson(bad);
    }
    Value six = Value::MakeObject();
    six["ROUNDS"] = "6";
    six["TURNS"] = 1;
    EXPECT_EQ(Configured(six).Rounds(), 6);
    EXPECT_EQ(Configured(six).Turns(), 1);
}

Population Populate(const Value& start, uint32_t seed) {
    DataLockerConfig config = Configured(start);
    Tivra3PrimeRandom primary(seed);
    return PopulateGame(EPopulateMode::Normal, config, ShippedAITuning(), ShippedGameTuning(), primary);
}

TEST(CornholePopulation, RoundsTurnsAndSides) {
    TestSdk sdk;
    Population game = Populate(Value::MakeObject(), 5);
    ASSERT_EQ(game.rounds.size(), 2u);
    int player = 0, opponent = 0;
    for (const RoundData& round : game.rounds) {
        ASSERT_EQ(round.Turns.size(), 12u);
        for (size_t t = 0; t < round.Turns.size(); ++t) {
            const bool firstOfPair = t % 2 == 0;
            EXPECT_EQ(round.Turns[t].Owner == EOwner::Player, firstOfPair == game.playerThrowsFirst);
            (round.Turns[t].Owner == EOwner::Player ? player : opponent) += 1;
            EXPECT_GE(round.Turns[t].AimErrorSeed, -1.0f);
            EXPECT_LE(round.Turns[t].AimErrorSeed, 1.0f);
        }
    }
    EXPECT_EQ(player, 12);
    EXPECT_EQ(opponent, 12);
    EXPECT_EQ(game.rounds[1].FieldSide, OtherSide(game.rounds[0].FieldSide));
    EXPECT_EQ(game.bonusThrows.size(), 24u);
    // Twelve opponent turns, twelve different recorded throws.
    std::vector<int> used = game.alreadySelectedThrows;
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()), used.end());
    EXPECT_EQ(used.size(), 12u);

    // The same seed populates alike.
    Population again = Populate(Value::MakeObject(), 5);
    EXPECT_EQ(again.alreadySelectedThrows, game.alreadySelectedThrows);
    EXPECT_EQ(again.rounds[0].Turns[3].AimErrorSeed, game.rounds[0].Turns[3].AimErrorSeed);
    EXPECT_EQ(again.bonusThrows, game.bonusThrows);

    // Solo: six player turns a round and no throw drawn. One round of one turn: a pair, first and last.
    Value solo = Value::MakeObject();
    solo["DISABLEOPPONENT"] = 1;
    Population alone = Populate(solo, 5);
    EXPECT_EQ(alone.rounds[0].Turns.size(), 6u);
    EXPECT_TRUE(alone.alreadySelectedThrows.empty());
    Value tiny = Value::MakeObject();
    tiny["ROUNDS"] = 1;
    tiny["TURNS"] = 1;
    EXPECT_EQ(Populate(tiny, 5).rounds[0].Turns.size(), 2u);
}

// The first roll is drawn whatever the override; a side that is overridden draws nothing, so later draws move up.
TEST(CornholePopulation, OverridesKeepOrShiftTheDraws) {
    TestSdk sdk;
    for (uint32_t seed : {1u, 77u, 4096u}) {
        Population drawn = Populate(Value::MakeObject(), seed);
        Value second = Value::MakeObject();
        second["FIRSTTHROWOVERRIDE"] = 2;
        Population opponentFirst = Populate(second, seed);
        EXPECT_FALSE(opponentFirst.playerThrowsFirst);
        EXPECT_EQ(opponentFirst.rounds[0].Turns[0].Owner, EOwner::Opponent);
        EXPECT_EQ(opponentFirst.rounds[0].FieldSide, drawn.rounds[0].FieldSide) << seed;
        EXPECT_EQ(opponentFirst.playerBoardSide, drawn.playerBoardSide) << seed;

        // By hand: with the field side set, the board-side roll takes the draw the field side took.
        Tivra3PrimeRandom stream(seed);
        TivProto::ProtoUtility::RandomRoll(stream, 0.5f);
        const bool secondRoll = TivProto::ProtoUtility::RandomRoll(stream, 0.5f);
        Value east = Value::MakeObject();
        east["FIRSTFIELDSIDEOVERRIDE"] = 1;
        Population shifted = Populate(east, seed);
        EXPECT_EQ(shifted.rounds[0].FieldSide, EFieldSide::East);
        EXPECT_EQ(shifted.playerBoardSide, secondRoll ? EBoardSide::Left : EBoardSide::Right) << seed;
    }
}

// A list with too few throws fit to open a round repeats after 100 draws; a throw of weight 0 is never drawn.
TEST(CornholePopulation, ThrowsRunOutAfterAHundredDraws) {
    TestSdk sdk;
    AITuning ai;
    for (int i = 0; i < 3; ++i) {
        ThrowData& t = ai.Throws.emplace_back();
        t.Name = "T" + std::to_string(i);
        t.Weight = i == 2 ? 0 : 100;
        t.CanBeFirstThrow = i == 0;
    }
    Value record = Value::MakeObject();
    record["ROUNDS"] = 3;
    record["TURNS"] = 1;
    DataLockerConfig config = Configured(record);
    Tivra3PrimeRandom primary(99);
    Population game = PopulateGame(EPopulateMode::Normal, config, ai, ShippedGameTuning(), primary);
    ASSERT_EQ(game.alreadySelectedThrows.size(), 3u);
    EXPECT_EQ(game.alreadySelectedThrows[0], 0);
    for (int chosen : game.alreadySelectedThrows) {
        EXPECT_NE(chosen, 2);
    }
    ai.Throws[0].Weight = 0;
    ai.Throws[1].Weight = 0;
    Tivra3PrimeRandom again(99);
    EXPECT_THROW(PopulateGame(EPopulateMode::Normal, config, ai, ShippedGameTuning(), again), std::invalid_argument);

    Tivra3PrimeRandom tutorialStream(1616316);
    Population tutorial =
        PopulateGame(EPopulateMode::Tutorial, config, ShippedAITuning(), ShippedGameTuning(), tutorialStream);
    ASSERT_EQ(tutorial.rounds.size(), 1u);
    EXPECT_EQ(tutorial.rounds[0].Turns.size(), 200u);
    EXPECT_EQ(tutorial.rounds[0].FieldSide, EFieldSide::East);
    EXPECT_TRUE(tutorial.bonusThrows.empty());
}

TEST(CornholeThrow, CategoriesGradesAndMirrors) {
    const GameTuning& tuning = ShippedGameTuning();
    auto category = [&](float loftDegrees, float spin, float roll) {
        ThrowData t;
        // The shipped loft runs 14 to 52 degrees, the roll equals the twist.
        t.SetWorkingLoftN((loftDegrees - 14) / 38);
        t.SetWorkingSpin(spin);
        t.SetWorkingTwist(roll);
        return CategorizeThrow(t, tuning);
    };
    EXPECT_EQ(category(30, 0.9f, 40), EThrowType::MidCutRight);
    EXPECT_EQ(category(22.5f, 0, 0), EThrowType::LowFlat);   // 22.5 rounds to 22
    EXPECT_EQ(category(37.5f, 0, 0), EThrowType::HighFlat);  // 37.5 rounds to 38
    EXPECT_EQ(category(30, 0.7f, -50), EThrowType::MidFlat);
    EXPECT_EQ(category(45, -1, -40), EThrowType::HighCutLeft);
    EXPECT_EQ(category(15, 1, 29), EThrowType::LowFlat);

    EXPECT_EQ(GradeRelease(0, 0.1f, 0.05f), EThrowQuality::Perfect);
    EXPECT_EQ(GradeRelease(0.03f, 0.1f, 0.05f), EThrowQuality::Good);
    EXPECT_EQ(GradeRelease(-0.07f, 0.1f, 0.05f), EThrowQuality::Okay);
    EXPECT_EQ(GradeRelease(0.2f, 0.1f, 0.05f), EThrowQuality::Bad);
    EXPECT_EQ(GradeRelease(-0.2f, 0.1f, 0.05f), EThrowQuality::Bad);

    ThrowData t;
    t.SetThrowPoint({10, 20, 475});
    t.SetAimError(0.2f);
    t.SetWorkingTwist(25);
    t.SetWorkingSpin(0.5f);
    t.ApplyHorizontalMirror();
    t.ApplyHorizontalMirror();
    EXPECT_EQ(t.ThrowPoint(), tivra::Vec3(10, 20, 475));
    EXPECT_EQ(t.AimError(), 0.2f);
    EXPECT_EQ(t.WorkingTwist(), 25);
    EXPECT_EQ(t.WorkingSpin(), 0.5f);
    EXPECT_TRUE(t.Mirrored());
    t.ApplyFieldMirror();
    EXPECT_EQ(t.ThrowPoint(), tivra::Vec3(-10, 20, -475));
}

// The launch lands on its target: the arc's height at the target's distance is the target's height. A target too
// steeply above for 45 degrees more loft gets no launch.
TEST(CornholeThrow, LaunchVelocityReachesItsTarget) {
    const float g = 981;
    const tivra::Vec3 start(-75, 100, -458);
    const FieldLayout field(ShippedGameTuning());
    for (float loft : {14.0f, 30.0f, 52.0f}) {
        const tivra::Vec3 target = field.HoleCentre();
        const tivra::Vec3 v = CHGlobals::CalculateLaunchVelocity(start, target, loft, g);
        const float d = std::hypot(target.x - start.x, target.z - start.z);
        const float level = std::hypot(v.x, v.z);
        const float time = d / level;
        EXPECT_NEAR(start.y + v.y * time - 0.5f * g * time * time, target.y, 0.05f) << loft;
        EXPECT_NEAR(std::atan2(v.y, level) * tivra::kRadToDeg, loft, 0.01f) << loft;
    }
    EXPECT_EQ(CHGlobals::CalculateLaunchVelocity({0, 0, 0}, {0, 1000, 10}, 10, g), tivra::Vec3(0));
    EXPECT_EQ(CHGlobals::CalculateLaunchVelocity({0, 0, 0}, {0, 5, 0}, 10, g), tivra::Vec3(0));
}

// The board looks a setting names: all of them for "random" in any case, each named one in order ignoring case
// (twice when named twice), none for a name no look has; the look picked is always one of the candidates.
TEST(CornholeRules, TheBoardSettingNamesItsCandidateLooks) {
    GameTuning t;
    t.BoardMaterialOverrides = {{"woodcut", "wood"}, {"Highway", "road"}, {"spike", "spikes"}};
    using List = std::vector<std::string>;
    const struct {
        const char* setting;
        List candidates;
    } cases[] = {
        {"random", {"wood", "road", "spikes"}},
        {"RANDOM", {"wood", "road", "spikes"}},
        {"highway", {"road"}},
        {"spike,SPIKE", {"spikes", "spikes"}},
        {"spike,woodcut", {"spikes", "wood"}},
        {"lavalamp", {}},
        {"", {}},
        {"random,spike", {"spikes"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.BoardMaterialCandidates(c.setting), c.candidates) << c.setting;
    }
    EXPECT_EQ(t.GetBoardMaterial("lavalamp"), "");
    for (int pick = 0; pick < 20; ++pick) {
        const std::string look = t.GetBoardMaterial("spike,woodcut");
        EXPECT_TRUE(look == "spikes" || look == "wood") << look;
    }
}

// The bad-throw close-up begins as the bag passes a foot short of the board's centre, at either end of the field:
// the east board at +475 faces +z, the west one at -475 faces -z (the mark once lay a foot past the west board).
TEST(CornholeRules, TheBadThrowMarkLiesShortOfTheBoardAtBothEnds) {
    const float foot = 30.48f;
    const struct {
        tivra::Vec3 board, forward;
        float bagZ;
        bool passed;
    } cases[] = {
        {{0, 0, 475}, {0, 0, 1}, 400, false},   {{0, 0, 475}, {0, 0, 1}, 450, true},
        {{0, 0, 475}, {0, 0, 1}, 500, true},    {{0, 0, -475}, {0, 0, -1}, -400, false},
        {{0, 0, -475}, {0, 0, -1}, -450, true}, {{0, 0, -475}, {0, 0, -1}, -500, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PassedBadThrowMark({10, 30, c.bagZ}, c.board, c.forward, foot), c.passed)
            << c.board.z << " " << c.bagZ;
    }
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
