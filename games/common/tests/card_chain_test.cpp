// The shared card chain: links that stay true through moves of whole runs, and the moves it refuses.

#include "games/common/cards/card_chain.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Tivra3PrimeCommon {
namespace {

// Builds runs of cards on a chain of ten cards, three columns and one pile, then checks the links
// from both ends: from a card down to its parent and root, and from a place up to its child, top
// and count. Spot names a place by kind and index, and Held is the record kept for a card. The
// fixture gives each test a fresh chain; Stack lays out the start, the test makes its move with
// SetParent, and the reads that follow show whether both sides of the link agree.
struct Spot {
    enum class Kind : uint8_t { None, Column, Pile, Card, Stock };
    Kind kind = Kind::None;
    int index = -1;
    static Spot None() { return {}; }
    static Spot Column(int i) { return {Kind::Column, i}; }
    static Spot Pile(int i) { return {Kind::Pile, i}; }
    static Spot Card(int i) { return {Kind::Card, i}; }
    bool IsNone() const { return kind == Kind::None; }
    bool IsCard() const { return kind == Kind::Card; }
    // Compares kind and index together, so Column 0 and Card 0 are different places.
    bool operator==(const Spot&) const = default;
};

// Adds a field beside the links, so that the Clear test can see the whole record go back to its
// defaults.
struct Held : ChainLinks<Spot> {
    bool faceDown = true;
};

struct CardChainTest : ::testing::Test {
    CardChain<Spot, Held> chain{10};
    void SetUp() override {
        // Slots come before cards: laying a card on a kind that has none throws, as the Stock case
        // below shows.
        chain.SetSlots(Spot::Kind::Column, 3);
        chain.SetSlots(Spot::Kind::Pile, 1);
    }
    // Lays the cards one on the other from the slot up.
    void Stack(Spot slot, std::initializer_list<int> run) {
        Spot parent = slot;
        for (int card : run) {
            // A failed ASSERT leaves Stack alone, not the test that called it, so the later checks
            // would still run on a half-built run.
            ASSERT_TRUE(chain.SetParent(card, parent));
            parent = Spot::Card(card);
        }
    }
};

TEST_F(CardChainTest, ARunMovesWholeWithDepthAndRootFollowing) {
    Stack(Spot::Column(0), {0, 1, 2, 3});
    Stack(Spot::Column(1), {4});
    // Card 2 takes 3 along: column 0 keeps 0, 1 and column 1 becomes 4, 2, 3.
    ASSERT_TRUE(chain.SetParent(2, Spot::Card(4)));

    EXPECT_EQ(chain.TopOf(Spot::Column(0)), 1) << "the old parent let go";
    EXPECT_EQ(chain[1].child, -1);
    EXPECT_EQ(chain.CountOn(Spot::Column(1)), 3);
    EXPECT_EQ(chain.TopOf(Spot::Column(1)), 3);
    for (int card : {2, 3}) {
        EXPECT_EQ(chain[card].root, Spot::Column(1)) << card;
    }
    // Depth counts from 1 at the slot: card 4 is at 1, so 2 and 3 come to 2 and 3, down from 3 and
    // 4 in column 0.
    EXPECT_EQ(chain[2].depth, 2);
    EXPECT_EQ(chain[3].depth, 3);
    EXPECT_EQ(chain.ParentOf(2), Spot::Card(4));

    // Off the board: the card lies on nothing, the run on it stays with it.
    ASSERT_TRUE(chain.SetParent(2, Spot::None()));
    EXPECT_EQ(chain[2].root, Spot::None());
    EXPECT_EQ(chain[2].depth, 0);
    EXPECT_EQ(chain.TopOf(Spot::Column(1)), 4);
    EXPECT_EQ(chain.LeafOf(2), 3);
}

TEST_F(CardChainTest, RefusesACycleBeforeChangingAnything) {
    Stack(Spot::Column(0), {0, 1, 2});
    // Target 0 is the card itself, and 1 and 2 lie on it; any of them would close the links into a
    // ring with no slot at its foot.
    for (int target : {0, 1, 2}) {
        EXPECT_FALSE(chain.SetParent(0, Spot::Card(target))) << target;
    }
    EXPECT_FALSE(chain.SetParent(1, Spot::Card(2)));
    EXPECT_EQ(chain.ParentOf(0), Spot::Column(0));
    EXPECT_EQ(chain.ChildOf(Spot::Column(0)), 0);
    EXPECT_EQ(chain[1].parent, Spot::Card(0));
    EXPECT_EQ(chain.CountOn(Spot::Column(0)), 3);
    // The top card carries nothing, so it may go anywhere else.
    EXPECT_TRUE(chain.SetParent(2, Spot::Pile(0)));
}

TEST_F(CardChainTest, PlacesThatHoldNoCards) {
    EXPECT_EQ(chain.ChildOf(Spot::None()), -1);
    EXPECT_EQ(chain.ChildOf({Spot::Kind::Stock, 0}), -1) << "a kind without slots holds nothing";
    // Three columns have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(chain.ChildOf(Spot::Column(3)), std::out_of_range);
    ASSERT_TRUE(chain.SetParent(0, Spot::Column(1)));
    EXPECT_THROW(chain.SetParent(0, Spot::Column(7)), std::out_of_range);
    // Asking what lies on a kind without slots gives -1, but laying a card there throws.
    EXPECT_THROW(chain.SetParent(0, {Spot::Kind::Stock, 0}), std::out_of_range);
    EXPECT_EQ(chain.ParentOf(0), Spot::Column(1)) << "a refused place leaves the card where it was";
    EXPECT_EQ(chain.ChildOf(Spot::Column(1)), 0);
}

TEST_F(CardChainTest, ClearKeepsTheSlotsAndResetsTheCards) {
    Stack(Spot::Column(2), {5, 6});
    // Moved off its default of true, or the check after Clear would pass without a reset.
    chain[5].faceDown = false;
    chain.Clear();
    EXPECT_EQ(chain.SlotCount(Spot::Kind::Column), 3);
    EXPECT_EQ(chain.ChildOf(Spot::Column(2)), -1);
    EXPECT_TRUE(chain[5].faceDown);
    EXPECT_EQ(chain[6].parent, Spot::None());
}

}  // namespace
}  // namespace Tivra3PrimeCommon
