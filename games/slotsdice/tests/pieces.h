#pragma once
// The reels and the scorecard's boxes are read by what they show ("Reel 2: Five, held", "SIXES: 240, x2"): a test
// names one by its place or caption, the part before the colon.

#include <string>

#include "sdk/testing/player.h"

namespace Tivra3PrimeSlotsDice::testing {

// The first node whose label or text is `name`, or whose label is `name` followed by what it shows.
inline tivra::Value FindPiece(Tivra3PrimeAPI::Testing::Player& player, const std::string& name) {
    for (const tivra::Value& node : player.Nodes()) {
        const std::string label = node["label"].StringOr("");
        if (label == name || node["text"].StringOr("") == name ||
            (label.size() > name.size() && label.compare(0, name.size(), name) == 0 &&
             (label[name.size()] == ':' || label[name.size()] == ','))) {
            return node;
        }
    }
    return {};
}

inline bool TapPiece(Tivra3PrimeAPI::Testing::Player& player, const std::string& name) {
    const tivra::Value node = FindPiece(player, name);
    if (node.IsNull()) {
        ADD_FAILURE() << "nothing labelled " << name << " is on screen";
        return false;
    }
    player.Tap(Tivra3PrimeAPI::Testing::Player::Centre(node));
    return true;
}

}  // namespace Tivra3PrimeSlotsDice::testing
