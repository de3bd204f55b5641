/*
 * Checks the legacy doubly linked list through the node pointers its add calls return. One helper
 * reads the list from both ends, so the tests compare contents and link consistency in one step.
 * The tests cover insertion and removal at various places, reuse of nodes after removal or
 * clearing, and the errors raised for null or foreign nodes.
 */
#include <gtest/gtest.h>

#include "legacy/linked_list.h"

namespace Tivra3PrimeLegacy {
namespace {

// The backward walk inserts each value at the front, so both vectors end in forward order and must
// match. A node with a wrong previous link therefore fails here even when the forward walk looks
// right.
std::vector<int> Items(const LinkedList<int>& list) {
    std::vector<int> out;
    for (auto* at = list.GetFirst(); at; at = at->GetNext()) {
        out.push_back(at->GetValue());
    }
    std::vector<int> back;
    for (auto* at = list.GetLast(); at; at = at->GetPrevious()) {
        back.insert(back.begin(), at->GetValue());
    }
    EXPECT_EQ(out, back) << "links disagree";
    EXPECT_EQ(int(out.size()), list.GetCount());
    return out;
}

TEST(LinkedListTest, AddsAtBothEndsAndAroundNodes) {
    LinkedList<int> list;
    auto* two = list.AddLast(2);
    list.AddFirst(1);
    auto* four = list.AddLast(4);
    list.AddAfter(two, 3);
    list.AddBefore(list.GetFirst(), 0);
    list.AddAfter(four, 5);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.GetFirst()->GetValue(), 0);
    EXPECT_EQ(list.GetLast()->GetValue(), 5);
    // Takes 2 out of the middle, then 0 and 5 off the ends, which leaves 1, 3, 4.
    list.Remove(two);
    list.RemoveFirst();
    list.RemoveLast();
    EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 4}));
}

TEST(LinkedListTest, RemovedNodesAreReused) {
    LinkedList<int> list;
    auto* only = list.AddLast(7);
    list.Remove(only);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    auto* again = list.AddLast(8);
    // Compares the pointers themselves: a node pointer kept after Remove can come to stand for a
    // newer element.
    EXPECT_EQ(again, only);
    EXPECT_EQ(again->GetValue(), 8);

    list.AddLast(9);
    list.AddLast(10);
    list.Clear();
    list.Clear();
    EXPECT_EQ(Items(list), std::vector<int>{});
    // The list held 8, 9 and 10 before Clear, so three nodes are free and the three adds below
    // must not raise this count.
    size_t made = list.AllocatedNodes();
    list.AddLast(1);
    list.AddFirst(2);
    list.AddLast(3);
    EXPECT_EQ(list.AllocatedNodes(), made);
    EXPECT_EQ(Items(list), (std::vector<int>{2, 1, 3}));
}

TEST(LinkedListTest, BadRemovalsRaiseBeforeAnyChange) {
    LinkedList<int> list;
    LinkedList<int> other;
    auto* foreign = other.AddLast(1);
    auto expectMessage = [](auto call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), text);
        }
    };
    expectMessage([&] { list.Remove(foreign); }, "Cannot remove a node from another list");
    expectMessage([&] { list.RemoveFirst(); }, "Cannot remove a null node");
    expectMessage([&] { list.RemoveLast(); }, "Cannot remove a null node");
    expectMessage([&] { list.Remove(nullptr); }, "Cannot remove a null node");
    expectMessage([&] { list.AddBefore(nullptr, 1); }, "Cannot add after a null node");
    // The refused removal must leave the owning list untouched.
    EXPECT_EQ(other.GetCount(), 1);
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
