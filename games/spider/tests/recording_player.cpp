// Spider's player for its recorded playthroughs: as the tests' greedy player does, it drags a face-up run that
// turns a card up or joins one of its suit, and deals a draw pile when nothing else helps, so that the recordings
// reveal cards and score instead of tapping the table at random. While a window covers the board (the rules, the
// pause screen) or the cards are on their way, it leaves the touches to the recorder.

#include "sdk/testing/recording_player.h"
#include "engine/gfx/camera.h"
#include "games/common/testing/launch_helpers.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/tests/greedy_player.h"
#include "games/spider/ui/spider_screens.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;
using Tivra3PrimeCommon::Testing::Find;

std::pair<float, float> ScreenPoint(const tivra::Camera& camera, tivra::Vec3 at) {
    const tivra::Vec2 p = camera.WorldToScreen(at);
    return {p.x, camera.TargetSize().y - p.y};
}

// Some piece of the board takes touches: no window covers it.
bool BoardOpen(Tivra3PrimeAPI::Testing::Player& player) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["control"].StringOr("") == "piece") {
            return true;
        }
    }
    return false;
}

bool PlayOneMove(RecordingHands& hands) {
    GameProtoWorld* world = Find<GameProtoWorld>();
    SpiderScreens* screens = Find<SpiderScreens>();
    if (!world || !screens || !world->currentGame || !screens->board || !screens->camera) {
        return false;
    }
    GameLogic& game = *world->currentGame;
    if (game.gameEnded || !game.startSequenceComplete || world->IsMenuOpen() || !BoardOpen(hands.player)) {
        return false;
    }
    if (!game.cardInputAllowed()) {
        hands.Step(6);
        return true;
    }
    const GreedyMove m = NextGreedyMove(game);
    if (m.kind == GreedyMove::Kind::None) {
        return false;
    }
    const BoardView& board = *screens->board;
    const tivra::Camera& camera = *screens->camera;
    if (m.kind == GreedyMove::Kind::Deal) {
        hands.Tap(ScreenPoint(camera, board.PilePosition(m.target.index)));
    } else {
        // The card's top strip shows above the card that lies on it.
        const tivra::Vec3 home = board.CardPosition(m.card);
        const tivra::Vec3 grip = home + tivra::Vec3(0, board.CardSize().y / 2 - 0.03f, 0);
        const tivra::Vec3 goal = m.target.IsCard() ? board.CardPosition(m.target.index) - tivra::Vec3(0, 0.2f, 0)
                                                   : board.ColumnPosition(m.target.index);
        hands.Drag(ScreenPoint(camera, grip), ScreenPoint(camera, grip + goal - home), 10);
    }
    // A moment to watch the cards land, as a person does.
    hands.Step(40);
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("spider", PlayOneMove);

}  // namespace
}  // namespace Tivra3PrimeSpider
