#include <algorithm>

#include "games/lettercubes/tests/rules_fixture.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

// Front layer of the current mode: cube n = i + 3j; 6 (double letter), 7 and 8 (triple letter) on top, 0 (triple
// letter), 1 and 2 (double word) at the bottom.
TEST_F(RulesTest, WordScoresByHand) {
    // QUIZ on plain cubes 3, 4, 5 and 7: 10 + 1 + 1 + 10 = 22, plus 5 for four letters.
    Begin(Store({{3, "Q"}, {4, "U"}, {5, "I"}, {7, "Z"}}));
    Spell({Front(3), Front(4), Front(5), Front(7)});
    EXPECT_EQ(game->CurrentWord(), "QUIZ");
    EXPECT_EQ(game->FullScore(), 27);
    EXPECT_EQ(game->Submit(), "QUIZ");
    EXPECT_EQ(game->MoveScore(), 27);
    EXPECT_EQ(game->CurrentWord(), "");
}

TEST_F(RulesTest, OnlyACubesOwnFiveFacesAreExposed) {
    Begin(Store({}));
    EXPECT_TRUE(game->IsFaceExposed(Front(3)));
    // There is no bottom face, nor one past the top, nor a cube past the 27.
    for (FaceRef bad : {FaceRef{3, -1}, FaceRef{3, kFaceCount}, FaceRef{kCubeCount, 0}}) {
        EXPECT_FALSE(game->IsFaceExposed(bad)) << bad.cube << "/" << bad.face;
    }
}

TEST_F(RulesTest, LetterAndWordFactors) {
    // C on the triple-letter cube 8, A plain on 4, T on the double-word cube 2: (9 + 1 + 1) x 2.
    Begin(Store({{8, "C"}, {4, "A"}, {2, "T"}, {13, "E"}}));
    Spell({Front(8), Front(4), Front(2)});
    EXPECT_EQ(game->FullScore(), 22);
    EXPECT_TRUE(game->DoubleWordActive());
    game->Submit();
    EXPECT_EQ(game->MoveScore(), 22);
    EXPECT_EQ(out.usedWords.back().kind, LexitileCubeType::doubleWord);
}

TEST_F(RulesTest, WordFactorsDoNotMultiply) {
    // Double taps break the cubes above the centre and beside it, opening the centre's top (triple word) next to
    // the front of cube 24 (double word).
    start["DC"] = 1;
    std::vector<char> store = Store({});
    store[5 * 13 + 4] = 'A';         // the centre's top
    store[(5 * 24) % 81] = 'T';      // cube 24's front
    store[(5 * 24 + 1) % 81] = 'S';  // and its right
    Begin(store);
    const FaceRef top16{16, int(FaceOrder::top)}, top15{15, int(FaceOrder::top)};
    Spell({top16, top16, top15, top15});
    ASSERT_FALSE(game->Stack().Cube(16).active);
    ASSERT_FALSE(game->Stack().Cube(15).active);
    Spell({{13, int(FaceOrder::top)}, {24, int(FaceOrder::front)}});
    EXPECT_EQ(game->CurrentWord(), "AT");
    EXPECT_TRUE(game->TripleWordActive());
    EXPECT_EQ(game->FullScore(), 6) << "(1 + 1) x 3, not x 6";
    game->Clear();
    Spell({{24, int(FaceOrder::right)}, {24, int(FaceOrder::front)}});
    EXPECT_EQ(game->CurrentWord(), "ST");
    EXPECT_EQ(game->FullScore(), 4) << "two double-word faces still only double";
}

TEST_F(RulesTest, TapsOnTheWord) {
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}, {3, "S"}}));
    // With the double-tap setting off, a second tap on the last letter removes it; a tap on an earlier letter
    // removes it and those after it.
    Spell({Front(6), Front(7), Front(8)});
    Tap(Front(8));
    EXPECT_EQ(game->CurrentWord(), "CA");
    Tap(Front(8));
    Tap(Front(6));
    EXPECT_EQ(game->CurrentWord(), "");
    // With it on, the same taps submit and trim.
    out.doubleTap = true;
    Spell({Front(6), Front(7)});
    Tap(Front(7));
    EXPECT_EQ(game->CurrentWord(), "") << "submitted";
    EXPECT_EQ(out.usedWords.size(), 1u);
    Spell({Front(6), Front(7), Front(8)});
    Tap(Front(6));
    EXPECT_EQ(game->CurrentWord(), "C");
    Tap(Front(6));
    EXPECT_EQ(game->CurrentWord(), "C") << "a one-letter word is not submitted";
    EXPECT_FALSE(game->CanSubmit());
    // A face that is no neighbour of the last starts a new word.
    Tap(Front(8));
    EXPECT_EQ(game->CurrentWord(), "T");
}

TEST_F(RulesTest, LongestWordStartsAgain) {
    start["ML"] = 3;
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}, {4, "S"}}));
    Spell({Front(6), Front(7), Front(8)});
    Tap(Front(4));
    EXPECT_EQ(game->CurrentWord(), "S");
}

