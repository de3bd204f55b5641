#pragma once
// FreeCell's entries through the host's side of the protocol: the shared fixture with this game named, and the
// touches that make one move of a card.

#include <gtest/gtest.h>

#include "games/common/testing/host_fixture.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/tests/solver.h"
#include "games/freecell/ui/freecell_screens.h"
#include "games/freecell/world/game_proto_world.h"

TIVRA_DECLARE_GAME(freecell);

namespace Tivra3PrimeSolitaireFreecell::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "freecelltivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_freecell);
}

// Makes a solver's move with the finger: a tap sends a card home, a drag takes it to a column or a cell.
inline void Touch(Player& player, const FreecellScreens& screens, const GameLogic& game, const SolverMove& m) {
    const BoardView& board = *screens.board.TryGet();
    const auto at = CardPoint(player, game.FaceOf(m.card), 14);
    ASSERT_TRUE(at) << game.CardText(m.card);
    const std::pair<float, float> from = *at;
    if (m.kind == SolverMove::Kind::Home) {
        player.Tap(from);
        return;
    }
    tivra::Vec3 world;
    if (m.kind == SolverMove::Kind::ToCell) {
        world = board.SlotPosition(Place::Cell(m.to));
    } else {
        const int last = game.LastCardOfColumn(m.to);
        world =
            last >= 0 ? board.CardPosition(last) - tivra::Vec3(0, 0.15f, 0) : board.SlotPosition(Place::Column(m.to));
    }
    const auto to = ScreenPoint(screens, world);
    // The finger holds the card where it was pressed: aim the press point's offset at the target.
    const auto grip = ScreenPoint(screens, board.CardPosition(m.card));
    player.Drag(from, {to.first + from.first - grip.first, to.second + from.second - grip.second}, 8);
}

// The solver's board from the game's: columns, the four usable cells, the cards home.
inline Solver SolverFor(const GameLogic& game) {
    Solver solver;
    for (int col = 0; col < 8; ++col) {
        for (int c = game.ColumnAt(col).child; c >= 0; c = game.Card(c).child) {
            solver.columns[col].push_back(c);
        }
    }
    for (int i = 0; i < 4; ++i) {
        solver.cells[i] = game.CellAt(i).child;
    }
    for (int f = 0; f < 4; ++f) {
        for (int c = game.FoundationAt(f).child; c >= 0; c = game.Card(c).child) {
            ++solver.home[game.SuitOf(c)];
        }
    }
    return solver;
}

}  // namespace Tivra3PrimeSolitaireFreecell::Testing
