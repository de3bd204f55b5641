#pragma once
// The engine's sound: one mixer, advanced at the end of every frame by the frame's unscaled time.

#include <string>

#include "engine/audio/mixer.h"

namespace tivra {

class Audio {
public:
    // The mixer; made, and joined to the frame, on first use. Plays silently until OpenDevice succeeds.
    static Mixer& GetMixer();
    // Opens the audio device. Without one it logs a single warning and the game plays on silently.
    static bool OpenDevice();
    static void CloseDevice();
    // Between launches: every sound stops and the groups go back to 0 dB.
    static void Reset();
};

}  // namespace tivra
