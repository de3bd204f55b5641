#pragma once
// The full-screen covers of the interface: the white wipe over the hand-over from the start screen to the first
// hole and over each change of hole, and the black cover that the course fades in from when the start screen first
// shows. Both only draw: touches go through them, so the round's timing and a recording's taps are the same with or
// without them.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class CanvasGroup;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class CinemaWipe : public tivra::Component {
public:
    tivra::Ref<tivra::CanvasGroup> group;
    tivra::Ref<tivra::RoundedBox> cover;

    static CinemaWipe* Build(tivra::Ui canvas, const char* name, tivra::Color color, float alpha);
    // Raised once as a fade to the colour, or back from it, ends (at once for a fade of no length).
    tivra::Event<> fadeToEnded, fadeFromEnded;

    // Eases to covered (to white, to black) or clear over `seconds` of real time; 0 is at once. A fade under way
    // is replaced.
    void FadeTo(float seconds) { Fade(1, seconds); }
    void FadeFrom(float seconds) { Fade(0, seconds); }
    float Alpha() const;
    bool Covered() const { return Alpha() >= 1 && target >= 1; }
    bool Fading() const { return left > 0; }

protected:
    void OnUpdate() override;

private:
    void Fade(float to, float seconds);
    void Ended();
    void Apply(float alpha);
    float from = 0, target = 0, left = 0, length = 0;
};

}  // namespace Tivra3PrimeGolf
