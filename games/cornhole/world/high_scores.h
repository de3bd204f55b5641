#pragma once
// The player's best scores and the phone's vibration, as every game has them from the SDK.

#include "games/common/services/best_scores.h"

namespace Tivra3PrimeCornhole {

using HighScores = Tivra3PrimeCommon::HighScores;

class Haptics {
public:
    // The device may vibrate: its vibration started, supported and enabled, and not switched off for every game.
    static bool GlobalHapticsEnabled() { return Tivra3PrimeCommon::DeviceHapticsEnabled(); }
};

}  // namespace Tivra3PrimeCornhole
