// The phrase list and its blocks, the queries of a stored block, and the draws every game opens with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/paths.h"

#include "games/wordwheel/rules/board_layout.h"
#include "games/wordwheel/tests/wordwheel_fixture.h"
#include "legacy/data_safe.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

// The check returns an optional holding the problem found, so an empty one means the block passes.
// The phrase and the problem text are printed on failure, which tells one bad entry from the rest
// of its list.
TEST(WordWheelPhrases, EveryListedPhraseMakesAPlayableBlock) {
    for (const auto* list : {&Phrases::Main(), &Phrases::Bonus(), &Phrases::TossUp()}) {
        EXPECT_EQ(list->size(), size_t(Phrases::kListSize));
        for (const Phrase& phrase : *list) {
            auto problem = Phrases::CheckDataBlock(tivra::Value(Phrases::BuildDataBlock(phrase)), 2);
            EXPECT_FALSE(problem) << phrase.solution << ": " << problem.value_or("");
        }
    }
}

TEST(WordWheelPhrases, TheBlockHoldsEveryKeyOfItsSolution) {
    // Cells count from 0 and the space takes one too: A is 0, the space 1, B 2, I 3 and T 4.
    tivra::Value block = tivra::ParseJson(Phrases::BuildDataBlock("A BIT", "THING"));
    EXPECT_EQ(block["Solution"].AsString(), "A BIT");
    EXPECT_EQ(block["Hint"].AsString(), "THING");
    EXPECT_EQ(block["Spaces"].AsString(), "$ $$$");
    EXPECT_EQ(ToCells(block["A"]), std::vector<int>{0});
    EXPECT_EQ(ToCells(block["B"]), std::vector<int>{2});
    EXPECT_EQ(ToCells(block["T"]), std::vector<int>{4});
    // The last two keys follow the phrase cell by cell, with _ at the space: 0_101 has a 1 at the
    // consonant cells 2 and 4, and 2_020 has a 2 at the vowel cells 0 and 3.
    for (const char* key : {"is_0_A", "is_2_B", "is_3_I", "is_4_T", "0_101", "2_020"}) {
        EXPECT_EQ(block[key].ToText(), "1") << key;
    }
    // Three text keys, four letter lists, four is_ keys and two whole-phrase patterns make 13. The
    // exact count also catches a key the block should not have.
    EXPECT_EQ(block.AsObject().size(), 3u + 4u + 4u + 2u);
    // A hint with a quote stays readable JSON.
    EXPECT_TRUE(tivra::ParseJsonOrNull(Phrases::BuildDataBlock("A BIT", "SAY \"HI\"")).IsObject());
}

TEST(WordWheelPhrases, TheBoardLaysWordsOnItsRows) {
    // One or two lines sit on the two middle rows, centred on the longer.
    BoardLayout two = LayOutOnBoard(Phrases::Spaces("FAIR PLAY"));
    ASSERT_TRUE(two.fits);
    ASSERT_EQ(two.rows.size(), 1u);
    EXPECT_EQ(two.rows[0].row, 1);
    EXPECT_EQ(two.rows[0].startCell, 12 + 3);
    // Four lines of a long phrase use every row; a word longer than the widest row fits nowhere.
    BoardLayout four = LayOutOnBoard(Phrases::Spaces("HOT COCOA WITH MARSHMALLOWS"));
    EXPECT_TRUE(four.fits);
    EXPECT_FALSE(LayOutOnBoard(Phrases::Spaces("EXTRAORDINARILY")).fits);
    // Sixty cells without a space are a single word, so there is no place to break it.
    EXPECT_FALSE(LayOutOnBoard(std::string(60, '$')).fits);
}

// The third argument picks the entry by its remainder: 123 % 50 is 23. A key that is present stays
// as it is, even when its text, like "given" here, is no block at all.
TEST(WordWheelPhrases, TheLauncherHookFillsOnlyMissingBlocks) {
    tivra::Value record = tivra::Value::MakeObject();
    record["B"] = "given";
    Phrases::CompleteStartRecord(record, 0, 123);
    EXPECT_EQ(record["M"].AsString(), Phrases::BuildDataBlock(Phrases::Main()[123 % 50]));
    EXPECT_EQ(record["B"].AsString(), "given");
    tivra::Value tossUp = tivra::Value::MakeObject();
    Phrases::CompleteStartRecord(tossUp, 2, 5);
    // The second argument decides which keys are filled: 0 completes M and B, while 2 completes R1
    // to R3 and must not add an M.
    EXPECT_TRUE(tossUp.Has("R1") && tossUp.Has("R2") && tossUp.Has("R3") && !tossUp.Has("M"));
}

