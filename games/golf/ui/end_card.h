#pragma once
// Golf's end card on the family's screen: its look and pace for a mode's rows, and the tally that ticks while its
// counts run. The card waits for the best scores (its content hidden under the wheel, 5 s at most) before the first
// row counts; each count eases in and out; the tick sounds each time the real clock passes its next moment, 0.05 s
// on from the last, give or take a jitter drawn from the presentation's stream.

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "games/common/ui/end_screen.h"
#include "games/golf/ui/end_screen_rows.h"

namespace Tivra3PrimeGolf {

// The card laid out for the mode's rows, in the skin's colours.
Tivra3PrimeCommon::EndScreenOptions EndCardOptions(const EndScreenLayout& layout, bool pn);

class EndCardTally : public tivra::Component {
public:
    static constexpr float kCountupInterval = 0.05f;
    // The spread of the jitter: half of it either way.
    static constexpr float kCountupRand = 0.02f;

    // Plays the tick; unset, the card has no tick.
    std::function<void()> play;
    // A draw in [0, 1] from the presentation's stream; unset (no stream yet), no tick.
    std::function<float()> draw01;

    // A count starts; the call returned ends it (the tick stops once no count runs).
    std::function<void()> Begin();
    int Running() const { return *running; }
    // Offered at each step of a running count, at real time `now`: plays the tick when `now` is past the next
    // tick's moment. True when it played.
    bool MaybePlayTallySound(double now);
    double NextSoundTime() const { return nextSoundTime; }

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<int> running = std::make_shared<int>(0);
    double nextSoundTime = 0;
};

}  // namespace Tivra3PrimeGolf
