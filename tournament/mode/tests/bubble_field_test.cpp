// The prize bubbles' drift: a cell of the grid a prize, the top band that sends bubbles down, a filler coming in
// from below through the open bottom edge, popped fillers back after their delay but not during the reveal, a drag
// that taps a bubble once on entry and never throws the duel's two, and the pointers' slots.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tournament/mode/prizes/bubble_field.h"

namespace TivSuperTournament {
namespace {

// Drives a BubbleField by hand: Field() builds one with a repeatable random source, and each test
// then sets its per-bubble lists (velocities, initial speeds, in-bounds flags) before stepping or
// touching it. Those lists run in parallel, and the tapped and respawned callbacks report the same
// index, so after one prize the first filler is bubble 1. Time passes only through the seconds
// given to Step. The rect is 480 by 600 with y growing upwards, so its bottom edge is at -300.
const FieldRect kRect{-240, -300, 240, 300};

BubbleField Field(std::vector<tivra::Vec2> prizes, std::vector<tivra::Vec2> fillers = {}) {
    BubbleField field;
    unsigned state = 12345;
    // The state is captured by value, so each call of Field starts the same sequence afresh and no
    // test depends on the draws of another.
    field.random = [state]() mutable {
        state = state * 1103515245u + 12345u;
        // Bits 8 to 23 are used because the low bits of such a generator repeat quickly. The
        // largest result is 65535 / 65536, so 1 is never returned.
        return static_cast<float>((state >> 8) & 0xffff) / 65536.0f;
    };
    std::vector<BubbleField::Spawned> bodies;
    for (tivra::Vec2 p : prizes) {
        bodies.push_back({p, 40, false});
    }
    for (tivra::Vec2 p : fillers) {
        bodies.push_back({p, 10, true});
    }
    // The prizes were pushed first, so this count is also the index of the first filler.
    field.Begin(bodies, static_cast<int>(prizes.size()));
    return field;
}

TEST(BubbleField, SevenPrizesTakeSevenCellsOfAThreeByThreeGrid) {
    BubbleField field = Field({});
    const std::vector<tivra::Vec2> places = field.ScatteredPositions(7, kRect);
    ASSERT_EQ(places.size(), 7u);
    std::set<std::pair<int, int>> cells;
    for (tivra::Vec2 p : places) {
        EXPECT_TRUE(kRect.Contains(p));
        // A cell is 160 by 200, so the point (0, 0) gives 240 / 160 and 300 / 200, cell (1, 1).
        // The cast cuts towards zero, which would put a point just left of the rect in column 0;
        // the Contains check above catches that one.
        cells.insert({static_cast<int>((p.x - kRect.xMin) / (kRect.Width() / 3)),
                      static_cast<int>((p.y - kRect.yMin) / (kRect.Height() / 3))});
    }
    EXPECT_EQ(cells.size(), 7u) << "two prizes in one cell";
    EXPECT_EQ(field.ScatteredPositions(1, kRect).size(), 1u);
    EXPECT_TRUE(field.ScatteredPositions(0, kRect).empty());
}

TEST(BubbleField, InTheTopBandABubbleCannotRiseAndSinksFasterTheHigherItIs) {
    BubbleField field = Field({{0, 230}, {150, 280}});
    for (auto& v : field.allVelocities) {
        v = {0, 40};
    }
    field.Step(1.0f / 60, kRect);
    // The names tell where the bubbles are, not which velocity is greater: the one at y 280 must
    // end with the more negative velocity.
    const float lower = field.allVelocities[0].y, higher = field.allVelocities[1].y;
    EXPECT_LT(lower, 0);
    EXPECT_LT(higher, lower);
    // Under the band the climb is the bubble's own.
    BubbleField calm = Field({{0, 0}});
    calm.allVelocities[0] = {0, 20};
    calm.allInitialSpeeds[0] = 20;
    calm.Step(1.0f / 60, kRect);
    EXPECT_GT(calm.allVelocities[0].y, 0);
}

TEST(BubbleField, AFillerComingInFromBelowPassesTheBottomEdgeThenBouncesOffEveryEdge) {
    BubbleField field = Field({}, {{0, -340}});
    BubbleField::DriftBubble& f = *field.allDriftBubbles[0];
    field.allInBounds[0] = false;
    field.allVelocities[0] = {0, 200};
    field.allInitialSpeeds[0] = 30;
    field.Step(0.05f, kRect);
    EXPECT_GT(f.position.y, -340) << "the bottom edge stopped it";
    // At most 3 s of steps, so a filler that never gets in fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 60 && !field.allInBounds[0]; ++i) {
        field.Step(0.05f, kRect);
    }
    ASSERT_TRUE(field.allInBounds[0]);
    // Inside now: thrown down at the bottom edge, it comes back up off it.
    f.position = {0, -295};
    field.allVelocities[0] = {0, -100};
    field.Step(0.02f, kRect);
    // The limit is the edge plus the radius: the whole bubble must be inside, not just its centre.
    EXPECT_GE(f.position.y, kRect.yMin + field.allRadii[0]);
    EXPECT_GT(field.allVelocities[0].y, 0);
}

TEST(BubbleField, APoppedFillerComesBackAfterItsDelayButNotOnceTheRevealHasBegun) {
    BubbleField field = Field({{0, 0}}, {{100, 100}});
    field.fillerRespawnPointA = {-200, -340};
    field.fillerRespawnPointB = {200, -340};
    std::vector<int> taps, back;
    field.tapped = [&](int i) { taps.push_back(i); };
    field.respawned = [&](int i) { back.push_back(i); };
    // No PointerUp follows, as the press alone pops a filler.
    field.PointerDown(0, {100, 100}, kRect);
    EXPECT_EQ(taps, std::vector<int>{1});
    EXPECT_TRUE(field.allDriftBubbles[1]->popped);
    float waited = 0;
    while (back.empty() && waited < 3) {
        field.Step(0.05f, kRect);
        waited += 0.05f;
    }
    ASSERT_EQ(back, std::vector<int>{1});
    // The delay lies between 1 and 2 s. Time is counted in steps of 0.05 s, so the bounds leave
    // one step below and two above.
    EXPECT_GE(waited, 1 - 0.05f);
    EXPECT_LE(waited, 2 + 0.1f);
    EXPECT_FALSE(field.allDriftBubbles[1]->popped);
    EXPECT_FALSE(field.allInBounds[1]);
    EXPECT_NEAR(field.allDriftBubbles[1]->position.y, -340, 20);
    // There is one timer per filler, not per bubble, and -1 means that it is not running.
    EXPECT_EQ(field.fillerRespawnTimers, std::vector<float>{-1});
    // During the reveal a popped filler stays popped.
    field.fillerRespawnEnabled = false;
    field.allDriftBubbles[1]->popped = true;
    // These steps add up to 5 s, well past the longest delay.
    for (int i = 0; i < 100; ++i) {
        field.Step(0.05f, kRect);
    }
    EXPECT_EQ(back.size(), 1u);
    EXPECT_TRUE(field.allDriftBubbles[1]->popped);
    EXPECT_EQ(field.fillerRespawnTimers, std::vector<float>{-1});
}

TEST(BubbleField, ADragTapsABubbleOnceOnEntryAndThrowsItButNeverADuelBubble) {
    BubbleField field = Field({{0, 0}, {200, 0}});
    std::vector<int> taps;
    field.tapped = [&](int i) { taps.push_back(i); };
    field.BeginDrag(0);
    field.Drag(0, {-10, 0}, {-20, 0}, 0.02f, kRect);
    field.Drag(0, {0, 0}, {-10, 0}, 0.02f, kRect);
    EXPECT_EQ(taps, std::vector<int>{0});
    // 10 units in 0.02 s is 500 a second, and 1.5 times that is 750, so the cap of 400 is what is
    // expected here.
    EXPECT_FLOAT_EQ(field.allVelocities[0].x, 10 / 0.02f * 1.5f > 400 ? 400 : 10 / 0.02f * 1.5f);
    // Released after a drag: no tap.
    field.PointerUp(0);
    EXPECT_EQ(taps.size(), 1u);
    field._duelWin = 1;
    const tivra::Vec2 before = field.allVelocities[1];
    field.Drag(0, {200, 0}, {190, 0}, 0.02f, kRect);
    EXPECT_EQ(taps, (std::vector<int>{0, 1}));
    EXPECT_EQ(field.allVelocities[1], before);
    // A press and release without a drag taps the prize under the finger.
    field.PointerDown(1, {5, 5}, kRect);
    field.PointerUp(1);
    EXPECT_EQ(taps.back(), 0);
}

TEST(BubbleField, PointersShareTheirFifthSlotAndMouseButtonsCountFromIt) {
    EXPECT_EQ(BubbleField::Slot(0), 0);
    EXPECT_EQ(BubbleField::Slot(3), 3);
    EXPECT_EQ(BubbleField::Slot(4), 4);
    // Ids past 4 share the last slot, while a negative id maps to -id - 1, so -2 gives 1.
    EXPECT_EQ(BubbleField::Slot(9), 4);
    EXPECT_EQ(BubbleField::Slot(-1), 0);
    EXPECT_EQ(BubbleField::Slot(-2), 1);
}

TEST(BubbleField, ABubbleGoneFromTheFieldIsNeitherMovedNorTouchedNorBroughtBack) {
    BubbleField field = Field({{0, 0}}, {{100, 100}});
    std::vector<int> taps, back;
    field.tapped = [&](int i) { taps.push_back(i); };
    field.respawned = [&](int i) { back.push_back(i); };
    // Emptying the entry keeps its place in the list, so the indices of the other bubbles do not
    // shift.
    field.allDriftBubbles[1].reset();
    field.PointerDown(0, {100, 100}, kRect);
    field.BeginDrag(0);
    field.Drag(0, {100, 100}, {90, 100}, 0.02f, kRect);
    for (int i = 0; i < 60; ++i) {
        field.Step(0.05f, kRect);
    }
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(field.allDriftBubbles[1].has_value());
    EXPECT_EQ(field.fillerRespawnTimers, std::vector<float>{-1});
}

}  // namespace
}  // namespace TivSuperTournament