// Starts a classic game on a chosen main phrase and puts questions to its puzzle accessor. The
// seed is fixed at 123 because the test of the opening draws repeats them with a generator of its
// own.
class WordWheelStore : public WordWheelFixture {
protected:
    void Begin(const char* main) {
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = "123";
        record["M"] = Phrases::BuildDataBlock(main, "PHRASE");
        StartGame(0, record);
        RunTo(3500);
    }
    // Asks whether the given cells are all the consonant cells, or all the vowel cells, of the
    // current puzzle. The callback writes to locals by reference, so the answer has to arrive in
    // the frame run before this returns.
    bool Ask(bool consonants, std::vector<int> cells) {
        bool answer = false;
        bool answered = false;
        auto done = [&](bool complete) {
            answer = complete;
            answered = true;
        };
        if (consonants) {
            model->Puzzle()->FetchConsonantsComplete(cells, done);
        } else {
            model->Puzzle()->FetchVowelsComplete(cells, done);
        }
        // The answer must not come inside the call itself, but with the next frame, however short.
        // Callers that read a result straight after asking would see their old value.
        EXPECT_FALSE(answered);
        Frame(1);
        EXPECT_TRUE(answered);
        return answer;
    }
};

TEST_F(WordWheelStore, CompletenessIsTheExactSetOfCells) {
    Begin("FAIR PLAY");
    // F A I R take cells 0 to 3, the space 4 and P L A Y 5 to 8, so the consonants are 0, 3, 5, 6
    // and 8. They are given backwards to show that order does not matter.
    EXPECT_TRUE(Ask(true, {8, 6, 5, 3, 0}));
    // Three near misses: cell 8 left out, the vowel cell 1 added, and the space's cell 4 added. A
    // superset fails just as a subset does.
    EXPECT_FALSE(Ask(true, {0, 3, 5, 6}));
    EXPECT_FALSE(Ask(true, {0, 3, 5, 6, 8, 1}));
    EXPECT_FALSE(Ask(true, {0, 3, 4, 5, 6, 8}));
    EXPECT_TRUE(Ask(false, {1, 2, 7}));
    EXPECT_FALSE(Ask(false, {1, 2}));
}

// Y counts as a consonant, which leaves no vowel cells here. The empty set is then the complete
// one, and adding cell 1, a Y, makes it wrong.
TEST_F(WordWheelStore, APhraseWithoutVowelsHasAllItsVowelsFoundFromTheStart) {
    Begin("MY GYM");
    EXPECT_TRUE(Ask(false, {}));
    EXPECT_FALSE(Ask(false, {1}));
    EXPECT_TRUE(Ask(true, {0, 1, 3, 4, 5}));
}

// The same accessor reads the bonus block once the bonus flag is up, and each toss-up round's block in turn.
TEST_F(WordWheelStore, TheBlockAskedFollowsTheBonusFlagAndTheTossUpRound) {
    // The text stays "none" if no answer comes within the frame, so a silent accessor cannot pass
    // for one with an empty hint.
    auto hint = [&] {
        std::string text = "none";
        model->Puzzle()->FetchHint([&](std::string h) { text = h; });
        Frame(1);
        return text;
    };
    // The block type is not on the accessor's general interface, hence the cast. Casting to a
    // reference throws if the model holds another kind of accessor, which fails the test.
    auto block = [&] { return dynamic_cast<RotawordDataSafePuzzle&>(*model->Puzzle()).GetCurrentDatablockType(); };
    tivra::Value record = tivra::Value::MakeObject();
    record["M"] = Phrases::BuildDataBlock("FAIR PLAY", "PHRASE");
    record["B"] = Phrases::BuildDataBlock("A BANANA", "FOOD & DRINK");
    StartGame(0, record);
    RunTo(3500);
    EXPECT_EQ(block(), "m");
    EXPECT_EQ(hint(), "PHRASE");
    model->SetIsBonusPuzzle(true);
    EXPECT_EQ(block(), "b");
    EXPECT_EQ(hint(), "FOOD & DRINK");
    // The fixture is taken down and set up by hand, so the toss-up gets a fresh one within the
    // same test, without the bonus flag raised above. The framework's own TearDown then ends this
    // second set-up.
    TearDown();
    SetUp();
    tivra::Value tossUp = tivra::Value::MakeObject();
    tossUp["R1"] = Phrases::BuildDataBlock("FAIR PLAY", "PHRASE");
    tossUp["R2"] = Phrases::BuildDataBlock("A BANANA", "FOOD & DRINK");
    tossUp["R3"] = Phrases::BuildDataBlock("MY GYM", "PLACE");
    StartGame(2, tossUp);
    RunTo(3500);
    EXPECT_EQ(block(), "r1");
    model->MoveToNextTossUpRound();
    EXPECT_EQ(block(), "r2");
    EXPECT_EQ(hint(), "FOOD & DRINK");
}

