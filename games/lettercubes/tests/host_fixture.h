#pragma once
// The letter cubes' entries through the host's side of the protocol: the shared fixture with this game named, and
// the faces of the stack as the host sees them.

#include <optional>
#include <string>

#include "games/common/testing/host_fixture.h"
#include "games/lettercubes/world/game_proto_world.h"

TIVRA_DECLARE_GAME(lettercubes);

namespace Tivra3PrimeLexitileCubes::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "lettercubestivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_lettercubes);
}

// Taps the button of that caption that takes touches now (not one behind a popup).
inline bool TapButton(Player& player, const std::string& caption) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == caption && node["control"].StringOr("") == "button") {
            player.Tap(Player::Centre(node));
            return true;
        }
    }
    return false;
}

// From the start screen into play: PLAY, the pages a first-time player is shown, their PLAY, and the stack's landing.
inline ::testing::AssertionResult IntoPlay(Player& player, const Value& join, const Value& start) {
    Register();
    if (::testing::AssertionResult launched = Launched(player, kGame, join, start); !launched) {
        return launched;
    }
    player.Step(60);
    if (!TapButton(player, "PLAY")) {
        return ::testing::AssertionFailure() << "no PLAY on the start screen";
    }
    for (int page = 0; page < 8 && player.Called("startGame").empty(); ++page) {
        player.Step(20);
        if (!TapButton(player, "Next")) {
            TapButton(player, "PLAY");
        }
    }
    player.Step(150);
    auto* world = Find<GameProtoWorld>();
    if (!world || !world->currentGame || !world->currentGame->GameStarted) {
        return ::testing::AssertionFailure() << "the stack never landed";
    }
    return ::testing::AssertionSuccess();
}

// A face the host lists: its cube, its face and where to tap it.
struct ShownFace {
    FaceRef face;
    std::string label;
    std::pair<float, float> at;
};

// The stack's faces that take touches now, from their pieces' paths (".../Cube<id>/<face>/Plate").
inline std::vector<ShownFace> ShownFaces(Player& player) {
    std::vector<ShownFace> faces;
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        if (node["control"].StringOr("") != "piece" || path.find("CubeRoot/Cube") != 0) {
            continue;
        }
        const size_t cube = std::string("CubeRoot/").size();
        const size_t slash = path.find('/', cube);
        const std::string faceName = path.substr(slash + 1, path.find('/', slash + 1) - slash - 1);
        int face = -1;
        for (int f = 0; f < kFaceCount; ++f) {
            if (faceName == FaceName(FaceOrder(f))) {
                face = f;
            }
        }
        faces.push_back({{std::stoi(path.substr(cube + 4, slash - cube - 4)), face},
                         node["label"].StringOr(""),
                         Player::Centre(node)});
    }
    return faces;
}

}  // namespace Tivra3PrimeLexitileCubes::Testing
