#pragma once
// The rules' pages as a screen of the menu's stack, over the start screen. Pushed (the pages open on their first),
// it counts one more view of the rules; once open, it remembers on the device that the rules have been seen, so that
// PLAY starts the run from then on.

#include <functional>

#include "games/common/ui/screen_stack.h"
#include "games/penguin/world/game_proto_world.h"

namespace Tivra3PrimeGlaciby {

class HowToPlay : public Tivra3PrimeCommon::UIScreen {
public:
    static constexpr const char* kHasOpenedHowToPlay = GameProtoWorld::kHasOpenedHowToPlayKey;
    // Counts a view of the rules, for the launch's summary.
    std::function<void()> recordHowToPlayScreen;

    // Stores whether this device's player has had the rules open (1 or 0).
    static void SetHasOpenedHowToPlay(bool opened);
    void Populate() override;
    void OnScreenOpened() override;
};

}  // namespace Tivra3PrimeGlaciby
