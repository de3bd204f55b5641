#pragma once
// Entries through the host's side of the protocol: the in-process player, the game's objects in the scene,
// and the touches that make one move of a card.

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "engine/scene/engine.h"
#include "framework/content/game_registry.h"
#include "games/common/cards/card_value.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/tests/solver.h"
#include "games/freecell/ui/freecell_screens.h"
#include "games/freecell/world/game_proto_world.h"
#include "sdk/testing/player.h"

void RegisterGame_freecell(TivProto::GameRegistry& registry);

namespace Tivra3PrimeSolitaireFreecell::Testing {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

constexpr const char* kGame = "freecelltivra3prime";

inline void Register() {
    if (!TivProto::GameData::GetGameDataForGame(kGame)) {
        RegisterGame_freecell(TivProto::GameRegistry::Get());
    }
}

template <typename T>
T* Find() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<T>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

inline Value Record(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value v = Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

// A place of the board on screen, in pixels from the top left.
inline std::pair<float, float> ScreenPoint(const FreecellScreens& screens, tivra::Vec3 world) {
    const tivra::Camera& camera = *screens.camera.TryGet();
    const tivra::Vec2 p = camera.WorldToScreen(world);
    return {p.x, camera.TargetSize().y - p.y};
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