TEST_F(RulesTest, EightLettersGetTheTopBonus) {
    // Eight plain letters of 1 point, each sharing a corner with the last: 8 + 100. With ML 8, a ninth neighbour
    // starts a new word.
    Begin(std::vector<char>(81, 'E'));
    const int top = int(FaceOrder::top);
    Spell({Front(3), Front(4), Front(5), Front(7), {7, top}, {16, top}, {15, top}, {25, top}});
    EXPECT_EQ(game->CurrentWord().size(), 8u);
    EXPECT_EQ(game->FullScore(), 108);
    Tap({26, top});
    EXPECT_EQ(game->CurrentWord(), "E");
}

TEST_F(RulesTest, InvalidAndRepeatedWords) {
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}, {3, "X"}}));
    Spell({Front(6), Front(3)});
    game->Submit();
    ASSERT_EQ(out.usedWords.size(), 1u);
    EXPECT_FALSE(out.usedWords[0].wordValid);
    EXPECT_EQ(out.tooltips.back(), "Invalid Word");
    EXPECT_EQ(game->Stack().Cube(6).hp, 2) << "an invalid word wears its cubes";
    Spell({Front(6), Front(3)});
    game->Submit();
    EXPECT_EQ(out.tooltips.back(), "You already used the word \"CX\"");
    EXPECT_EQ(game->Stack().Cube(6).hp, 2) << "a repeated word wears nothing";
    EXPECT_EQ(out.usedWords.size(), 1u);
    EXPECT_EQ(out.sounds.back(), "Error");
}

TEST_F(RulesTest, CubesWearOncePerWordAndBreak) {
    join["CHP"] = 1;
    Begin(Store({{6, "AC"}, {7, "T"}}));
    // C and A on two faces of cube 6: one word costs it one life, and with one life it breaks.
    Spell({{6, int(FaceOrder::right)}, Front(6), Front(7)});
    EXPECT_EQ(game->CurrentWord(), "CAT");
    game->Submit();
    EXPECT_EQ(out.broken, (std::vector<int>{6, 7}));
    EXPECT_FALSE(game->Stack().Cube(6).active);
    EXPECT_EQ(out.tooltips.front(), "Select connected letters of the current letter to build words");
    EXPECT_NE(std::find(out.tooltips.begin(), out.tooltips.end(), "After a cube is used in 3 words, it is removed"),
              out.tooltips.end())
        << "the tip names three words whatever the cube life";
}

// A first-time tip's routine runs for the frame the tip opened in; a drag of the stack in that frame stops it.
TEST_F(RulesTest, ADragStopsTheFirstTimeTipsRoutine) {
    Begin(Store({{6, "C"}, {7, "A"}}));
    ASSERT_TRUE(config->NewMode);
    Tap(Front(6));
    ASSERT_EQ(out.tooltips.size(), 1u);
    EXPECT_TRUE(game->TooltipRoutineRunning());
    ASSERT_TRUE(game->ProcessOnBeginDrag({0, 0, 0}));
    EXPECT_FALSE(game->TooltipRoutineRunning());
    game->ProcessOnEndDrag({0, 0, 0});
    // Left alone, the routine ends with the next frame.
    out.stored.erase("hasSeenSelectableTooltip");
    Begin(Store({{6, "C"}, {7, "A"}}));
    Tap(Front(6));
    ASSERT_EQ(out.tooltips.size(), 2u);
    EXPECT_TRUE(game->TooltipRoutineRunning());
    Step(1.0f / 60);
    EXPECT_FALSE(game->TooltipRoutineRunning());
}

TEST_F(RulesTest, DoubleTapBreaksAOneLetterCube) {
    start["DC"] = 1;
    Begin(Store({{6, "C"}}));
    Tap(Front(6));
    now += 0.1;
    Tap(Front(6));
    EXPECT_FALSE(game->Stack().Cube(6).active);
    EXPECT_EQ(game->CurrentWord(), "");
    // Too slow: the second tap takes the letter back instead.
    Tap(Front(7));
    now += 0.5;
    Tap(Front(7));
    EXPECT_TRUE(game->Stack().Cube(7).active);
    EXPECT_EQ(game->CurrentWord(), "");
    // A bottom cube broken so drops the cubes above it: no face keeps the mark of a letter that may come next.
    Tap(Front(1));
    now += 0.1;
    Tap(Front(1));
    ASSERT_FALSE(game->Stack().Cube(1).active);
    for (int cube = 0; cube < 27; ++cube) {
        for (int face = 0; face < 5; ++face) {
            EXPECT_FALSE(game->Stack().Face({cube, face}).selectable) << "cube " << cube << ", face " << face;
        }
    }
}

TEST_F(RulesTest, UndoAndClearOnAnEmptyWordDoNothing) {
    Begin();
    game->Undo();
    EXPECT_TRUE(out.sounds.empty() || out.sounds.back() != "UndoButton");
    EXPECT_FALSE(analytics.data.Has("UndoUsed"));
    EXPECT_FALSE(game->CanUndo());
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
