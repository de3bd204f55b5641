#pragma once
// The prize meter beside the score in tournaments that pay by score: the prize the shown score would win now and a
// bar that fills towards the next paying place, running through every place the score passes. Shown from the
// start of play when the tournament pays by score; fed every change of the shown score. It moves between two
// parents: one drawn behind the heads-up line in play, one over every screen's scrim once the line is gone.

#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCommon {
class PayoutDisplay;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

// Under the heads-up line; hidden until `InitializePayout` finds payouts.
Tivra3PrimeCommon::PayoutDisplay* BuildPayoutDisplay(tivra::Ui parent);
// Plays the meter's marks of a place gained, lost and of the top prize on `sounds`.
void PlayPayoutSounds(Tivra3PrimeCommon::PayoutDisplay& display, tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds);
// The family's sound for each of the meter's marks: "SoundPayoutUp", "SoundPayoutDown", "SoundPayoutMax".
std::string_view PayoutSoundFor(std::string_view key);
// Reads the tournament's payout table and, when it pays by score, shows the meter under `behindHud`.
void InitializePayout(Tivra3PrimeCommon::PayoutDisplay& display, tivra::SceneObject* behindHud);
// Moves the meter under `parent`, keeping its place on the screen; `onTop` draws the parent over its siblings.
void MovePayout(Tivra3PrimeCommon::PayoutDisplay& display, tivra::SceneObject* parent, bool onTop);
// With the heads-up line: shown in play once the tournament is known to pay by score.
void ShowPayout(Tivra3PrimeCommon::PayoutDisplay& display, bool shown);

}  // namespace Tivra3PrimeGolf
