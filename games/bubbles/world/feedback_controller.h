#pragma once
// The sound and the vibration of each moment of play: a shot, a bounce, a landing, the hopper's reloads and turns,
// and a powerup collected, taken up and let go.

#include <functional>
#include <string_view>

#include "games/bubbles/rules/audio_config.h"
#include "games/bubbles/world/presentation.h"
#include "games/bubbles/world/sound_table.h"

namespace Tivra3PrimeBubblePopper {

class FeedbackController {
public:
    GlobalAudioConfig audioConfig = kAudioConfig;
    GlobalVibrationsConfig vibrationsConfig = kVibrations;
    // The board's colours and powerups, whose own landings override the plain one.
    const GridConfigSO* configSO = nullptr;
    // Plays a two-dimensional sound after `delay` seconds.
    std::function<void(std::string_view key, float delay)> sound2DEvent;
    // Vibrates through the game's gate (the haptics' one when unset).
    std::function<void(Tivra3VibrationType)> vibrate;

    void OnBubbleShot();
    void OnWallBounce();
    // A shot came to rest: a bubble of `colorId`, popping `popped` bubbles and dropping `dropped`.
    void OnBubbleReachedGrid(int colorId, size_t popped, size_t dropped);
    void OnHopperReload();
    void OnHopperRotate();
    void OnPowerupSelected();
    void OnPowerupReleased(Presentation::PowerupRelease state);
    void OnPowerupAquired();

private:
    void Sound(std::string_view key, float delay = 0);
    void Vibrate(Tivra3VibrationType type);
};

}  // namespace Tivra3PrimeBubblePopper
