#include "games/common/words/word_list.h"
#include "games/lettergrid/tests/rules_fixture.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

using T = TileTypes;

// Ids by column: 0 C, 1 A, 2 T, 3 S | 4 A, 5 QU, 6 I, 7 T | 8 O, 9 T (triple letter), 10 O, 11 E | 12 S, 13 N,
// 14 E, 15 S.
struct WordsTest : RulesFixture {
    Tiles t;
    void SetUp() override {
        RulesFixture::SetUp();
        std::vector<T> types(16, T::Normal);
        types[9] = T::TripleLetter;
        t = ModelAccess::SetBoard(
            *model, 4, {"C", "A", "T", "S", "A", "QU", "I", "T", "O", "T", "O", "E", "S", "N", "E", "S"}, types);
    }
    void Trace(std::initializer_list<int> ids, TypeInput how = TypeInput::Click) {
        for (int id : ids) {
            model->ReceiveInputTile(t[size_t(id)], how);
        }
    }
};

TEST_F(WordsTest, PathsScoreLettersBonusesAndLength) {
    struct Case {
        std::vector<std::string> letters;
        std::vector<T> types;
        int points;
    };
    const Case cases[] = {
        {{"C", "A", "T"}, {}, 5},
        {{"S", "T", "O", "N", "E"}, {}, 10},  // 5 in letters and 5 for the fifth tile
        {{"C", "A", "T"}, {T::Normal, T::DoubleLetter}, 6},
        {{"C", "A", "T"}, {T::DoubleWord}, 10},
        {{"QU", "I", "T"}, {}, 12},  // three tiles: no length bonus for the fourth letter
        {{"A", "T"}, {T::TripleWord, T::TripleWord}, 18},
        {{"C", "A"}, {T::DoubleWord, T::TripleWord}, 24},
        {{"A", "B", "C", "D", "E", "F"}, {T::DoubleWord}, 2 * 14 + 10},  // the length bonus is not multiplied
        {{"Z"}, {}, 0},
    };
    for (const Case& c : cases) {
        Tiles path = ModelAccess::SetBoard(*model, 4, c.letters, c.types);
        EXPECT_EQ(WordDB::GetWordPoints(path), c.points) << GameModel::GetWordFromTiles(path);
    }
    EXPECT_EQ(WordDB::GetLetterPointValue('a'), 1);
    EXPECT_EQ(WordDB::GetLetterPointValue('x'), 8);
    EXPECT_EQ(WordDB::GetLetterPointValue('-'), 1);
    EXPECT_TRUE(words.IsContains("quit"));

    // A list whose text is not the one the bundle's header vouches for is refused as it loads.
    const std::string text = "AT\nCAT\n";
    EXPECT_TRUE(WordDB(text, 0, Tivra3PrimeCommon::WordListDigest(text)).IsContains("cat"));
    EXPECT_THROW(WordDB(text + "DOG\n", 0, Tivra3PrimeCommon::WordListDigest(text)), Tivra3PrimeCommon::WordListError);
}

TEST_F(WordsTest, TapsAndDragsMakeAndTurnThePath) {
    Trace({0, 1, 2});
    EXPECT_EQ(PathWord(), "CAT");
    EXPECT_EQ(log.preview, 5);
    Trace({1});  // a tap on a tile of the path cuts it back there
    EXPECT_EQ(PathWord(), "CA");
    Trace({2, 6});
    EXPECT_EQ(PathWord(), "CATI");
    Trace({4});  // next to A but not to I: the path turns at A
    EXPECT_EQ(PathWord(), "CAA");
    Trace({15});  // next to no tile of the path: a new path
    EXPECT_EQ(PathWord(), "S");
    model->CancelInput();
    EXPECT_EQ(log.events.back(), "path  0");

    Trace({0}, TypeInput::Click);
    Trace({1, 2}, TypeInput::Drag);
    Trace({1}, TypeInput::Drag);  // back onto the previous tile
    EXPECT_EQ(PathWord(), "CA");
    log.Clear();
    Trace({6}, TypeInput::Drag);
    EXPECT_EQ(PathWord(), "CAI");
    Trace({0}, TypeInput::Drag);   // onto the path, not the previous tile: nothing
    Trace({15}, TypeInput::Drag);  // far from the path: unchanged, previewed
    EXPECT_EQ(PathWord(), "CAI");
    Trace({4}, TypeInput::Drag);  // next to A but not to the end I: ignored without an event
    EXPECT_EQ(PathWord(), "CAI");
    EXPECT_EQ(log.events, (std::vector<std::string>{"path CAI 0", "path CAI 0"}));
}

