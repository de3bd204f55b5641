#pragma once
// The prize meter's marks in this game: its amount's animator gets "BumpUp", "BumpDown" or "Max" as the prize
// rises a place, falls one or reaches the top, each with its sound.

namespace tivra {
class Animator;
}

namespace Tivra3PrimeTilepath {

// `key` is the family meter's mark: "SoundPayoutUp", "SoundPayoutDown" or "SoundPayoutMax". Nothing without an
// animator.
void PlayPayoutMark(tivra::Animator* animator, const char* key);

}  // namespace Tivra3PrimeTilepath
