#pragma once
// The prize meter beside the score in tournaments that pay by score: the prize the shown score would win now and a
// bar that fills towards the next paying place, running through every place the score passes. Shown from the
// start of play when the tournament pays by score; fed every change of the shown score.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCommon {
class PrizeMeter;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class PayoutDisplay : public tivra::Component {
public:
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> meter;
    // Plays the meter's marks of a place gained, lost and of the top prize.
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds;
    // The family's sound for each of the meter's marks: "SoundPayoutUp", "SoundPayoutDown", "SoundPayoutMax".
    static std::string_view SoundFor(std::string_view key);

    // The two parents the meter moves between: one drawn behind the heads-up line, one over every screen's scrim.
    tivra::Ref<tivra::SceneObject> behindHudTransfrom, aboveScrimTransfrom;

    // Under the heads-up line; hidden until `Initialize` finds payouts.
    static PayoutDisplay* Build(tivra::Ui parent);
    // Once a game: reads the tournament's payout table and shows the meter when it pays by score.
    void Initialize();
    bool Initialized() const { return initialized; }
    bool Paying() const { return paying; }
    // Moves the meter under the parent behind the heads-up line (once it is initialized) or over the scrims (once
    // the heads-up line is gone), keeping its place on the screen.
    void SetBehindHUD();
    void SetAboveScrim();
    // With the heads-up line: shown in play when the tournament pays by score.
    void SetShown(bool shown);
    // Hides the meter (until it is shown again).
    void Clear();
    // A change of the shown score: the bar runs through the places passed. A negative score counts as 0.
    void OnScoreDisplayChangedAnimated(int score);
    // The same without the run: the bar at the score's share at once, the prize counting to the score's.
    void OnScoreDisplayChangedImmediate(int score);
    // The animated change once `delay` seconds of game time have passed.
    void UpdateScoreDisplayDelayed(int score, float delay);

protected:
    void OnUpdate() override;

private:
    bool initialized = false;
    bool paying = false;
    int lastScore = -1;
    struct Delayed {
        int score = 0;
        float left = 0;
    };
    std::vector<Delayed> delayed;
};

}  // namespace Tivra3PrimeGolf
