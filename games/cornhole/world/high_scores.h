#pragma once
// The player's best scores and the phone's vibration, from the SDK: the daily and lifetime bests once the host has
// sent them (until then no score can be a new best), and whether the device lets the game vibrate at all.

namespace Tivra3PrimeAPI {
class Tivra3PrimeHighScores;
}

namespace Tivra3PrimeCornhole {

class HighScores {
public:
    // The getter is fetched as it is made.
    HighScores() { LoadHighScores(); }

    void LoadHighScores();
    // Complete scores only; a failed fetch is asked for again.
    bool IsLoaded();
    // The bests once they have come, else the largest float, so that nothing counts as a new best too early.
    float GetDailyHighScore();
    float GetLifetimeHighScore();

private:
    Tivra3PrimeAPI::Tivra3PrimeHighScores* highScores = nullptr;
};

class Haptics {
public:
    // The device's vibration, started, is supported and enabled, and no wrapper has switched it off for every game.
    static bool GlobalHapticsEnabled();
};

}  // namespace Tivra3PrimeCornhole
