/*
 * Pins the results of ProtoUtility's random, numeric, geometry and curve helpers to worked values.
 * The random tests script the raw 32-bit draws through ScriptedRandom and often check its used
 * count too, because a seeded game replays the same way only if each helper takes the same number
 * of draws in the same order. The later groups need no generator and feed fixed inputs, with the
 * edge cases next to the ordinary ones. Comparisons are exact where the arithmetic allows it and
 * use a tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/tests/framework_fixture.h"
#include "framework/util/proto_utility.h"

namespace TivProto {
namespace {

using testing::ScriptedRandom;
using U = ProtoUtility;

TEST(SeededRandom, RangesDrawNothingWhenOnlyOneValueIsPossible) {
    // The script is empty, so a helper has to see that its outcome is settled before it asks for a
    // draw. RandomUint's bound is inclusive (0 leaves one value), while RandomIndex takes a count
    // (1 leaves index 0).
    ScriptedRandom r{};
    EXPECT_EQ(U::RandomUint(r, 0), 0u);
    EXPECT_EQ(U::RandomIndex(r, 1), 0);
    EXPECT_EQ(U::RandomInt(r, 5, 5), 5);
    EXPECT_TRUE(U::RandomRoll(r, 1.0f));
    EXPECT_FALSE(U::RandomRoll(r, 0.0f));
    EXPECT_FALSE(U::RandomRoll(r, -2.0));
    EXPECT_EQ(r.used, 0);
}

TEST(SeededRandom, RandomUintTakesTheQuotientAndRejectsTheTopBucket) {
    // max 1: bucket 2147483647, limit 4294967294; the two top draws are thrown away.
    ScriptedRandom r{4294967294u, 4294967295u, 2147483647u};
    EXPECT_EQ(U::RandomUint(r, 1), 1u);
    EXPECT_EQ(r.used, 3);
    // One below the bucket size of 2147483647, so the quotient is still 0; the third draw above,
    // equal to the bucket size, is the first to give 1.
    ScriptedRandom s{2147483646u};
    EXPECT_EQ(U::RandomUint(s, 1), 0u);
    // max 9: bucket 429496729; the quotient, not the remainder.
    ScriptedRandom t{429496729u * 7 + 5};
    EXPECT_EQ(U::RandomUint(t, 9), 7u);
    // Both bounds of RandomInt are inclusive: seven values from -3 to 3, and quotient 0 lands on
    // the lower bound.
    ScriptedRandom u{0};
    EXPECT_EQ(U::RandomInt(u, -3, 3), -3);
}

TEST(SeededRandom, FloatsRollsAndVectorsMapOneDrawEach) {
    // 4294967168 is not the top draw, yet its ratio lies within half a float step of 1 and rounds
    // to 1.0f. RandomFloat01 can therefore return its upper end. The last draw is half the range
    // and gives 15 between 10 and 20.
    ScriptedRandom r{4294967295u, 0u, 4294967168u, 2147483648u};
    EXPECT_EQ(U::RandomFloat01(r), 1.0f);
    EXPECT_EQ(U::RandomFloat01(r), 0.0f);
    EXPECT_EQ(U::RandomFloat01(r), 1.0f);
    EXPECT_EQ(U::RandomFloat(r, 10, 20), 15.0f);
    // Neighbouring draws on either side of one half: 2147483647 / 4294967295 is just below 0.5 and
    // wins, 2147483648 just above and loses. Rounded to float, both would be 0.5.
    ScriptedRandom roll{2147483647u, 2147483648u};
    EXPECT_TRUE(U::RandomRoll(roll, 0.5f));
    EXPECT_FALSE(U::RandomRoll(roll, 0.5));
    // The components take their draws in the order x, y, z: 0 of 2, half of 4, all of 8.
    ScriptedRandom v{0u, 2147483648u, 4294967295u};
    glm::vec3 p = U::RandomVector3(v, glm::vec3(0, 0, 0), glm::vec3(2, 4, 8));
    EXPECT_EQ(p, glm::vec3(0, 2, 8));
}

TEST(SeededRandom, SelectionsDrawOncePerPickAndSkipTheLastCandidate) {
    // Three picks of three: the last has one candidate and draws nothing.
    ScriptedRandom r{0u, 4294967293u};
    std::vector<int> picked = U::RandomSelect(r, std::vector<int>{10, 20, 30}, 3);
    EXPECT_EQ(picked, (std::vector<int>{10, 30, 20}));
    EXPECT_EQ(r.used, 2);
    // With five candidates the bucket is 858993459, and the first draw gives index 4. The zeros
    // then take the lowest index still left, 0 and then 1, so no index comes twice.
    ScriptedRandom s{4294967294u, 0u, 0u};
    std::vector<int> indices = U::RandomSelectIndices(s, std::vector<char>(5), 3);
    EXPECT_EQ(indices, (std::vector<int>{4, 0, 1}));
    ScriptedRandom none{};
    // An empty list gives the element type's default value and costs no draw.
    EXPECT_EQ(U::RandomSelectOne(none, std::vector<int>{}), 0);
    EXPECT_TRUE(U::RandomSelect(none, std::vector<int>{1, 2}, 0).empty());
}

TEST(SeededRandom, ShuffleDrawsBeforeShrinkingTheRange) {
    // n = 3: j = 7 % 3 = 1, swap(2, 1); n = 2: j = 4 % 2 = 0, swap(1, 0).
    ScriptedRandom r{7u, 4u};
    std::vector<char> items{'a', 'b', 'c'};
    U::RandomShuffle(r, items);
    EXPECT_EQ(items, (std::vector<char>{'c', 'a', 'b'}));
    ScriptedRandom two{0u};
    std::vector<int> pair{1, 2};
    U::RandomShuffle(two, pair);
    EXPECT_EQ(pair, (std::vector<int>{2, 1}));
    EXPECT_EQ(two.used, 1);
    ScriptedRandom one{};
    std::vector<int> single{1};
    U::RandomShuffle(one, single);
    EXPECT_EQ(one.used, 0);
}

TEST(SeededRandom, WeightedSelectWalksTheStoredWeights) {
    auto weight = [](const std::pair<char, float>& e) { return e.second; };
    // With a total weight of 0 there is nothing to choose by: a default element comes back and no
    // draw is spent.
    std::vector<std::pair<char, float>> zeros{{'a', 0}, {'b', 0}};
    ScriptedRandom none{};
    EXPECT_EQ(U::RandomWeightedSelect(none, zeros, weight).first, '\0');
    EXPECT_EQ(none.used, 0);
    // A draw of 0 gives the first element whatever its weight.
    ScriptedRandom zero{0u};
    EXPECT_EQ(U::RandomWeightedSelect(zero, std::vector<std::pair<char, float>>{{'a', 0}, {'b', 1}}, weight).first,
              'a');
    ScriptedRandom mid{2147483648u};  // 0.5 of 4: past 1 and 2 of the weights (1, 2, 1)
    std::vector<std::pair<char, float>> three{{'a', 1}, {'b', 2}, {'c', 1}};
    EXPECT_EQ(U::RandomWeightedSelect(mid, three, weight).first, 'b');
    // 0.1 three times sums to just above 0.3, but the top draw gives exactly that sum, which rounding can carry
    // past the last weight: the last element of positive weight comes back rather than nothing.
    std::vector<std::pair<char, float>> tenths{{'a', 0.1f}, {'b', 0.1f}, {'c', 0.1f}, {'d', 0}};
    ScriptedRandom top{4294967295u};
    EXPECT_EQ(U::RandomWeightedSelect(top, tenths, weight).first, 'c');
    EXPECT_EQ(top.used, 1);
}

TEST(SeededRandom, OctaveNoiseDrawsEachLatticePointOnFirstUse) {
    // At step 1 the items fall on lattice points 0, 1 and 2, so each value is its point's own draw
    // with no blending.
    ScriptedRandom r{0u, 2147483648u, 4294967295u};
    std::vector<float> values = U::RandomFloat01ArrayOctaves(r, 3, {RandomFloatArrayOctave(1, 0, 1)});
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // Step 2: item 1 is the mean of lattice points 0 and 1, and point 1 is drawn while item 1 is made.
    ScriptedRandom s{0u, 2147483648u};
    std::vector<float> half = U::RandomFloat01ArrayOctaves(s, 2, {RandomFloatArrayOctave(2, 0, 1)});
    EXPECT_EQ(half, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(s.used, 2);
    // A step back from an offset between points: points 0, 1, -1 and -2 drawn in that order, each once.
    ScriptedRandom back{0u, 2147483648u, 4294967295u, 0u};
    std::vector<float> behind = U::RandomFloat01ArrayOctaves(back, 3, {RandomFloatArrayOctave(-1, 0.5f, 1)});
    EXPECT_EQ(behind, (std::vector<float>{0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(back.used, 4);
    ScriptedRandom t{2147483648u};
    EXPECT_EQ(U::RandomFloatArrayOctaves(t, 1, 10, 20, {RandomFloatArrayOctave(1, 0, 1)}), std::vector<float>{15});
    ScriptedRandom empty{};
    EXPECT_TRUE(U::RandomFloat01ArrayOctaves(empty, 0, {RandomFloatArrayOctave()}).empty());
}

TEST(SeededRandom, TheSeededGeneratorPlugsIn) {
    // Two generators with one seed run in step. The helper draws from one and the test repeats its
    // division on the other; equal next values then show that both have moved on by the same
    // amount.
    Tivra3PrimeAPI::Tivra3PrimeRandom a(12345), b(12345);
    int index = U::RandomIndex(a, 52);
    uint32_t draw = b.GetNext();
    EXPECT_EQ(index, int(draw / (4294967295u / 52)));  // one draw, unless it fell in the rejected tail
    EXPECT_EQ(a.GetNext(), b.GetNext());
}

TEST(Mappings, FormulasAsStated) {
    EXPECT_EQ(U::Modulus(-1, 3), 2);
    // The result is never negative here, even for a negative divisor. A divisor of 0 returns the
    // value unchanged, and INT32_MIN with -1 needs its own handling because the plain % overflows
    // there.
    EXPECT_EQ(U::Modulus(-1, -3), 2);
    EXPECT_EQ(U::Modulus(7, 3), 1);
    EXPECT_EQ(U::Modulus(5, 0), 5);
    EXPECT_EQ(U::Modulus(INT32_MIN, -1), 0);
    EXPECT_EQ(U::ValToRatio(15, 10, 20), 0.5f);
    // 30 is twice the span beyond 10, a ratio of 2: clamped it stops at 100, unclamped it runs on
    // to 200.
    EXPECT_EQ(U::TransformfClamped(30, 10, 20, 0, 100), 100.0f);
    EXPECT_EQ(U::Transformf(30, 10, 20, 0, 100), 200.0f);
    // Each axis is clamped by itself: x is halfway and gives 50, y is at five times its range and
    // stops at 100.
    EXPECT_EQ(U::Transform2Clamped({5, 50}, {0, 0, 10, 10}, {0, 0, 100, 100}), glm::vec2(50, 100));
    EXPECT_EQ(U::PowHalfCentered(0.5f, 3), 0.5f);
    EXPECT_EQ(U::PowHalfCentered(1, 2), 1.0f);
    EXPECT_EQ(U::PowHalfCentered(0, 2), 0.0f);
    EXPECT_EQ(U::CombineHashCodes(1, 1), 32);
    // SmoothLerp also writes its result back into the variable passed in, so the caller's value
    // moves along with the return value.
    float old = 0.3f;
    EXPECT_EQ(U::SmoothLerp(old, 1), 1.0f);
    EXPECT_EQ(old, 1.0f);
}

TEST(Mappings, ProgressiveLerpArrivesExactly) {
    float accum = 0;
    std::vector<float> steps;
    steps.reserve(4);
    for (int i = 0; i < 4; ++i) {
        // The return value is a share of the distance still left, not of the whole. With accum at
        // 0, 0.25, 0.5 and 0.75, that is 0.25/1, 0.25/0.75, 0.25/0.5 and 0.25/0.25.
        steps.push_back(U::ProgressiveLerp(accum, 0.25f, 1));
    }
    EXPECT_FLOAT_EQ(steps[0], 0.25f);
    EXPECT_FLOAT_EQ(steps[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(steps[2], 0.5f);
    EXPECT_EQ(steps[3], 1.0f);
    EXPECT_EQ(accum, 1.0f);
    // Applied to a value, the steps land on the target.
    float value = 0, t = 0;
    tivra::AnimationCurve ease = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (int i = 0; i < 10; ++i) {
        // The curve reshapes the shares on the way, but the last one must be exactly 1, or value
        // would stop short of 50.
        value += (50 - value) * U::ProgressiveLerpCurve(t, &ease, 0.1f, 1);
    }
    EXPECT_EQ(value, 50.0f);
    std::vector<int> list{1, 2, 3};
    U::ListResize(list, 5);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 0, 0}));
    U::ListResize(list, 1);
    EXPECT_EQ(list, std::vector<int>{1});
}

TEST(Geometry, SegmentsRaysAndSpheres) {
    glm::vec3 ba, ban;
    // Starts at -1 so that the 0 below shows it was written. Two equal points have no direction,
    // and the result has to be a zero vector, not a division by zero length.
    float bal = -1;
    ProtoVector3Extensions::FullDelta({1, 2, 3}, {1, 2, 3}, ba, ban, bal);
    EXPECT_EQ(ba, glm::vec3(0));
    EXPECT_EQ(ban, glm::vec3(0));
    EXPECT_EQ(bal, 0);
    glm::vec3 A(0, 0, 0), B(10, 0, 0);
    EXPECT_EQ(U::GetClosestPointOnLineSegmentToPoint(A, B, {-5, 3, 0}), A);
    EXPECT_EQ(U::GetClosestPointOnLineSegmentToPoint(A, B, {15, 3, 0}), B);
    EXPECT_EQ(U::GetClosestPointOnLineSegmentToPoint(A, B, {4, 3, 0}), glm::vec3(4, 0, 0));
    // The ray passes above the segment: height is ignored and the hit keeps the ray's.
    auto hit = U::IntersectRayLineSegmentXZ({{5, 7, -5}, {0, 0, 1}}, A, B);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, glm::vec3(5, 7, 0));
    // This ray runs parallel to the segment, five units away, so the two never meet.
    EXPECT_FALSE(U::IntersectTestRayLineSegmentXZ({{5, 0, -5}, {1, 0, 0}}, A, B));
    glm::vec3 i0, i1;
    EXPECT_EQ(U::IntersectSphereLineSegment({0, 0, 0}, 1, {-2, 0, 0}, {2, 0, 0}, i0, i1), 2);
    EXPECT_EQ(i0, glm::vec3(-1, 0, 0));
    EXPECT_EQ(i1, glm::vec3(1, 0, 0));
    // A start inside the sphere leaves one crossing, and both outputs receive it.
    EXPECT_EQ(U::IntersectSphereLineSegment({0, 0, 0}, 1, {0, 0, 0}, {2, 0, 0}, i0, i1), 1);
    EXPECT_EQ(i0, glm::vec3(1, 0, 0));
    EXPECT_EQ(i1, glm::vec3(1, 0, 0));
    EXPECT_EQ(U::IntersectSphereLineSegment({0, 5, 0}, 1, {-2, 0, 0}, {2, 0, 0}, i0, i1), 0);
    EXPECT_NEAR(ProtoVector3Extensions::ElevationAngle({1, 1, 0}), 45.0f, 1e-4);
}

TEST(Geometry, CubicRootsAndBezierCrossings) {
    // The polynomial is (x - 1)(x - 2)(x - 3). The roots are sorted first so that the test doesn't
    // depend on the order they come in.
    auto roots = U::CalcCubicRoots(1, -6, 11, -6);
    std::sort(roots.begin(), roots.end());
    EXPECT_NEAR(roots[0], 1, 1e-9);
    EXPECT_NEAR(roots[1], 2, 1e-9);
    EXPECT_NEAR(roots[2], 3, 1e-9);
    // x^3 - 1 has one real root. The result still holds three entries, with -1 filling the places
    // of the complex pair; the polynomial is -2 there, not 0.
    EXPECT_EQ(U::CalcCubicRoots(1, 0, 0, -1), (std::vector<double>{1, -1, -1}));
    // An arch crossed by the vertical line x = 0.5, which reaches beyond its points A and B.
    std::vector<glm::vec2> found{{9, 9}};
    U::IntersectLineSegmentBezier({0.5f, 10}, {0.5f, 11}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(found[0].y, 0.75f, 1e-5);
    U::IntersectLineSegmentBezier({5, 0}, {5, 1}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(U::EvaluateCubicBezierPoint(0.5f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), glm::vec3(2, 3, 0));
}

TEST(Curves, TextFormReadsBackAndRefusesBadKeys) {
    std::optional<tivra::AnimationCurve> curve;
    // Keys without tangents get the slope between neighbours, here (2 - 0) / (1 - 0) = 2, and the
    // outer sides get 0. The text written back lists time, value, in tangent and out tangent.
    ASSERT_TRUE(U::TryParseAnimationCurve("0,0;1,2", curve));
    ASSERT_EQ(curve->Keys().size(), 2u);
    EXPECT_EQ(curve->Keys()[0].outTangent, 2.0f);
    EXPECT_EQ(curve->Keys()[1].inTangent, 2.0f);
    EXPECT_EQ(curve->Keys()[0].inTangent, 0.0f);
    EXPECT_EQ(U::AnimationCurveToString(*curve), "0,0,0,2;1,2,2,0");
    // In turn: no text, a single key, a key without a value, an empty key, a value that is no
    // number, and times that don't increase. A refusal also empties the curve left from the parse
    // above.
    for (const char* bad : {"", "0,0", "0,0;1", "0,0;;1,1", "0,x;1,1", "1,0;1,5"}) {
        EXPECT_FALSE(U::TryParseAnimationCurve(bad, curve)) << bad;
        EXPECT_FALSE(curve.has_value());
    }
    tivra::AnimationCurve rising = tivra::AnimationCurve::Linear(0, 0, 2, 10);
    // The line rises 5 for each unit of time, so 7.5 is reached at 1.5. A curve without keys has
    // no answer and throws.
    EXPECT_NEAR(U::AnimationCurveReverseEngineer(rising, 7.5f, 20), 1.5f, 1e-4);
    EXPECT_THROW(U::AnimationCurveReverseEngineer(tivra::AnimationCurve(), 1, 3), std::out_of_range);
}

}  // namespace
}  // namespace TivProto
