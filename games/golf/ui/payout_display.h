#pragma once
// The prize meter beside the score in tournaments that pay by score: the prize the shown score would win now and a
// bar that fills towards the next paying place, running through every place the score passes. Shown from the
// start of play when the tournament pays by score; fed every change of the shown score.

#include <string_view>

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
    // A negative score counts as 0.
    void OnScoreDisplayChanged(int score);

private:
    bool initialized = false;
    bool paying = false;
    int lastScore = -1;
};

}  // namespace Tivra3PrimeGolf
