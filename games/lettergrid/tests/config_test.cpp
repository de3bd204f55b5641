/*
 * Checks how the join and start records become a playable configuration, and how the model turns
 * it into rounds. The tests rebuild the configuration with Make or ErrorOf, then read its values,
 * draw collection seeds, or ask ConfigError whether a game can be played. Fallbacks that don't
 * refuse the launch are checked through captured log lines. The last test plays two of three
 * rounds by hand and follows the scores into the sub-scores.
 */
#include "engine/core/log.h"
#include "games/lettergrid/rules/sub_scores.h"
#include "games/lettergrid/tests/rules_fixture.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

struct ConfigTest : RulesFixture {
    // The lengths matter to the refusal messages below: four seeds for Size4, three for Size5, two
    // for Weekly. No seed appears in two collections, so a seed shows which one it was drawn from.
    SeedCollections collections{{"Size4", {11, 22, 33, 44}}, {"Size5", {55, 66, 77}}, {{"Weekly", {1, 2}}}};

    std::string ErrorOf(const tivra::Value& start, const tivra::Value& join = tivra::Value::MakeObject()) {
        // ErrorOf takes the start record first, Make the join record first. An empty answer means
        // the configuration can be played.
        Make(join, start);
        return config->ConfigError(collections);
    }
};

TEST_F(ConfigTest, DefaultsSeedsAndGridSides) {
    EXPECT_EQ(config->RoundCount.Get(), 3);
    EXPECT_EQ(config->Time(), 60.0f);
    EXPECT_EQ(config->RoundBonus.Get(), 100);
    EXPECT_EQ(config->MaxWordSize.Get(), -1);
    EXPECT_EQ(config->SeedRound1.Get(), 456340234);
    EXPECT_EQ(config->SeedRound2.Get(), int32_t(3280325816u));  // held negative, with the same 32 bits
    EXPECT_LT(config->SeedRound2.Get(), 0);
    EXPECT_EQ(config->SeedRound3.Get(), int32_t(2646784893u));
    EXPECT_EQ(config->ConfigError(collections), "");
    // A grid side of 5 comes from FG 5; the values 3 and 6, on either side of the two real sizes,
    // fall back to 4.
    for (auto [fg, side] : {std::pair{3, 4}, {6, 4}, {5, 5}, {4, 4}}) {
        Make(tivra::Value::MakeObject(), Record({{"FG", fg}}));
        EXPECT_EQ(config->Size.Get(), side) << fg;
    }
    Make(tivra::Value::MakeObject(), Record({{"FIRST", "18446744073709551615"}}));
    EXPECT_EQ(config->SeedRound1.Get(), -1);  // the low 32 bits of the largest 64-bit number
}

TEST_F(ConfigTest, CollectionSeedsAreDistinctAndFollowTheStartSeed) {
    Make(tivra::Value::MakeObject(), Record({{"N", 1}}));
    // Two generators with the same seed are needed because drawing from one moves it on; asking
    // twice with a single generator would not repeat the draw.
    Tivra3PrimeAPI::Tivra3PrimeRandom a(99), b(99);
    const std::vector<int> first = config->GetSeeds(collections, a);
    EXPECT_EQ(first, config->GetSeeds(collections, b));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(first[0] != first[1] && first[1] != first[2] && first[0] != first[2]);
    for (int s : first) {
        EXPECT_NE(std::find(collections.seedCollection4.seeds.begin(), collections.seedCollection4.seeds.end(), s),
                  collections.seedCollection4.seeds.end());
    }
    // The draws by hand: an index of the four, again while it repeats.
    Tivra3PrimeAPI::Tivra3PrimeRandom c(99);
    // Repeats are rejected by index, not by seed value, and each rejected draw still uses up a
    // number. Drawing 2, 2, 0, 3 would therefore take the seeds 33, 11 and 44.
    std::vector<int> taken, byHand;
    while (byHand.size() < 3) {
        const int i = c.GetNextRange(0, 4);
        if (std::find(taken.begin(), taken.end(), i) == taken.end()) {
            taken.push_back(i);
            byHand.push_back(collections.seedCollection4.seeds[size_t(i)]);
        }
    }
    EXPECT_EQ(first, byHand);

    Make(tivra::Value::MakeObject(), Record({{"N", 1}, {"FG", 5}}));
    Tivra3PrimeAPI::Tivra3PrimeRandom d(5);
    // FG 5 moves the draw to Size5, whose three seeds are just enough for the default three
    // rounds.
    for (int s : config->GetSeeds(collections, d)) {
        EXPECT_TRUE(s == 55 || s == 66 || s == 77);
    }
    tivra::LogCapture logs;
    Make(tivra::Value::MakeObject(), Record({{"N", 1}, {"R", 2}, {"SL", "Weekly"}}));
    EXPECT_EQ(config->CollectionFor(collections, true).name, "Weekly");
    EXPECT_TRUE(logs.Contains("seedCollection Weekly"));
    // An unknown name doesn't stop the game: the collection of the grid's size is used, here Size4
    // as FG is left at its default, and the failed lookup is logged.
    Make(tivra::Value::MakeObject(), Record({{"N", 1}, {"SL", "Nowhere"}}));
    EXPECT_EQ(config->CollectionFor(collections, true).name, "Size4");
    EXPECT_TRUE(logs.Contains("lookup of Nowhere failed"));
}

