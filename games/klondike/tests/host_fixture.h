#pragma once
// Klondike's entries through the host's side of the protocol: the shared fixture with this game named.

#include "games/common/testing/host_fixture.h"
#include "games/klondike/ui/klondike_screens.h"

TIVRA_DECLARE_GAME(klondike);

namespace Tivra3PrimeKlondike::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "klondiketivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_klondike);
}

}  // namespace Tivra3PrimeKlondike::Testing
