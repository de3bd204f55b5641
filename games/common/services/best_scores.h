#pragma once
// The player's best scores and whether the phone may vibrate, from the SDK: the daily and lifetime bests once the
// host has sent them (until then no score can be a new best), and whether the device lets a game vibrate at all.

namespace Tivra3PrimeAPI {
class Tivra3PrimeHighScores;
}

namespace Tivra3PrimeCommon {

class HighScores {
public:
    // The getter is fetched as it is made.
    HighScores() { LoadHighScores(); }

    // An SDK that has no getter to give yet (or none at all) is asked again the next time.
    void LoadHighScores();
    // Complete scores only; a failed fetch is asked for again.
    bool IsLoaded();
    // The bests once they have come, else the largest float, so that nothing counts as a new best too early.
    float GetDailyHighScore();
    float GetLifetimeHighScore();

private:
    // The SDK instance's own getter, which that instance keeps for the whole run of the game.
    Tivra3PrimeAPI::Tivra3PrimeHighScores* highScores = nullptr;
};

// The device's vibration, started, is supported and enabled, and no wrapper has switched it off for every game.
bool DeviceHapticsEnabled();

}  // namespace Tivra3PrimeCommon
