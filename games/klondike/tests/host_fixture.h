#pragma once
// Klondike's entries through the host's side of the protocol: the game registered, its objects found, and places
// of its board on screen.

#include <optional>
#include <utility>

#include "games/common/testing/launch_helpers.h"
#include "games/klondike/ui/klondike_screens.h"

void RegisterGame_klondike(TivProto::GameRegistry& registry);

namespace Tivra3PrimeKlondike::Testing {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::Testing::Find;
using Tivra3PrimeCommon::Testing::Record;

constexpr const char* kGame = "klondiketivra3prime";

inline void Register() {
    Tivra3PrimeCommon::Testing::RegisterOnce(kGame, RegisterGame_klondike);
}

// A place of the board on screen, in pixels from the top left.
inline std::pair<float, float> ScreenPoint(const KlondikeScreens& screens, tivra::Vec3 world) {
    return Tivra3PrimeCommon::Testing::ScreenPoint(*screens.camera.TryGet(), world);
}

// Where a card shows on screen: a point on its top strip, which stays visible when cards lie on it.
inline std::optional<std::pair<float, float>> CardPoint(Player& player, int card) {
    return Tivra3PrimeCommon::Testing::CardPoint(player, card, 12);
}

}  // namespace Tivra3PrimeKlondike::Testing