// Each of these crashed or hung the game: they end the launch before round 1 instead.
TEST_F(ConfigTest, ConfigurationsNoGameCanBePlayedWithAreRefused) {
    // The limit on R depends on where the seeds come from: with N 0 the record's three round
    // seeds, with N 1 the length of the chosen collection. So R 4 is refused alone but accepted
    // below with N 1, where Size4 holds exactly four.
    const std::pair<tivra::Value, const char*> refused[] = {
        {Record({{"R", 0}}), "R 0 is outside 1 to 5"},
        {Record({{"R", 6}, {"N", 1}}), "R 6 is outside 1 to 5"},
        {Record({{"R", 4}}), "R 4 is more rounds than the three seeds"},
        {Record({{"R", 5}, {"N", 1}}), "R 5 is more rounds than the 4 seeds of Size4"},
        {Record({{"R", 3}, {"N", 1}, {"SL", "Weekly"}}), "R 3 is more rounds than the 2 seeds of Weekly"},
        {Record({{"N", 2}}), "N 2 is neither 0 nor 1"},
        {Record({{"N", -1}}), "N -1 is neither 0 nor 1"},
        {Record({{"FIRST", "abc"}}), "FIRST abc is no round seed"},
        {Record({{"SECOND", "-5"}}), "SECOND -5 is no round seed"},
        {Record({{"THIRD", "4294967296"}}), "THIRD 4294967296 is no round seed"},  // low 32 bits 0
        {Record({{"FIRST", "18446744073709551616"}}), "FIRST 18446744073709551616 is no round seed"},
        {Record({{"FIRST", "0"}}), "FIRST 0 is no round seed"},
        {Record({{"B", "0,5"}}), "B entry 2 of 5 is outside 0 to 4"},
        {Record({{"B", "-1"}}), "B entry 1 of -1 is outside 0 to 4"},
        {Record({{"RT", "abc"}}), "RT nan is not a time limit"},
        {Record({{"RT", 86401}}), "RT 86401 is not a time limit of a day or less"},
        {Record({{"RT", 0}}), "RT 0 is not a time limit"},
    };
    for (const auto& [start, message] : refused) {
        const std::string error = ErrorOf(start);
        // The expected text may be just a part of the error.
        EXPECT_NE(error.find(message), std::string::npos) << tivra::ToJson(start) << ": " << error;
    }
    // Values a game can be played with.
    for (const tivra::Value& start :
         {Record({{"R", 1}}), Record({{"R", 3}, {"N", 1}, {"FG", 5}, {"RT", 90}}), Record({{"R", 4}, {"N", 1}}),
          Record({{"THIRD", "abc"}, {"R", 2}}), Record({{"B", "4,3,2,1,0,9"}}), Record({{"RT", 86400}})}) {
        // Values that no round reaches don't count: a bad THIRD is harmless with R 2, and the 9 in
        // "B" is its sixth entry in a game of three rounds. RT 86400 is exactly a day, the longest
        // time allowed.
        EXPECT_EQ(ErrorOf(start), "") << tivra::ToJson(start);
    }
    // Three seeds are enough for the default three rounds, so it is the 0 among them that gets
    // this collection refused.
    SeedCollections zero{{"Size4", {1, 0, 3}}, {}, {}};
    Make(tivra::Value::MakeObject(), Record({{"N", 1}}));
    EXPECT_NE(config->ConfigError(zero).find("holds a seed of 0"), std::string::npos);
}

