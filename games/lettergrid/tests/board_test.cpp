/*
 * Checks the boards the model deals, down to letters, tile ids and bonus types. Rounds() builds a
 * configuration and a model through the fixture, starts a game and collects a copy of each round's
 * board. The tests then repeat the draws by hand or count the bonus types on those copies. The
 * last test leaves the model aside and checks letter points and the refusal of bad dice texts.
 */
#include <set>

#include "games/lettergrid/tests/rules_fixture.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

struct BoardTest : RulesFixture {
    // The rounds of a game of this start record, each board as dealt.
    std::vector<RoundInfo> Rounds(const tivra::Value& start) {
        // Make replaces the fixture's configuration and model, so a second call to Rounds starts a
        // new game from round 1 instead of going on with the last one.
        Make(tivra::Value::MakeObject(), start);
        SeedCollections none;
        Tivra3PrimeAPI::Tivra3PrimeRandom sdkRandom(7);
        model->InitGameSettings(none, sdkRandom, clock);
        std::vector<RoundInfo> rounds;
        for (int i = 0; i < config->RoundCount.Get(); ++i) {
            // The board has to be copied out before ClearRoundInfo, which ends the round in the
            // model.
            rounds.push_back(model->GetNextRound());
            model->ClearRoundInfo();
        }
        return rounds;
    }
    static std::vector<TileTypes> Types(const RoundInfo& r) {
        std::vector<TileTypes> types;
        for (const TilePtr& t : r.tiles) {
            types.push_back(t->Type);
        }
        return types;
    }
    static int CountOf(const RoundInfo& r, TileTypes type) {
        int n = 0;
        for (const TilePtr& t : r.tiles) {
            n += t->Type == type ? 1 : 0;
        }
        return n;
    }
};

// The board drawn by hand from the round's seed, in the documented order: for each tile the die among those left,
// then its face; then for each bonus the group among those left, then the tile in it.
TEST_F(BoardTest, EachRoundIsDrawnFromItsOwnSeedInTheDocumentedOrder) {
    // Entry k of "B" is set k here, which lets the loop below pass its round index straight to
    // GetBonuses.
    const auto rounds = Rounds(Record({{"B", "0,1,2"}}));
    const uint32_t seeds[3] = {456340234u, 3280325816u, 2646784893u};
    for (int round = 0; round < 3; ++round) {
        // One generator serves the whole round, dice first and bonuses after, so a single draw
        // added, dropped or moved in the model changes everything that follows it.
        Tivra3PrimeAPI::Tivra3PrimeRandom r(seeds[round]);
        std::vector<DiceDto> left = db.GetSetOfDicesBySize(4);
        for (int k = 0; k < 16; ++k) {
            // The upper bound is exclusive, as size() itself would be no valid index. The range
            // shrinks by one with each tile because the die is erased below.
            const int d = r.GetNextRange(0, int(left.size()));
            const int f = r.GetNextRange(0, int(left[size_t(d)].Variants.size()));
            EXPECT_EQ(rounds[size_t(round)].tiles[size_t(k)]->Letter.Get(), left[size_t(d)].Variants[size_t(f)]);
            EXPECT_EQ(rounds[size_t(round)].tiles[size_t(k)]->Id, k);
            left.erase(left.begin() + d);
        }
        std::vector<BonusTileGroup> groups = db.GetBonusTileIndex(4);
        std::vector<TileTypes> expected(16, TileTypes::Normal);
        for (TileTypes type : db.GetBonuses(round)) {
            const int g = r.GetNextRange(0, int(groups.size()));
            // Copied, not referenced: the erase on the next line would leave a reference pointing
            // at another group.
            const BonusTileGroup group = groups[size_t(g)];
            groups.erase(groups.begin() + g);
            expected[size_t(group.StartingIndex() +
                            group.Offsets()[size_t(r.GetNextRange(0, int(group.Offsets().size())))])] = type;
        }
        EXPECT_EQ(Types(rounds[size_t(round)]), expected) << "round " << round + 1;
    }
    // The same seeds give the same boards.
    const auto again = Rounds(Record({{"B", "0,1,2"}}));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(GameModel::GetWordFromTiles(again[size_t(round)].tiles),
                  GameModel::GetWordFromTiles(rounds[size_t(round)].tiles));
    }
}

