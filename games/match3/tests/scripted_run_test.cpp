// A seeded run played by scripted swaps on a board painted after the intro, its score, sub-scores and level
// worked out by hand.

#include <gtest/gtest.h>

#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

class ScriptedRunTest : public testing::Match3Fixture {
protected:
    void Paint(int x, int y, GemColor c) { GemAt(x, y)->gemColor = c; }
    // No three in a row either way: along a row the colour steps by 1, along a column by 3 (of 7).
    void PaintBase() {
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                Paint(x, y, GemColor((x + 3 * y) % 7));
            }
        }
    }
};

TEST_F(ScriptedRunTest, ThreeSwapsScoreByHand) {
    StartGame({}, {});
    testing::Recorder<ScoreUpdatedEvent> scores;
    scores.Listen(*runtime, ScoreUpdatedEvent::ID);
    WaitIdle();
    PaintBase();
    const GemColor R = GemColor::Red, B = GemColor::Blue, Y = GemColor::Yellow, P = GemColor::Purple;
    // Move 1, column 0: red, red, (green), and a red to its right; blue waits above, and blue lies at (1, 0) and
    // (2, 0). The swap makes three reds in the column (10). The column drops three rows: the blue that lands on
    // (0, 0) completes the bottom row, and the greens of the pattern meet two rows above it (column 0's from row
    // 5, column 1's the swapped green, column 2's its own): one fall, two cascade matches, 20 and 30.
    Paint(0, 0, R);
    Paint(0, 1, R);
    Paint(0, 2, GemColor::Green);
    Paint(1, 2, R);
    Paint(0, 3, B);
    Paint(1, 0, B);
    Paint(2, 0, B);

    Swap(1, 2, -1, 0);
    WaitIdle();

    std::vector<int> increments;
    for (const auto& e : scores.seen) {
        increments.push_back(e.increment);
    }
    EXPECT_EQ(increments, (std::vector<int>{10, 20, 30}));
    // Move 2, on the untouched right of the board: yellow at 4, 5 and 7 of the bottom row, and one above 6. The
    // four make a power gem on the swapped gem (10 + 10).
    Paint(4, 0, Y);
    Paint(5, 0, Y);
    Paint(6, 0, P);
    Paint(6, 1, Y);
    Paint(7, 0, Y);
    Paint(3, 0, GemColor::White);
    scores.seen.clear();
    Swap(6, 1, 0, -1);
    WaitIdle();
    increments.clear();
    for (const auto& e : scores.seen) {
        increments.push_back(e.increment);
    }
    EXPECT_EQ(increments, (std::vector<int>{20}));
    EXPECT_EQ(GemAt(6, 0)->gemType, GemType::Power);
    EXPECT_EQ(GemAt(6, 0)->gemColor, Y);
    // Move 3: the power gem goes off in a match of three yellows in its column (a swap: 10, and the special gem
    // inside the match: 20; the legacy blast itself scores nothing).
    Paint(6, 1, Y);
    Paint(6, 2, P);
    Paint(5, 2, Y);
    Paint(6, 3, B);
    scores.seen.clear();
    Swap(5, 2, 1, 0);
    WaitIdle();
    increments.clear();
    for (const auto& e : scores.seen) {
        increments.push_back(e.increment);
    }
    EXPECT_EQ(increments, (std::vector<int>{10, 20}));
    PlayToEnd();
    // 60 + 20 + 30 = 110: matches 10 + 10 + 10 + 20 + 10 = 60, combos 10 + 20 (the cascades less their base of
    // 10), power shapes 20; no hint, so the base score is the matches' 60. The legacy clock runs out at level 1.
    EXPECT_EQ(SubmittedScore(), 110);
    EXPECT_EQ(SubScore("BASE SCORE"), 60);
    EXPECT_EQ(SubScore("COMBOS"), 30);
    EXPECT_EQ(SubScore("POWER SHAPES"), 20);
    EXPECT_EQ(KeyStat("LEVEL"), "1");
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
