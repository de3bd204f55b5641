#pragma once
// The field-goal game's entries through the host's side of the protocol: the shared fixture with this game named,
// the title's way into play, and the kicker (kick_planner.h) with the test's hands.

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/gfx/camera.h"
#include "games/common/testing/host_fixture.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/tests/kick_planner.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/goal.h"

TIVRA_DECLARE_GAME(fieldgoal);

namespace Tivra3PrimeFieldGoalKicker::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "fieldgoaltivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_fieldgoal);
}

// Taps the last visible node with that label (the one drawn on top, as a popup's over the title's); false when none.
inline bool TapTop(Player& player, const std::string& label) {
    std::optional<std::pair<float, float>> at;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label || node["text"].StringOr("") == label) {
            at = Player::Centre(node);
        }
    }
    if (at) {
        player.Tap(*at);
    }
    return at.has_value();
}

// The title's PLAY, the rules paged through when they open by themselves, and their last page's PLAY. `rulesShown`,
// when given, tells whether the rules opened.
inline bool PlayFromTitle(Player& player, bool* rulesShown = nullptr) {
    player.Step(90);
    if (!player.Tap("PLAY")) {
        return false;
    }
    player.Step(30);
    if (rulesShown) {
        *rulesShown = player.Find("Next").IsObject();
    }
    for (int page = 0; page < 8 && player.Find("Next").IsObject(); ++page) {
        TapTop(player, "Next");
        player.Step(20);
    }
    if (player.Find("Back").IsObject()) {
        TapTop(player, "PLAY");
    }
    player.Step(30);
    return true;
}

// The kicker with the test's own hands: the session's touches and the player's frames.
struct Kicker : KickPlanner {
    Kicker(Player& player, FGWorld& world)
        : KickPlanner(
              world, [&player](Point from, Point to, int frames) { player.Drag(from, to, frames); },
              [&player](int frames) { player.Step(frames); }) {}
};

}  // namespace Tivra3PrimeFieldGoalKicker::Testing
