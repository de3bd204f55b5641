#pragma once
// The way a first-time player finds through any game of the catalogue by its captions alone: on into play, and out
// through the pause menu to the hand-back; and what the player sees, for comparing two runs.

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "sdk/testing/player.h"

namespace tivra_app::tests {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

// Presses the first button whose caption matches; false when there is none.
inline bool PressFirst(Player& player, const std::regex& caption) {
    const Value nodes = player.Nodes();
    for (const Value& node : nodes.AsArray()) {
        if (node["control"].StringOr("") == "button" &&
            std::regex_search(node["label"].StringOr("") + " " + node["text"].StringOr(""), caption)) {
            player.Tap(Player::Centre(node));
            return true;
        }
    }
    return false;
}

// Whatever looks like the way into play (start, play, next page, close) or on from the end, as a first-time player
// presses it.
inline bool PressOnwards(Player& player) {
    static const std::regex onwards(
        R"((^|\W)(play|start|begin|go|continue|resume|ok|got it|next|skip|close|x|submit|done)(\W|$))",
        std::regex::icase);
    return PressFirst(player, onwards);
}

// The way out of a game that is going nowhere: the pause menu, then whatever ends the game early.
inline bool PressTowardsTheEnd(Player& player) {
    static const std::regex out(R"((^|\W)(end|end game|end now|quit|give up|forfeit|yes|confirm|submit)(\W|$))",
                                std::regex::icase);
    static const std::regex menu(R"((^|\W)(pause|menu|ii)(\W|$))", std::regex::icase);
    return PressFirst(player, out) || PressFirst(player, menu);
}

// Plays on through the way out (the pause menu, then whatever ends the game; on from the end screen) until the
// runtime hands back to the host; false when it doesn't within that many frames.
inline bool EndThroughTheMenu(Player& player, int frames) {
    for (int frame = 0; frame < frames && player.Called("returnToContainer").empty(); ++frame) {
        if (frame % 30 == 0 && !PressTowardsTheEnd(player)) {
            PressOnwards(player);
        }
        player.Step(1);
    }
    return !player.Called("returnToContainer").empty();
}

// What the player sees, as a sorted list: things side by side with the same depth may be listed in either order.
inline std::string VisibleState(Player& player) {
    std::vector<std::string> seen;
    const Value nodes = player.Nodes();
    for (const Value& node : nodes.AsArray()) {
        seen.push_back(node["path"].StringOr("") + "|" + node["label"].StringOr("") + "|" + node["text"].StringOr("") +
                       "|" + tivra::ToJson(node["rect"]));
    }
    std::sort(seen.begin(), seen.end());
    std::string all;
    for (const std::string& line : seen) {
        all += line + "\n";
    }
    return all;
}

}  // namespace tivra_app::tests