TEST_F(BoardTest, BonusSetsGroupsAndTheCentreOfTheLargeGrid) {
    using T = TileTypes;
    const auto big = Rounds(Record({{"FG", 5}}));  // "B" 0,1,2,2,2
    EXPECT_EQ(CountOf(big[0], T::Normal), 25);
    // Set 1 puts five bonuses on the large grid: three double letters and the double word take one
    // group each, and the centre adds the fourth double letter.
    EXPECT_EQ(CountOf(big[1], T::DoubleLetter), 4);  // three in groups and the centre
    EXPECT_EQ(CountOf(big[1], T::DoubleWord), 1);
    EXPECT_EQ(big[1].tiles[12]->Type, T::DoubleLetter);
    EXPECT_EQ(CountOf(big[2], T::TripleLetter), 4);
    EXPECT_EQ(CountOf(big[2], T::TripleWord), 1);
    EXPECT_EQ(big[2].tiles[12]->Type, T::TripleLetter);
    for (const RoundInfo& r : {big[1], big[2]}) {
        std::set<int> groupsHit;
        const auto groups = db.GetBonusTileIndex(5);
        for (const TilePtr& t : r.tiles) {
            // Tile 12 is the centre, column 2 x 5 + row 2. It is not drawn from a group, so it
            // must not count towards one.
            if (t->Type == T::Normal || t->Id == 12) {
                continue;
            }
            for (size_t g = 0; g < groups.size(); ++g) {
                for (int o : groups[g].Offsets()) {
                    if (groups[g].StartingIndex() + o == t->Id) {
                        EXPECT_TRUE(groupsHit.insert(int(g)).second) << "two bonuses in group " << g;
                    }
                }
            }
        }
        // Five bonuses less the centre leave four. A bonus outside the groups, or two in one
        // group, would make this smaller.
        EXPECT_EQ(groupsHit.size(), 4u);
    }

    // "B" 3: one of each kind in round 1, and rounds past the end of "B" use set 0.
    const auto short3 = Rounds(Record({{"B", "3"}}));
    for (T type : {T::DoubleLetter, T::DoubleWord, T::TripleLetter, T::TripleWord}) {
        EXPECT_EQ(CountOf(short3[0], type), 1);
    }
    EXPECT_EQ(CountOf(short3[1], T::Normal), 16);
    EXPECT_EQ(CountOf(short3[2], T::Normal), 16);

    // Set 4 on the small grid: a bonus in each quarter, and never a centre bonus.
    const auto four = Rounds(Record({{"B", "4"}, {"R", 1}}));
    std::set<int> quarters;
    for (const TilePtr& t : four[0].tiles) {
        if (t->Type != T::Normal) {
            // Id / 4 is the column and id % 4 the row, so id 14 (column 3, row 2) gives 2 + 1 = 3
            // and id 9 (column 2, row 1) gives 2.
            quarters.insert((t->Id / 4 >= 2 ? 2 : 0) + (t->Id % 4 >= 2 ? 1 : 0));
        }
    }
    EXPECT_EQ(quarters.size(), 4u);
    EXPECT_EQ(CountOf(four[0], T::TripleWord), 1);
}

TEST_F(BoardTest, QuTilesScoreAsQAndBadDiceAreRefused) {
    const std::string dice = ShippedText("dice_settings.json");
    EXPECT_NE(dice.find("\"QU\""), std::string::npos);
    EXPECT_EQ(WordDB::GetLetterPoints("QU"), 10);
    EXPECT_EQ(db.Letters().size(), 26u);
    EXPECT_EQ(db.LetterIndex("Q"), -1);
    for (const char* bad : {"{}", "not json", R"({"Sets": [{"Size": 4, "Dices": []}]})"}) {
        EXPECT_THROW(GameDB{bad}, std::invalid_argument) << bad;
    }
    std::string withQ = dice;
    // Swaps the first "QU" face, quotes included, for a lone "Q", which LetterIndex doesn't know;
    // one such face is enough to refuse the whole text.
    withQ.replace(withQ.find("\"QU\""), 4, "\"Q\"");
    EXPECT_THROW(GameDB{withQ}, std::invalid_argument);
}

}  // namespace
}  // namespace Tivra3PrimeLexitileJumblex
