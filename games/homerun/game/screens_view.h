#pragma once
// What the in-game states ask of the screens: the settings screen in its pause form, the results screen, and the
// play's interface root shown and hidden with the playing state.

#include <string>

#include "games/homerun/game/play_loop.h"

namespace Tivra3PrimeBaseball {

class ScreensView {
public:
    virtual ~ScreensView() = default;
    // The pause screen opens with its header, body and vibration line; later frames change the header and body.
    virtual void OpenPause(const std::string& header, const std::string& body, const std::string& vibration) {}
    virtual void SetPauseTexts(const std::string& header, const std::string& body) {}
    virtual void ClosePause() {}
    // The pause screen's end button, once the game is being ended from it; the results' button once pressed.
    virtual void HidePauseExitButton() {}
    virtual void HideResultsExitButton() {}
    // The results: the score report's components and the old bests, then the count-up.
    virtual void ShowResults(PlayLoop& loop, int dailyBest, int lifetimeBest, const std::string& description) {}
    virtual void PauseAllAudio(bool paused, bool exceptPigeons) {}
    virtual void StopAllAudio() {}
};

}  // namespace Tivra3PrimeBaseball
