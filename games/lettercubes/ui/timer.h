#pragma once
// The HUD's clock: whole minutes and seconds left, redrawn once a second; the warnings at the configured thresholds
// with their line of text, colour pulse and sound; the last seconds counted down in large digits.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tivra {
class Image;
class Label;
}  // namespace tivra

namespace Tivra3PrimeLexitileCubes {

class Timer : public tivra::Component {
public:
    tivra::Ref<tivra::Label> txt_TimeLeft;
    tivra::Ref<tivra::Image> img_Fill;  // a ring filled by the share of the time left; optional
    std::vector<int> TimeWarnings;
    int StartYellowTextIndex = 1;
    int StartRedTextIndex = 2;
    int CountdownStartSeconds = 5;
    int warningNum = 0;
    int timeInt = 99999;
    bool active = true;
    // 0 calm, 2 yellow warning, 3 red warning or countdown, 4 time over.
    int timerPulseIndex = 0;
    // The clock's length with the time won so far, for the share left.
    std::function<double()> fullTime;
    std::function<void(const char*)> playSound;
    // The light line (warnings) and the large line (the countdown's digits).
    std::function<void(const std::string&, float)> displayMessageLong;
    std::function<void(const std::string&)> displayMessageQuick;

    void UpdateTime(float timeLeft);
    void PlayCountDown();
    void PlayNextWarning(bool showText);
    void StopAnimation();
    float Fill() const { return fill; }
    // The clock's text for whole seconds: "4:00", "0:59".
    static std::string Text(int seconds);

protected:
    void OnUpdate() override;

private:
    void SetFill(float share);
    float fill = 1;
    float pulse = 0;
};

}  // namespace Tivra3PrimeLexitileCubes
