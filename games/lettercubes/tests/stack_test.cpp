/*
 * Checks the 3 by 3 by 3 stack's geometry and scoring without a game. Most tests start from a full
 * stack, name cubes by coordinate or index, break some and ask what now stands where and which
 * faces are open. A cube keeps its index when it falls, while the coordinate it left goes to
 * another cube, so the tests look coordinates up again after a break.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "games/lettercubes/rules/cube_stack.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

// A full stack in either mode, each cube with the same five letters, so the tests that use it
// depend on position and not on spelling.
CubeStack Filled(bool newMode) {
    CubeStack stack(newMode);
    for (const CubeCoord& c : stack.ForeachCubeFace()) {
        stack.AddCube(c, {'A', 'B', 'C', 'D', 'E'}, 3);
    }
    // Comes after the loop, so that every cube is in place when the faces are linked.
    stack.InitializeFaceRelationships();
    return stack;
}

TEST(CubeStack, IndexesAndBonusCubesOfBothModes) {
    CubeStack current(true), older(false);
    // In the current mode the index is x + 3y + 9z: 1 + 6 + 0 = 7 here, and 2 + 3 + 18 = 23 below.
    EXPECT_EQ(current.GetCubeIndex({1, 2, 0}), 7);
    EXPECT_EQ(current.GetCubeIndex({2, 1, 2}), 23);
    // The older mode counts z from the other end, so its index 0 lies at z = 2 and its last, 26,
    // at z = 0.
    EXPECT_EQ(older.GetCubeIndex({0, 0, 2}), 0);
    EXPECT_EQ(older.GetCubeIndex({2, 2, 0}), 26);
    // Walking in order gives every index once, increasing.
    for (CubeStack* s : {&current, &older}) {
        int expected = 0;
        for (const CubeCoord& c : s->ForeachCubeFace()) {
            EXPECT_EQ(s->GetCubeIndex(c), expected++);
        }
    }
    EXPECT_EQ(current.GetCubeLexitileCubeTypeFromIndex(0), LexitileCubeType::tripleLetter);
    // 13 is 1 + 3 + 9, the cube at the very centre; 24 is 0 + 6 + 18, a top corner.
    EXPECT_EQ(current.GetCubeLexitileCubeTypeFromIndex(13), LexitileCubeType::tripleWord);
    EXPECT_EQ(current.GetCubeLexitileCubeTypeFromIndex(24), LexitileCubeType::doubleWord);
    EXPECT_EQ(older.GetCubeLexitileCubeTypeFromIndex(8), LexitileCubeType::doubleWord);
    EXPECT_EQ(older.GetCubeLexitileCubeTypeFromIndex(1), LexitileCubeType::normal);
}

TEST(CubeStack, NeighboursShareALatticePoint) {
    CubeStack stack = Filled(true);
    const FaceRef front0{0, int(FaceOrder::front)};
    const auto near = stack.GetAdjacentFaces(front0);
    auto has = [&](FaceRef f) { return std::find(near.begin(), near.end(), f) != near.end(); };
    // Code that walks a word along neighbours must therefore rule out the faces it has already
    // taken.
    EXPECT_TRUE(has(front0)) << "a face is its own neighbour";
    EXPECT_TRUE(has({0, int(FaceOrder::top)})) << "and its own cube's faces";
    EXPECT_TRUE(has({4, int(FaceOrder::front)})) << "a diagonal neighbour shares a corner";
    // Cube 2 stands at x = 2, so its front begins one lattice step beyond where cube 0's ends.
    EXPECT_FALSE(has({2, int(FaceOrder::front)}));
}

TEST(CubeStack, CoveredFacesAndTheHiddenCentre) {
    CubeStack stack = Filled(true);
    EXPECT_TRUE(stack.IsUncovered({0, int(FaceOrder::front)}));
    // Cube 3, at (0, 1, 0), rests on it.
    EXPECT_FALSE(stack.IsUncovered({0, int(FaceOrder::top)}));
    const int centre = stack.CubeAt({1, 1, 1});
    EXPECT_EQ(stack.Cube(centre).kind, LexitileCubeType::tripleWord);
    for (int f = 0; f < kFaceCount; ++f) {
        EXPECT_FALSE(stack.IsUncovered({centre, f}));
    }
    // The cube above it breaks: the top opens. A side opens only when the side neighbour and the one above it
    // are gone, since each break drops the cube above into the gap.
    stack.DestroyCube(stack.CubeAt({1, 2, 1}));
    EXPECT_TRUE(stack.IsUncovered({centre, int(FaceOrder::top)}));
    stack.DestroyCube(stack.CubeAt({1, 1, 0}));
    // The cube from (1, 2, 0) has fallen into the gap and covers the front again. The next line's
    // lookup of the same place therefore finds that cube, not the one just broken.
    EXPECT_FALSE(stack.IsUncovered({centre, int(FaceOrder::front)}));
    stack.DestroyCube(stack.CubeAt({1, 1, 0}));
    EXPECT_TRUE(stack.IsUncovered({centre, int(FaceOrder::front)}));
}

TEST(CubeStack, BreakingDropsTheCubesAbove) {
    CubeStack stack = Filled(true);
    const int bottom = stack.CubeAt({2, 0, 1}), middle = stack.CubeAt({2, 1, 1}), top = stack.CubeAt({2, 2, 1});
    const auto drops = stack.DestroyCube(bottom);
    EXPECT_EQ(stack.CubeAt({2, 0, 1}), middle);
    EXPECT_EQ(stack.CubeAt({2, 1, 1}), top);
    // The column turns over: the two cubes above move down one and the broken one takes the top
    // place. CubeAt can therefore return a cube that is no longer active, so the active flag has
    // to be checked as well.
    EXPECT_EQ(stack.CubeAt({2, 2, 1}), bottom);
    EXPECT_FALSE(stack.Cube(bottom).active);
    EXPECT_FALSE(drops.empty());
    // The fallen cubes' faces are linked where they now stand: the middle one's top touches the layer-1 lattice.
    const auto& corners = stack.Cube(middle).faces[size_t(FaceOrder::top)].corners;
    // The middle cube now stands at y = 0, so its top lies on lattice layer 1; before the fall it
    // lay on layer 2.
    EXPECT_NE(std::find(corners.begin(), corners.end(), CubeStack::GetCornerIndex(2, 1, 1)), corners.end());

    // A top cube's break moves nothing.
    const int other = stack.CubeAt({0, 2, 0});
    EXPECT_TRUE(stack.DestroyCube(other).empty());
    // The broken cube keeps its place, as nothing stood above it to come down.
    EXPECT_EQ(stack.CubeAt({0, 2, 0}), other);
}

TEST(CubeStack, FaceFromHitNormal) {
    struct Case {
        tivra::Vec3 normal;
        FaceOrder face;
        bool known;
    } cases[] = {
        {{0, 0, -1}, FaceOrder::front, true}, {{0, 0, 1}, FaceOrder::back, true}, {{-1, 0, 0}, FaceOrder::right, true},
        {{1, 0, 0}, FaceOrder::left, true},   {{0, 1, 0}, FaceOrder::top, true},  {{0, -1, 0}, FaceOrder::front, false},
    };
    for (const Case& c : cases) {
        // Starts true, so the downward normal passes only if the function itself writes false.
        // That normal has no face of its own and still returns front, so callers must look at
        // known before they use the result.
        bool known = true;
        EXPECT_EQ(CubeStack::FaceFromNormal(c.normal, known), c.face);
        EXPECT_EQ(known, c.known);
    }
}

TEST(CubeStack, LetterPoints) {
    EXPECT_EQ(GetLetterPointValue('q'), 10);
    EXPECT_EQ(GetLetterPointValue('Z'), 10);
    EXPECT_EQ(GetLetterPointValue('A'), 1);
    EXPECT_EQ(GetLetterPointValue('-'), 1);
    DynamicFaceData face;
    face.letter = 'K';
    face.lexitileCubeType = LexitileCubeType::tripleLetter;
    // K is worth 5, and the triple letter cube makes it 15.
    EXPECT_EQ(GetLetterScore(face), 15);
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
