#pragma once
// The HUD's score: the number shown steps towards the real one, so points that arrive count up. Fly-outs add
// their points when they land; a change of the shown number is announced for the prize meter.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCommon {

class ScoreDisplay : public tivra::Component {
public:
    tivra::Ref<tivra::Label> label;
    // How many points a frame the shown number moves at least, and the share of the gap it closes.
    int minStep = 3;
    float share = 0.18f;
    tivra::Event<int> ScoreDisplayChanged;
    // How the shown number reads; unset, with its thousands grouped ("12,500"). A game whose label shows something
    // else than the number (a share of the board) reads it here each time the label is written.
    std::function<std::string(int shown)> format;
    // Set (changes a second): the count eases out instead, closing a growing share of the gap each frame so that
    // it lands 1 / countSpeed seconds after the last change, and a score at or below the one shown shows at once.
    float countSpeed = 0;
    // With countSpeed set: the count runs evenly instead, from the number shown when the score changed to the new
    // one, each value truncated, so that it takes its 1 / countSpeed seconds however few points it counts.
    bool countEvenly = false;
    // Told every new score the number is to reach, as it is set (a prize meter that follows the score, not its count).
    std::function<void(int target)> targetChanged;

    // The real score; the shown one steps towards it.
    void SetTarget(int score);
    int Target() const { return target; }
    int Shown() const { return shown; }
    // Shows a score at once.
    void UpdateScoreNow(int score);
    void Add(int points) { SetTarget(target + points); }
    // Writes the label again, as a new format reads it.
    void Refresh() { Show(); }

protected:
    void OnUpdate() override;

private:
    void Show();
    void Land();  // the number shown becomes the target at once
    int target = 0;
    int shown = 0;
    int countFrom = 0;  // the number shown as the even count began
    float countTimer = 1;
};

}  // namespace Tivra3PrimeCommon