TEST_F(WordsTest, SubmissionsAcceptRefuseAndScoreBetterPaths) {
    Trace({0, 1, 2});
    model->ValidateWord();
    EXPECT_EQ(log.events.back(), "new CAT 5 +0 b0");
    EXPECT_EQ(model->RoundScore(), 5);
    EXPECT_TRUE(model->SelectedTiles().empty());

    Trace({0, 4});
    EXPECT_EQ(log.preview, 0);  // CA is no word
    Trace({9});
    EXPECT_EQ(log.preview, 2);  // CAT again, worth 7 along this path: only the gain shows
    log.Clear();
    model->ValidateWord();
    EXPECT_EQ(log.events, (std::vector<std::string>{"used 4", "used 9", "score 7", "new CAT 7 +2 b0"}));
    EXPECT_EQ(model->DuplicatedWordsCount(), 1);

    for (std::initializer_list<int> path : {std::initializer_list<int>{0, 1, 2}, {0, 4, 9}}) {
        Trace(path);
        EXPECT_EQ(log.preview, 0);
        log.Clear();
        model->ValidateWord();
        EXPECT_EQ(log.events, (std::vector<std::string>{"old"}));
    }
    Trace({1});
    model->ValidateWord();  // one tile, even one that is a word's letters
    EXPECT_EQ(log.events.back(), "incorrect ");
    Trace({0, 1, 5});
    model->ValidateWord();
    EXPECT_EQ(log.events.back(), "incorrect CAQU");
    Trace({1, 2});
    model->ValidateWord();  // two tiles make a word
    EXPECT_EQ(log.events.back(), "new AT 2 +0 b0");
    EXPECT_EQ(model->RoundScore(), 9);

    model->SaveRoundResult();
    const RoundResultDto& r = model->Result().Rounds.back();
    EXPECT_EQ(r.Words.Get(), 3);
    EXPECT_EQ(r.Found(), 2);
    EXPECT_EQ(r.Score.Get(), 9);
    EXPECT_FLOAT_EQ(float(r.AverageWordLength.Get()), 8.0f / 3.0f);
}

TEST_F(WordsTest, UsingEveryTileAwardsTheRoundBonusOnceBeforeTheWordsPoints) {
    t = ModelAccess::SetBoard(*model, 2, {"C", "A", "T", "S"});
    Trace({0, 1, 2});
    model->ValidateWord();
    log.Clear();
    Trace({3, 2, 1, 0});  // S, T, A, C is no word
    model->ValidateWord();
    Trace({0, 1, 2, 3});
    model->ValidateWord();
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"path S 0", "path ST 0", "path STA 0", "path STAC 0", "incorrect STAC",
                                        "path C 0", "path CA 0", "path CAT 0", "path CATS 6", "used 3", "score 105",
                                        "bonus 100", "score 111", "new CATS 6 +0 b100"}));
    EXPECT_TRUE(log.accepted.back().WithBonus());
    Trace({1, 2});
    model->ValidateWord();
    EXPECT_EQ(log.events.back(), "new AT 2 +0 b0");
    EXPECT_FALSE(log.accepted.back().WithBonus());
    model->SaveRoundResult();
    EXPECT_TRUE(model->Result().Rounds.back().IsAllLetterUsed.Get());
}

TEST_F(WordsTest, TheLongestPathBlocksEveryInputUntilSubmittedAndActiveTimeCounts) {
    Make(tivra::Value::MakeObject(), Record({{"MWS", 3}}));
    Tivra3PrimeAPI::Tivra3PrimeRandom sdkRandom(3);
    model->InitGameSettings(SeedCollections{}, sdkRandom, clock);
    t = ModelAccess::SetBoard(*model, 4,
                              {"C", "A", "T", "S", "A", "QU", "I", "T", "O", "T", "O", "E", "S", "N", "E", "S"});
    clock.now = 10;
    model->StartRoundTime();
    clock.now = 12;
    Trace({0, 1, 2});
    log.Clear();
    Trace({3});
    Trace({1}, TypeInput::Drag);
    Trace({1});
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(PathWord(), "CAT");
    clock.now = 15;
    model->ValidateWord();
    EXPECT_EQ(log.events.back(), "new CAT 5 +0 b0");
    Trace({1, 2});
    EXPECT_EQ(PathWord(), "AT");
    clock.now = 20;
    model->StopRoundTime();  // closes the open tracing interval
    model->SaveRoundResult();
    EXPECT_DOUBLE_EQ(model->Result().Rounds.back().IdleTime.Get(), 10.0 - 3.0 - 5.0);
    model->ClearRoundInfo();
    EXPECT_EQ(model->GetAverageWordLength(), 0.0f);
    EXPECT_FLOAT_EQ(model->ActiveTime(), 0.0f);
}

}  // namespace
}  // namespace Tivra3PrimeLexitileJumblex
