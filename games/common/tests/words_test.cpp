/*
 * Checks how word lists are split and verified, what the baked lists contain, and how the range
 * draws use the random generator. The loader is tried on small strings first, then on the files
 * under the build directory. The draws are compared with a second generator of the same seed, so
 * both values and the number of draws taken have to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "games/common/words/range_draw.h"
#include "games/common/words/word_list.h"

namespace Tivra3PrimeCommon {
namespace {

using Tivra3PrimeAPI::Tivra3PrimeRandom;

// Binary mode keeps every byte, line ends included, since the digest is taken over the raw text. A
// file that can't be opened gives an empty string rather than an error.
std::string ReadBaked(const std::string& relative) {
    std::ifstream in(std::string(TIVRA_BINARY_DIR) + "/word_lists/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WordList, SplitsEachFormAndRefusesAnotherDigest) {
    // Mixes a plain line feed, a carriage return pair, a blank and an empty last line; a run of
    // separators must not yield empty words.
    const std::string grid = "CAT\nDOG\r\nEEL FIG\n\n";
    auto list = LoadWordList("grid", grid, WordListDigest(grid), WordSplit::BlanksAndLineBreaks);
    EXPECT_EQ(list.Words(), (std::vector<std::string>{"CAT", "DOG", "EEL", "FIG"}));
    EXPECT_TRUE(list.Contains("EEL"));
    // A mere prefix of EEL must not count as a word.
    EXPECT_FALSE(list.Contains("EE"));
    EXPECT_EQ(list.ExpectedDigest(), WordListDigest(grid));
    EXPECT_EQ(WordListDigest(grid).size(), 32u);

    // Splitting on spaces keeps what lies between two of them, so the double space yields an empty
    // word that the other form would drop.
    const std::string cubes = "ant  bee";
    EXPECT_EQ(LoadWordList("cubes", cubes, WordListDigest(cubes), WordSplit::Spaces).Words(),
              (std::vector<std::string>{"ant", "", "bee"}));

    try {
        // One added letter against the digest of the unchanged text must throw, and the message
        // must carry the name passed in.
        LoadWordList("grid_words_1", grid + "X", WordListDigest(grid), WordSplit::BlanksAndLineBreaks);
        FAIL() << "a changed list loaded";
    } catch (const WordListError& error) {
        EXPECT_NE(std::string(error.what()).find("word list grid_words_1 is damaged"), std::string::npos);
    }
}

// The baked lists themselves: plain words in byte order, each once, both forms of a dictionary the same words, and
// the larger dictionary holding the smaller one.
TEST(WordList, BakedListsAreSortedPlainWordsInBothForms) {
    // Empty on the first pass, so the containment check at the loop's end only has work on the
    // second, when it holds the smaller dictionary.
    std::vector<std::string> previous;
    for (int d = 0; d < 2; ++d) {
        const std::string grid = ReadBaked("grid/lists/grid_words_" + std::to_string(d) + ".txt");
        const std::string cubes = ReadBaked("cubes/lists/cubes_words_" + std::to_string(d) + ".txt");
        // The digest comes from the same text and therefore matches; this test is about the
        // contents.
        const auto upper = LoadWordList("grid", grid, WordListDigest(grid), WordSplit::BlanksAndLineBreaks);
        const auto lower = LoadWordList("cubes", cubes, WordListDigest(cubes), WordSplit::Spaces);
        ASSERT_GT(upper.Count(), 40000u);
        ASSERT_EQ(upper.Count(), lower.Count());
        for (size_t i = 0; i < upper.Count(); ++i) {
            const std::string& w = lower.Words()[i];
            ASSERT_GE(w.size(), 2u) << i;
            ASSERT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << w;
            // Strictly less than its successor proves both the order and that no word occurs
            // twice.
            ASSERT_TRUE(i == 0 || lower.Words()[i - 1] < w) << w;
            std::string up = w;
            for (char& c : up) {
                // Relies on the a to z check above: 'c' is 2 past 'a' and becomes 'C', 2 past 'A'.
                c = char(c - 'a' + 'A');
            }
            ASSERT_EQ(upper.Words()[i], up);
        }
        for (const std::string& w : {"CAT", "QUIT", "STONE", "AT"}) {
            EXPECT_TRUE(upper.Contains(w)) << w;
        }
        EXPECT_FALSE(upper.Contains("QXZ"));
        for (const std::string& w : previous) {
            ASSERT_TRUE(lower.Contains(w)) << w;
        }
        previous = lower.Words();
    }
}

TEST(RangeDraw, InclusiveDrawPutsItsBoundsInOrder) {
    // Every draw taken from one generator must be matched by one from the other, or all later
    // comparisons slip. The GetNext comparison after the loop confirms that they are still in
    // step.
    Tivra3PrimeRandom random(456340234), twin(456340234);
    EXPECT_EQ(DrawBetween(random, 7, 7), 7u);  // no draw
    EXPECT_EQ(DrawBetween(random, 9, 3), twin.GetNextRange(3u, 9u));
    EXPECT_EQ(DrawBetween(random, 3, 9), twin.GetNextRange(3u, 9u));
    // The span here is 2^32 values, which doesn't fit in 32 bits and so can't go through the usual
    // range arithmetic.
    EXPECT_EQ(DrawBetween(random, 0xFFFFFFFFu, 0), twin.GetNext());  // the whole range is the raw draw
    EXPECT_EQ(DrawBelow(random, 4, 5), 4);                           // a span of one: no draw
    for (int i = 0; i < 50; ++i) {
        // The upper bound is exclusive, so 0 and 6 match the twin's inclusive 0 to 5.
        const int32_t v = DrawBelow(random, 0, 6);
        EXPECT_EQ(uint32_t(v), twin.GetNextRange(0u, 5u));
        EXPECT_TRUE(v >= 0 && v <= 5);
    }
    EXPECT_EQ(random.GetNext(), twin.GetNext());
    // A negative lower bound and an empty range are refused by throwing.
    EXPECT_THROW(DrawBelow(random, -1, 3), std::out_of_range);
    EXPECT_THROW(DrawBelow(random, 0, 0), std::out_of_range);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