TEST_F(WordWheelStore, ASolutionIsCheckedCellByCell) {
    Begin("FAIR PLAY");
    auto check = [&](std::vector<std::pair<int, std::string>> letters) {
        bool solved = false;
        model->Puzzle()->FetchLettersInSpacesQuery(letters, [&](bool s) { solved = s; });
        Frame(1);
        return solved;
    };
    // Only the cells passed in are compared: two right letters out of eight are enough for a yes,
    // and one wrong letter among them makes it a no.
    EXPECT_TRUE(check({{0, "F"}, {8, "Y"}}));
    EXPECT_FALSE(check({{0, "F"}, {8, "X"}}));
    // Filled with -1 first, so that an empty answer for a letter the phrase lacks can be told from
    // no answer.
    std::vector<int> none = {-1};
    model->Puzzle()->FetchLetterIndices('Z', [&](std::vector<int> cells) { none = cells; });
    Frame(1);
    EXPECT_TRUE(none.empty());
}

// All seven questions are put before a single frame runs, so their answers are pending together.
// Each writes to its own variable, and a mix-up between them would show as a wrong value.
TEST_F(WordWheelStore, QuestionsAskedTogetherEachGetTheirOwnAnswer) {
    tivra::Value record = tivra::Value::MakeObject();
    record["Seed"] = "123";
    record["M"] = Phrases::BuildDataBlock("FAIR PLAY", "PHRASE");
    record["B"] = Phrases::BuildDataBlock("A BANANA", "FOOD & DRINK");
    StartGame(0, record);
    RunTo(3500);
    std::vector<int> a, y, bonusA;
    char bonusLetter = 0;
    std::string hint, solution;
    // Both flags start opposite to the expected answer, so a question left unanswered fails. Cell
    // 1 alone is not all the vowels, since 2 and 7 are missing.
    bool consonants = false, vowels = true;
    model->Puzzle()->FetchLetterIndices('A', [&](std::vector<int> cells) { a = cells; });
    model->Puzzle()->FetchLetterIndices('Y', [&](std::vector<int> cells) { y = cells; });
    // The bonus block is asked whatever the current puzzle; the letter comes back with its answer.
    model->Puzzle()->FetchBonusRoundIndices('A', [&](std::vector<int> cells, char letter) {
        bonusA = cells;
        bonusLetter = letter;
    });
    model->Puzzle()->FetchHint([&](std::string text) { hint = text; });
    model->Puzzle()->FetchPuzzle([&](std::string text) { solution = text; });
    model->Puzzle()->FetchConsonantsComplete({0, 3, 5, 6, 8}, [&](bool all) { consonants = all; });
    model->Puzzle()->FetchVowelsComplete({1}, [&](bool all) { vowels = all; });
    Frame(1);
    EXPECT_EQ(a, (std::vector<int>{1, 7}));
    EXPECT_EQ(y, (std::vector<int>{8}));
    EXPECT_EQ(bonusLetter, 'A');
    EXPECT_EQ(bonusA, (std::vector<int>{0, 3, 5, 7}));
    EXPECT_EQ(hint, "PHRASE");
    EXPECT_EQ(solution, "FAIR PLAY");
    EXPECT_TRUE(consonants);
    EXPECT_FALSE(vowels);
}

