#pragma once
// The round's clock on the heads-up line with its warnings: at each warning time a line says how many seconds are
// left and the clock pulses; in the last seconds each second shows large in the middle of the screen. The clock's
// sounds are the course's (they play with the warnings).

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeGolf {

// A message line: a long message that stands a while, or a quick one, larger, that pops and goes.
class UIBasicMessage : public tivra::Component {
public:
    static constexpr float kLongSeconds = 1.8f, kQuickSeconds = 0.8f;

    tivra::Ref<tivra::Label> label;
    float mssgStartSize = 0;

    static UIBasicMessage* Build(tivra::Ui canvas);
    void DisplayMessageLong(const std::string& text, float sizeMult);
    void DisplayMessageQuick(const std::string& text);
    void ClearMessage();
    const std::string& Shown() const { return shown; }

protected:
    void OnUpdate() override;

private:
    void Display(const std::string& text, float size, float seconds);
    std::string shown;
    float left = 0, length = 1;
};

class Timer : public tivra::Component {
public:
    tivra::Ref<tivra::Label> txtTimeLeft;
    tivra::Ref<UIBasicMessage> uiMessage;
    std::vector<int> timeWarnings;  // whole seconds, falling
    int countdownStartSeconds = 5;
    int warningNum = 0;
    int timeInt = 99999;
    bool active = true;
    int pulseIndex = 0;  // 0 none; 1 and 2 the warnings' pulses; 3 the countdown's

    // Each frame with the time left in seconds.
    void UpdateTime(float timeLeft);
    void PlayNextWarning(bool showText);
    void PlayCountDown();
    void StopAnimation();

protected:
    void OnUpdate() override;

private:
    float pulse = 0;
    float baseSize = 0;
};

}  // namespace Tivra3PrimeGolf
