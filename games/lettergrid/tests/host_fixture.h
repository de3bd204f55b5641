#pragma once
// The letter grid's entries through the host's side of the protocol: the shared fixture with this game named, and
// the board's tiles found on screen by their place in the grid.

#include <optional>

#include "games/common/testing/host_fixture.h"

TIVRA_DECLARE_GAME(lettergrid);

namespace Tivra3PrimeLexitileJumblex::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "lettergridtivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_lettergrid);
}

// The board as the player sees it: each tile's centre and box by its id (column x side + row, row 0 at the bottom),
// while the tiles take touches; empty otherwise.
struct Board {
    int side = 0;
    std::vector<std::pair<float, float>> centre;
    std::vector<tivra::Value> node;

    static Board Read(Player& player) {
        std::vector<tivra::Value> tiles;
        for (const tivra::Value& n : player.Nodes()) {
            if (n["control"].StringOr("") == "piece") {
                tiles.push_back(n);
            }
        }
        Board board;
        if (tiles.size() != 16 && tiles.size() != 25) {
            return board;
        }
        board.side = tiles.size() == 16 ? 4 : 5;
        float left = 1e9f, top = 1e9f, size = 0;
        for (const tivra::Value& t : tiles) {
            left = std::min(left, float(t["rect"][0].AsDouble()));
            top = std::min(top, float(t["rect"][1].AsDouble()));
            size = std::max(size, float(t["rect"][2].AsDouble()));
        }
        board.centre.resize(tiles.size());
        board.node.resize(tiles.size());
        for (const tivra::Value& t : tiles) {
            const auto c = Player::Centre(t);
            const int column = int((c.first - left) / size);
            const int rowFromTop = int((c.second - top) / size);
            const int id = column * board.side + (board.side - 1 - rowFromTop);
            board.centre[size_t(id)] = c;
            board.node[size_t(id)] = t;
        }
        return board;
    }
    const std::string Label(int id) const { return node[size_t(id)]["label"].StringOr(""); }
};

// Steps until the board takes touches; an empty board when it doesn't within `seconds`.
inline Board WaitForLiveBoard(Player& player, double seconds) {
    for (int frame = 0; frame < seconds * 60; frame += 10) {
        Board board = Board::Read(player);
        if (board.side) {
            return board;
        }
        player.Step(10);
    }
    return {};
}

// Taps the tiles in turn, the last twice: a tapped path is submitted by tapping its end again.
inline void TapWord(Player& player, const Board& board, std::initializer_list<int> ids) {
    int last = -1;
    for (int id : ids) {
        player.Tap(board.centre[size_t(id)]);
        player.Step(4);
        last = id;
    }
    player.Tap(board.centre[size_t(last)]);
    player.Step(4);
}

// Drags from the first tile through the others, in a few moves a hop, and lets go on the last.
inline void DragWord(Player& player, const Board& board, std::initializer_list<int> ids) {
    std::vector<std::pair<float, float>> points;
    for (int id : ids) {
        points.push_back(board.centre[size_t(id)]);
    }
    player.Session().Touch("down", points[0].first, points[0].second);
    player.Step(2);
    for (size_t i = 1; i < points.size(); ++i) {
        for (int k = 1; k <= 6; ++k) {
            const float t = float(k) / 6;
            player.Session().Touch("move", points[i - 1].first + (points[i].first - points[i - 1].first) * t,
                                   points[i - 1].second + (points[i].second - points[i - 1].second) * t);
            player.Step(1);
        }
    }
    player.Session().Touch("up", points.back().first, points.back().second);
    player.Step(4);
}

}  // namespace Tivra3PrimeLexitileJumblex::Testing