TEST_F(WordWheelStore, TheSettingsHoldTheirDefaultsUntilTheModelIsDestroyed) {
    Begin("FAIR PLAY");
    ASSERT_TRUE(model->HasSettings());
    const Settings& settings = model->GetSettings();
    // The values are copied out as plain numbers while the model still has its settings. After
    // Destroy the reference above must not be read.
    const std::pair<int, int> defaults[] = {
        {settings.TOTAL_TIME.Get(), 120},
        {settings.STARTING_SCORE_BONUS_POINTS.Get(), 5000},
        {settings.STARTING_SCORE_BONUS_POINTS_TOSS_UP.Get(), 10000},
        {settings.TURNS.Get(), 7},
        {settings.TOSS_UP_TURNS.Get(), 1},
        {settings.LETTER_SELECTION_TIMER.Get(), 15000},
        {settings.SOLVE_PUZZLE_TIMER.Get(), 30000},
        {settings.BONUS_PUZZLE_TMER.Get(), 30000},
        {settings.VOWEL_COST.Get(), 250},
        {settings.REDUCE_SPEED_BONUS_EACH_SECOND.Get(), 25},
        {settings.FREE_CONSONANTS_BONUS_ROUND.Get(), 3},
        {settings.FREE_VOWELS_BONUS_ROUND.Get(), 1},
        {settings.BONUS_PUZZLE_COMPLETE_AMOUNT.Get(), 1000},
        {settings.QUICK_SOLVE_BONUS_PER_NON_REVEALED_CONSONANT.Get(), 1000},
    };
    for (const auto& [value, expected] : defaults) {
        EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(settings.WEDGES.size(), 24u);
    // The toss-up's round count is made only by a toss-up's set-up.
    EXPECT_EQ(settings.TOSS_UP_TOTAL_ROUNDS, nullptr);
    EXPECT_TRUE(model->IsPlaying());
    model->Destroy();
    EXPECT_FALSE(model->HasSettings());
    EXPECT_FALSE(model->IsPlaying());
}

TEST_F(WordWheelStore, ABlockAsLongAsWholeChunksReadsBackWhole) {
    StartGame(0, tivra::Value::MakeObject());
    // 129 characters are exactly three runs of 43, the edge case where no shorter piece is left at
    // the end to mark where the text stops.
    std::string text(43 * 3, 'x');
    Tivra3PrimeLegacy::SafeDataLockerUtils::SetLargeString("probe", text);
    EXPECT_EQ(Tivra3PrimeLegacy::SafeDataLockerUtils::GetLargeString("probe"), text);
}

TEST_F(WordWheelStore, EveryGameOpensWithThreeDrawsSoTheFirstSpinIsTheFourth) {
    Begin("FAIR PLAY");
    // A second generator on the game's seed, kept in step with it by discarding three draws. One
    // draw more or less before the first spin would shift every later result of a seed.
    Tivra3PrimeAPI::Tivra3PrimeRandom expected(123);
    for (int i = 0; i < 3; ++i) {
        expected.GetNextRange(0, 50);
    }
    // The wedges a spin can land on: 22 of the 24, without 4 and 18. The draw is an index into
    // this list, not a wedge number, so an index of 4 means wedge 5.
    std::vector<int> money = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};
    int wedge = money[size_t(expected.GetNextRange(0, 22))];
    EXPECT_EQ(model->GetDataSafeConfig().MockTossUpSolutions().size(), 3u);
    // The record supplies FAIR PLAY as its main phrase, yet a mock entry is chosen all the same.
    // The opening draws therefore do not depend on which blocks were given.
    EXPECT_EQ(model->GetDataSafeConfig().MockMainSolution(), Phrases::Main()[23].solution);
    int turn = Await(turns, 0);
    At(turn + 1000, std::make_shared<SpinInputMessage>());
    Await(spins, 0);
    EXPECT_EQ(spins.seen[0].second.EndIndex, wedge);
}

// The export's lines: entry number, a number below 99999 and the blocks as one JSON object.
struct ExportLine {
    int entry;
    int number;
    tivra::Value blocks;
};

// Splits each line at its first two bars only, so a bar inside the JSON stays part of it. For
// 7|512|{} the bars are at 1 and 5, and the number is the 3 characters from 2. The checks here are
// EXPECT ones because ASSERT cannot be used in a function that returns a value.
std::vector<ExportLine> ReadExport(const std::filesystem::path& path) {
    std::string text;
    EXPECT_TRUE(tivra::ReadWholeFile(path, text)) << path;
    std::vector<ExportLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t a = line.find('|');
        size_t b = line.find('|', a + 1);
        EXPECT_NE(b, std::string::npos) << line;
        lines.push_back({std::stoi(line.substr(0, a)), std::stoi(line.substr(a + 1, b - a - 1)),
                         tivra::ParseJsonOrNull(line.substr(b + 1))});
    }
    // Reading by lines drops the final newline, so a file cut off in its last line is only noticed
    // here.
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    return lines;
}

