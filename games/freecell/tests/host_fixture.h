#pragma once
// Entries through the host's side of the protocol: the in-process player, the game's objects in the scene,
// and the touches that make one move of a card.

#include <gtest/gtest.h>

#include "games/common/cards/card_value.h"
#include "games/common/testing/launch_helpers.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/tests/solver.h"
#include "games/freecell/ui/freecell_screens.h"
#include "games/freecell/world/game_proto_world.h"

void RegisterGame_freecell(TivProto::GameRegistry& registry);

namespace Tivra3PrimeSolitaireFreecell::Testing {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::Testing::Find;
using Tivra3PrimeCommon::Testing::Record;

constexpr const char* kGame = "freecelltivra3prime";

inline void Register() {
    Tivra3PrimeCommon::Testing::RegisterOnce(kGame, RegisterGame_freecell);
}

// A place of the board on screen, in pixels from the top left.
inline std::pair<float, float> ScreenPoint(const FreecellScreens& screens, tivra::Vec3 world) {
    return Tivra3PrimeCommon::Testing::ScreenPoint(*screens.camera.TryGet(), world);
}

// Makes a solver's move with the finger: a tap sends a card home, a drag takes it to a column or a cell.
inline void Touch(Player& player, const FreecellScreens& screens, const GameLogic& game, const SolverMove& m) {
    const BoardView& board = *screens.board.TryGet();
    const Value node = player.Find(Tivra3PrimeCommon::CardName(game.FaceOf(m.card)));
    ASSERT_FALSE(node.IsNull()) << game.CardText(m.card);
    const Value& r = node["rect"];
    // The top strip of the card stays visible when others lie on it.
    const std::pair<float, float> from{float(r[0].AsDouble() + r[2].AsDouble() / 2), float(r[1].AsDouble() + 14)};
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
