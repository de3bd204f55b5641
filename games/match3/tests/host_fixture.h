#pragma once
// The match-3 game's entries through the host's side of the protocol: the shared fixture with this game named, and
// the board's gems on screen through the board's camera.

#include "engine/gfx/camera.h"
#include "games/common/testing/host_fixture.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"

TIVRA_DECLARE_GAME(match3);

namespace Tivra3PrimeMatch3::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "match3tivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_match3);
}

// The front-most control with that label, or a null value (a button behind a popup takes no touch).
inline tivra::Value Control(Player& player, const std::string& label) {
    tivra::Value found;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label && !node["control"].StringOr("").empty()) {
            found = node;
        }
    }
    return found;
}

inline bool TapControl(Player& player, const std::string& label) {
    tivra::Value node = Control(player, label);
    if (node.IsNull()) {
        return false;
    }
    player.Tap(Player::Centre(node));
    return true;
}

// Where the gem of a space of the model's board shows on screen.
inline std::pair<float, float> GemOnScreen(int column, int row) {
    GameProtoWorld* world = GameProtoWorld::Find();
    return ScreenPoint(*world->camera.TryGet(), world->CellToWorld(float(column), float(row)));
}

// Steps until the board takes touches: the intro and the countdown are over and the board rests.
inline bool UntilBoardRests(Player& player, int frames = 1200) {
    for (int i = 0; i < frames; ++i) {
        Model* model = Model::GetModel();
        GameProtoWorld* world = GameProtoWorld::Find();
        if (model && model->HasGameplay() && model->IsTourComplete && model->GetModelTimer().HasStarted() &&
            model->Gameplay()._board->IsIdle() && world && world->currentGame &&
            world->currentGame->gemSwapHandler->inputsEnabled) {
            return true;
        }
        player.Step(1);
    }
    return false;
}

// From the start screen into play: PLAY, and for a first-time player the rules' pages to their PLAY.
inline void PressIntoPlay(Player& player) {
    TapControl(player, "PLAY");
    player.Step(20);
    for (int page = 0; page < 8; ++page) {
        if (!TapControl(player, "Next") && !TapControl(player, "PLAY")) {
            break;
        }
        player.Step(20);
    }
}

inline int SubScore(const tivra::Value& record, const std::string& name) {
    for (const tivra::Value& s : record["expandedResults"]["subScores"].AsArray()) {
        if (s["name"].StringOr("") == name) {
            return int(s["value"].AsInt());
        }
    }
    return -1;
}

inline std::string KeyStat(const tivra::Value& record, const std::string& name) {
    for (const tivra::Value& s : record["expandedResults"]["keyStats"].AsArray()) {
        if (s["name"].StringOr("") == name) {
            return s["value"].StringOr("");
        }
    }
    return "";
}

}  // namespace Tivra3PrimeMatch3::Testing
