#pragma once
// The HUD's clock: minutes and seconds left, red in the last ten seconds, with a warning sound at one minute,
// thirty, ten and five seconds, and a message line under it for short texts ("Time Bonus!").

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCommon {

class GameTimerDisplay : public tivra::Component {
public:
    tivra::Ref<tivra::Label> label;
    tivra::Ref<tivra::Label> message;
    // Seconds left on the clock, and a sound to play by its key.
    std::function<float()> timeLeft;
    std::function<void(const char* key)> playSound;
    bool frozen = false;
    // Whether one minute left plays its sound; its message shows either way (some games keep it silent).
    bool oneMinuteSound = true;

    // "m:ss"; rounded up, so 0:00 shows only when no time is left.
    static std::string Text(float seconds);
    void Refresh();
    // Shows a message for that long; rich tags are allowed.
    void DisplayMessageLong(const std::string& text, float seconds);

protected:
    void OnUpdate() override;

private:
    int lastWhole = -1;
    float messageLeft = 0;
};

}  // namespace Tivra3PrimeCommon
