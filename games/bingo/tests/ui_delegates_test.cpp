// The interface's event hub: a raise with nobody listening does nothing, a board's button always says it was no
// swipe, and the settings' once-listeners hear one raise only.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/bingo/ui/ui_delegates.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoUIDelegates, ABoardButtonIsNoSwipeAndOnceListenersHearOneRaise) {
    UIDelegates hub;
    // Nobody listens: nothing happens.
    hub.EmitSkipButtonClicked();
    hub.EmitBoardButtonClicked(2);
    hub.EmitSettingsButtonClicked();

    std::vector<std::pair<int, bool>> boards;
    hub.AddBoardButtonClicked([&](int board, bool fromSwipe) { boards.emplace_back(board, fromSwipe); });
    hub.AddBoardRequested([&](int board, bool fromSwipe) { boards.emplace_back(10 + board, fromSwipe); });
    hub.EmitBoardButtonClicked(2);
    hub.EmitBoardRequested(1);
    EXPECT_EQ(boards, (std::vector<std::pair<int, bool>>{{2, false}, {11, false}}));

    std::vector<std::string> heard;
    hub.AddSettingsButtonClicked([&] { heard.push_back("always"); });
    hub.AddSettingsButtonClickedOnce([&] { heard.push_back("once"); });
    hub.EmitSettingsButtonClicked();
    hub.EmitSettingsButtonClicked();
    EXPECT_EQ(heard, (std::vector<std::string>{"always", "once", "always"}));

    // Listeners run in the order they attached; a removal takes its own.
    std::vector<int> order;
    const int first = hub.AddSkipButtonClicked([&] { order.push_back(1); });
    hub.AddSkipButtonClicked([&] { order.push_back(2); });
    hub.EmitSkipButtonClicked();
    hub.RemoveSkipButtonClicked(first);
    hub.EmitSkipButtonClicked();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