TEST_F(ConfigTest, ADictionaryOutsideTheListsIsLoggedAndPlaysTheFirst) {
    tivra::LogCapture logs;
    for (auto [d, used] : {std::pair{0, 0}, {1, 1}, {2, 0}, {-1, 0}}) {
        // D is read from the join record, which is Make's first argument. Dictionary() gives the
        // index in use after the fallback, so 2 and -1 both read as 0.
        Make(Record({{"D", d}}));
        EXPECT_EQ(config->Dictionary(), used) << d;
    }
    EXPECT_TRUE(logs.Contains("unexpected index 2"));
    EXPECT_TRUE(logs.Contains("unexpected index -1"));
}

TEST_F(ConfigTest, RoundsPlanTheClockAndTheSubScores) {
    Make(tivra::Value::MakeObject(), Record({{"RT", "90.5"}}));
    Tivra3PrimeAPI::Tivra3PrimeRandom sdkRandom(1);
    model->InitGameSettings(collections, sdkRandom, clock);
    ASSERT_EQ(model->RoundCount(), 3);
    const RoundInfo one = model->GetNextRound();
    EXPECT_EQ(one.Num, 1);
    EXPECT_FALSE(one.IsLastRound);
    // The round clock keeps the half second, while the timer gets whole seconds with the fraction
    // cut off.
    EXPECT_DOUBLE_EQ(clock.configured, 90.5);
    EXPECT_EQ(clock.timerSeconds, 90);
    bool over = false;
    // Set after the clock was given its callback, so this also checks that the callback looks the
    // action up when time runs out, not when the round is configured.
    model->OnGameTimeOverAction = [&] { over = true; };
    clock.over();
    EXPECT_TRUE(over);

    // Round 1 scores 12 with one word, then the game ends early in round 2 with 5.
    Tiles t = ModelAccess::SetBoard(*model, 4, {"QU", "I", "T", "A", "C", "A", "T", "S"});
    for (int id : {0, 1, 2}) {
        model->ReceiveInputTile(t[size_t(id)], TypeInput::Click);
    }
    model->ValidateWord();
    // The result must be saved while the round's words and score are still there, before
    // ClearRoundInfo.
    model->SaveRoundResult();
    model->ClearRoundInfo();
    model->GetNextRound();
    t = ModelAccess::SetBoard(*model, 4, {"C", "A", "T", "S"});
    for (int id : {0, 1, 2}) {
        model->ReceiveInputTile(t[size_t(id)], TypeInput::Click);
    }
    model->ValidateWord();
    model->SaveRoundResult();
    EXPECT_EQ(model->GetTotalScore(), 17);
    // Only two results were saved; the third row is filled in with 0 words and 0 points, so an
    // early end still reports each planned round.
    const auto subs = GetSubScores(model->Result(), 3);
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0].name, "Round One");
    EXPECT_EQ(subs[0].description, "1 Word");
    EXPECT_EQ(subs[0].value, 12);
    EXPECT_EQ(subs[1].name, "Round Two");
    EXPECT_EQ(subs[1].value, 5);
    EXPECT_EQ(subs[2].name, "Round Three");
    EXPECT_EQ(subs[2].description, "0 Words");
    EXPECT_EQ(subs[2].value, 0);

    // The name follows the planned number of rounds, not the two results saved: a game of one
    // round has no numbered row.
    const auto single = GetSubScores(model->Result(), 1);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].name, "Round Score");
    EXPECT_EQ(GetRoundName(6), "6");
    EXPECT_EQ(GetRoundName(5), "Five");
    // No words means no division by zero: the average is 0, not NaN.
    EXPECT_EQ(ResultDto{}.AverageWordLength(), 0.0);
}

}  // namespace
}  // namespace Tivra3PrimeLexitileJumblex
