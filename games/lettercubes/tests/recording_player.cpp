// The letter cubes' player for its recorded playthroughs: it spells words of the list on faces that it sees and
// that touch, and submits them, so that the recordings score, wear and break cubes as a person does instead of
// tapping letters at random.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "games/common/testing/launch_helpers.h"
#include "games/lettercubes/world/game_proto_world.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeLexitileCubes::testing {
namespace {

using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;

struct Seen {
    FaceRef face;
    std::pair<float, float> at;
};

// The faces the host lists as taking touches, from their pieces' paths ("CubeRoot/Cube<id>/<face>/Plate").
std::vector<Seen> SeenFaces(Player& player) {
    std::vector<Seen> seen;
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        if (node["control"].StringOr("") != "piece" || path.rfind("CubeRoot/Cube", 0) != 0) {
            continue;
        }
        const size_t idAt = std::string("CubeRoot/Cube").size();
        const size_t slash = path.find('/', idAt);
        const std::string faceName = path.substr(slash + 1, path.find('/', slash + 1) - slash - 1);
        for (int f = 0; f < kFaceCount; ++f) {
            if (faceName == FaceName(FaceOrder(f))) {
                seen.push_back({{std::stoi(path.substr(idAt, slash - idAt)), f}, Player::Centre(node)});
            }
        }
    }
    return seen;
}

// The longest word of two to four letters along touching seen faces that has not been played.
std::vector<Seen> FindWord(const GameLogic& game, const TivProto::ProtoHardenedStringList& words,
                           const std::vector<Seen>& seen) {
    std::vector<Seen> best, path;
    std::vector<std::string> used;
    for (const UsedWordEntry& e : game.UsedWordEntries()) {
        used.push_back(e.wordString);
    }
    auto letter = [&](const Seen& s) { return char(std::tolower(game.Stack().Face(s.face).letter)); };
    std::function<void(std::string)> grow = [&](std::string word) {
        if (word.size() >= 2 && word.size() > best.size() && words.Contains(word)) {
            std::string upper = word;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return char(std::toupper(c)); });
            if (std::find(used.begin(), used.end(), upper) == used.end()) {
                best = path;
            }
        }
        if (word.size() >= 4) {
            return;
        }
        const auto near = game.Stack().GetAdjacentFaces(path.back().face);
        for (const Seen& s : seen) {
            const bool taken = std::any_of(path.begin(), path.end(), [&](const Seen& p) { return p.face == s.face; });
            if (!taken && std::find(near.begin(), near.end(), s.face) != near.end()) {
                path.push_back(s);
                grow(word + letter(s));
                path.pop_back();
            }
        }
    };
    for (const Seen& s : seen) {
        path = {s};
        grow(std::string(1, letter(s)));
    }
    return best;
}

bool PlayOneWord(RecordingHands& hands) {
    auto* world = Tivra3PrimeCommon::Testing::Find<GameProtoWorld>();
    GameLogic* game = world ? world->currentGame.get() : nullptr;
    if (!game || !game->GameStarted || game->GameEnded || !world->legalWords || !game->CurrentWord().empty()) {
        return false;
    }
    const std::vector<Seen> word = FindWord(*game, *world->legalWords, SeenFaces(hands.player));
    if (word.empty()) {
        return false;
    }
    for (const Seen& s : word) {
        hands.Tap(s.at);
        hands.Step(6);
    }
    for (const tivra::Value& node : hands.player.Nodes()) {
        if (node["label"].StringOr("") == "SUBMIT" && node["control"].StringOr("") == "button") {
            hands.Tap(Player::Centre(node));
            break;
        }
    }
    // The points fly to the score and the cubes settle.
    hands.Step(90);
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("lettercubes", PlayOneWord);

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes::testing
