#pragma once
// The keys the game stores the player's choices under, on the host's storage for this game.

namespace Tivra3PrimeBubblePopper {

struct Constants {
    // The tutorial was seen through once; it was skipped for good.
    static constexpr const char* TUTORIAL_KEY = "SeenTutorial";
    static constexpr const char* kSkipTutorialKey = "SkipTutorial";
    // The player's vibration switch, 1 on (the default) or 0.
    static constexpr const char* HAPTIC_ENABLED_KEY = "HapticEnabled";
};

}  // namespace Tivra3PrimeBubblePopper
