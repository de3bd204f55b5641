#pragma once
// The start screen's entrance: the temple's rays come up, the stones drop in one after another, the name swells in
// and the buttons rise. A skip control shows while it plays; skipping runs it through to its end at once. Buttons
// take touches only once they are on screen. When the game starts it all runs backwards and the screen goes.

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

class StartIntro : public tivra::Component {
public:
    enum class Motion { Fade, Drop, Swell, Rise };
    struct Part {
        tivra::Ref<tivra::CanvasGroup> group;
        Motion motion = Motion::Fade;
        float start = 0;
        float length = 0.4f;
    };
    std::vector<Part> parts;
    // At its start (the entrance sound), and once at its end (the skip control goes).
    std::function<void()> onPlayIntroSound;
    std::function<void()> onComplete;

    void AddPart(tivra::Ref<tivra::CanvasGroup> group, Motion motion, float start, float length);
    // From the beginning, at normal speed.
    void Begin();
    // Plays it backwards, quickly, as the screen makes way for the game; `gone` runs at its start.
    void Leave(std::function<void()> gone);
    // A huge speed runs it through to its end at once.
    void SetSpeedMultiplier(float speed) { speedMultiplier = speed; }
    bool Playing() const { return playing; }
    float Length() const;

protected:
    void OnUpdate() override;

private:
    void Apply();
    float clock = 0;
    float speedMultiplier = 1;
    bool playing = false;
    bool leaving = false;
    std::function<void()> onGone;
};

}  // namespace Tivra3PrimeStonerise
