#include "tournament/mode/prizes/bubble_anchors.h"

#include <array>

namespace TivSuperTournament {

namespace {

struct GameSpots {
    const char* game;
    BubbleSpot portrait, landscape;
};

// Read off each game's play screen in both shapes.
constexpr std::array<GameSpots, 7> kSpots{{
    // Between Undo and Pause; on a wide screen between the heads-up panel and Undo.
    {"blockstivra3prime", {{0.5f, 0}, {0, 84}}, {{0.224f, 0.55f}, {0, 0}}},
    // Between Hint and Pause; on a wide screen in the column between the multiplier and Hint.
    {"match3tivra3prime", {{0.5f, 0}, {0, 84}}, {{0.14f, 0.457f}, {0, 0}}},
    // Right of the wheel's pointer under the board; on a wide screen right of the board.
    {"wordwheeltivra3prime", {{0.85f, 0.516f}, {0, 0}}, {{0.75f, 0.7f}, {0, 0}}},
    // Right of CASH OUT at the foot of the lanes; on a wide screen left of the lanes.
    {"penguintivra3prime", {{0.5f, 0}, {80, 34}}, {{0.1f, 0.2f}, {0, 0}}},
    // Between Undo and Pause, a little lower than elsewhere to stay clear of the stock above them; on a wide screen
    // under the heads-up panel.
    {"spidertivra3prime", {{0.5f, 0}, {0, 24}}, {{0.1f, 0.2f}, {0, 0}}},
    // Above the middle of the button bar, whose four buttons leave no gap; on a wide screen under the heads-up panel.
    {"freecelltivra3prime", {{0.5f, 0}, {0, 150}}, {{0.1f, 0.2f}, {0, 0}}},
    // Over the right end of the word's tray, under the stack, where the word's points leave room (the bottom bar's
    // four buttons leave no gap); on a wide screen under the column of words played.
    {"lettercubestivra3prime", {{1, 0}, {-70, 300}}, {{0.87f, 0.22f}, {0, 0}}},
}};

}  // namespace

BubbleSpot DefaultBubbleSpot(const std::string& gameName, bool landscape) {
    for (const GameSpots& spots : kSpots) {
        if (gameName == spots.game) {
            return landscape ? spots.landscape : spots.portrait;
        }
    }
    return landscape ? BubbleSpot{{0.1f, 0.2f}, {0, 0}} : BubbleSpot{};
}

}  // namespace TivSuperTournament