// Each embedded block is a data block of the entry's phrase.
void ExpectBlock(const tivra::Value& blocks, const char* key, const Phrase& phrase) {
    ASSERT_TRUE(blocks.Has(key)) << key;
    // The embedded block is taken as text and parsed a second time, apart from the line's own
    // JSON. A failed assertion leaves only this helper, and the caller goes on with its next
    // block.
    tivra::Value block = tivra::ParseJsonOrNull(blocks[key].ToText());
    ASSERT_TRUE(block.IsObject()) << key;
    EXPECT_EQ(block["Solution"].ToText(), phrase.solution);
    EXPECT_EQ(block["Hint"].ToText(), phrase.hint);
    EXPECT_EQ(block["Spaces"].ToText(), Phrases::Spaces(phrase.solution));
}

// Sends the exports to a temporary folder for the length of a test. The process id in its name
// keeps test runs going on at the same time out of each other's files.
class WordWheelExport : public WordWheelStore {
protected:
    void SetUp() override {
        WordWheelStore::SetUp();
        folder = std::filesystem::temp_directory_path() / ("wordwheel_export_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The old data folder has to be read before it is replaced, since TearDown puts it back
        // for the tests that follow in this process.
        previous = tivra::Paths::DataFolder();
        tivra::Paths::SetDataFolder(folder);
    }
    void TearDown() override {
        tivra::Paths::SetDataFolder(previous);
        std::filesystem::remove_all(folder);
        WordWheelStore::TearDown();
    }
    std::filesystem::path folder, previous;
};

TEST_F(WordWheelExport, TheClassicExportHasALineForEveryMockEntry) {
    StartGame(0, tivra::Value::MakeObject());
    model->GetDataSafeConfig().GenerateAdditionalDataCSV_Classic();
    std::vector<ExportLine> lines = ReadExport(folder / "RotawordClassic.csv");
    ASSERT_EQ(lines.size(), 50u);
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[k].entry, int(k));
        EXPECT_GE(lines[k].number, 0);
        // The number's upper limit is exclusive: 99998 is the largest allowed.
        EXPECT_LE(lines[k].number, 99998);
        ASSERT_TRUE(lines[k].blocks.IsObject());
        ExpectBlock(lines[k].blocks, "M", Phrases::Main()[k]);
        ExpectBlock(lines[k].blocks, "B", Phrases::Bonus()[k]);
    }
    EXPECT_TRUE(log.Contains("GenerateAdditionalDataCSV_Classic"));
    EXPECT_TRUE(log.Contains("writing path " + (folder / "RotawordClassic.csv").string()));
}

TEST_F(WordWheelExport, TheTossUpExportGroupsTheEntriesByThree) {
    StartGame(2, tivra::Value::MakeObject());
    model->GetDataSafeConfig().GenerateAdditionalDataCSV_TossUp();
    std::vector<ExportLine> lines = ReadExport(folder / "RotawordTossup.csv");
    // Fifty entries make 16 groups of three. The last line, k = 15, uses entries 45 to 47, and
    // entries 48 and 49 are left out because they cannot fill a line.
    ASSERT_EQ(lines.size(), 16u);
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[k].entry, int(k));
        EXPECT_LE(lines[k].number, 99998);
        ASSERT_TRUE(lines[k].blocks.IsObject());
        ExpectBlock(lines[k].blocks, "R1", Phrases::TossUp()[3 * k]);
        ExpectBlock(lines[k].blocks, "R2", Phrases::TossUp()[3 * k + 1]);
        ExpectBlock(lines[k].blocks, "R3", Phrases::TossUp()[3 * k + 2]);
    }
    // After this export the list of mock toss-up solutions is empty, whereas a classic game that
    // has just opened holds three.
    EXPECT_TRUE(model->GetDataSafeConfig().MockTossUpSolutions().empty());
    EXPECT_TRUE(log.Contains("GenerateAdditionalDataCSV_TossUp"));
    EXPECT_TRUE(log.Contains("writing path " + (folder / "RotawordTossup.csv").string()));
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
